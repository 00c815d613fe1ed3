/*
 * Generates the fromJson readers of the wallet answer and its parts from the field lists in the
 * header.
 */
#include "zt_core/models/sale/customer_wallet_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(CustomerWallet, ZT_CUSTOMER_WALLET_FIELDS)
ZT_DEFINE_FROM_JSON(CustomerWalletInfo, ZT_CUSTOMER_WALLET_INFO_FIELDS)
ZT_DEFINE_FROM_JSON(WalletMappingDetail, ZT_WALLET_MAPPING_DETAIL_FIELDS)
ZT_DEFINE_FROM_JSON(CustomerWalletResponse, ZT_CUSTOMER_WALLET_RESPONSE_FIELDS)

}  // namespace zt_core
