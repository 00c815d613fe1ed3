/*
 * Generates the list query's toJson from the field list that declares its members.
 */
#include "zt_core/models/sales_order/get_sales_orders_request.h"

namespace zt_core {

ZT_DEFINE_TO_JSON(GetSalesOrdersRequest, ZT_GET_SALES_ORDERS_REQUEST_FIELDS)

}  // namespace zt_core
