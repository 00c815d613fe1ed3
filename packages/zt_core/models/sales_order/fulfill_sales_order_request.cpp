/*
 * Generates the toJson of a fulfilment and of its lines from the field lists that declare their
 * members.
 */
#include "zt_core/models/sales_order/fulfill_sales_order_request.h"

namespace zt_core {

ZT_DEFINE_TO_JSON(FulfillSalesOrderProduct, ZT_FULFILL_SALES_ORDER_PRODUCT_FIELDS)
ZT_DEFINE_TO_JSON(FulfillSalesOrderRequest, ZT_FULFILL_SALES_ORDER_REQUEST_FIELDS)

}  // namespace zt_core
