/*
 * Generates the reading and writing of the order list from its field lists, so both directions use
 * the same keys.
 */
#include "zt_core/models/online_order/online_orders_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(ProformaOrderInfo, ZT_PROFORMA_ORDER_INFO_FIELDS)
ZT_DEFINE_TO_JSON(ProformaOrderInfo, ZT_PROFORMA_ORDER_INFO_FIELDS)

ZT_DEFINE_FROM_JSON(OnlineOrdersResponseDTO, ZT_ONLINE_ORDERS_RESPONSE_DTO_FIELDS)
ZT_DEFINE_TO_JSON(OnlineOrdersResponseDTO, ZT_ONLINE_ORDERS_RESPONSE_DTO_FIELDS)

}  // namespace zt_core
