/*
 * Builds fromJson for the fulfilment list, starting inside the body's "data" object.
 */
#include "zt_core/models/sales_order/sales_order_fulfillment_list_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON_UNDER(SalesOrderFulfillmentListResponse, ZT_SALES_ORDER_FULFILLMENT_LIST_RESPONSE_FIELDS, "data")

}  // namespace zt_core
