#include "zt_core/models/sale/customer_wallet_response.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

CustomerWalletResponse CustomerWalletResponse::fromJson(const Json& map) {
    CustomerWalletResponse r;
    r.status = MapParse::parseBool(map, "status");
    r.customerWallet = MapParse::requiredList(map, "customerWallet", CustomerWallet::fromJson);
    r.walletMappingDetail = MapParse::requiredList(map, "walletMappingDetail", WalletMappingDetail::fromJson);
    r.customerInfo = MapParse::requiredList(map, "customerInfo", CustomerWalletInfo::fromJson);
    r.message = MapParse::optionalString(map, "message");
    return r;
}

}  // namespace zt_core
