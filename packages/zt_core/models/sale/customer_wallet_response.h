#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "zt_core/json/json.h"
#include "zt_core/models/sale/customer_wallet.h"
#include "zt_core/models/sale/wallet_mapping_detail.h"

namespace zt_core {

// The back office's customer wallet answer. The three lists must be lists of
// objects and "message" a text when present; anything else fails the read.
struct CustomerWalletResponse {
    bool status = false;
    std::vector<CustomerWallet> customerWallet;
    std::vector<WalletMappingDetail> walletMappingDetail;
    std::vector<CustomerWalletInfo> customerInfo;
    std::optional<QString> message;

    static CustomerWalletResponse fromJson(const Json& map);
};

}  // namespace zt_core
