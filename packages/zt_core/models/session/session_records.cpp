#include "zt_core/models/session/client_info.h"
#include "zt_core/models/session/merchant_logged_info.h"
#include "zt_core/models/session/session_meta.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(ClientInfo, ZT_CLIENT_INFO_FIELDS)
ZT_DEFINE_TO_JSON(ClientInfo, ZT_CLIENT_INFO_FIELDS)

ZT_DEFINE_FROM_JSON(MerchantLoggedInfo, ZT_MERCHANT_LOGGED_INFO_FIELDS)

MerchantLoggedInfo SessionMeta::merchant() const { return MerchantLoggedInfo{store.storeId, chain.chainId}; }

}  // namespace zt_core
