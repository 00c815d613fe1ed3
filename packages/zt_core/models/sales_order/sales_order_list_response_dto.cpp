/*
 * Builds fromJson for the list answer and for each row in it.
 */
#include "zt_core/models/sales_order/sales_order_list_response_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(SalesOrders, ZT_SALES_ORDERS_FIELDS)
ZT_DEFINE_FROM_JSON(SalesOrderListResponseDto, ZT_SALES_ORDER_LIST_RESPONSE_DTO_FIELDS)

}  // namespace zt_core
