/*
 * Generates the query's toJson from the field list that declares its members.
 */
#include "zt_core/models/sales_order/get_sales_order_detail_request.h"

namespace zt_core {

ZT_DEFINE_TO_JSON(GetSalesOrderDetailRequest, ZT_GET_SALES_ORDER_DETAIL_REQUEST_FIELDS)

}  // namespace zt_core
