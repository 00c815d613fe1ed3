/*
 * Builds fromJson for the order list from its field table.
 */
#include "zt_core/models/sales_order/sales_order_list_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(SalesOrderListResponse, ZT_SALES_ORDER_LIST_RESPONSE_FIELDS)

}  // namespace zt_core
