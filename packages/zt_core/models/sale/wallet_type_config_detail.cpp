/*
 * Builds the wallet type configuration reader from its field list.
 */
#include "zt_core/models/sale/wallet_type_config_detail.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(WalletTypeConfigDetail, ZT_WALLET_TYPE_CONFIG_DETAIL_FIELDS)

}  // namespace zt_core
