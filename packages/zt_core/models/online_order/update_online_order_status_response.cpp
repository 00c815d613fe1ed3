/*
 * Generates the readers of the status reply from its field lists; no writer is defined.
 */
#include "zt_core/models/online_order/update_online_order_status_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(ApiInnerResponse, ZT_API_INNER_RESPONSE_FIELDS)
ZT_DEFINE_FROM_JSON(UpdateOnlineOrderStatusResponse, ZT_UPDATE_ONLINE_ORDER_STATUS_RESPONSE_FIELDS)

}  // namespace zt_core
