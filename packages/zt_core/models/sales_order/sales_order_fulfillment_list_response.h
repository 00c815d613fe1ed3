#pragma once

#include <vector>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/sales_order/sales_order_fulfillment.h"

namespace zt_core {

#define ZT_SALES_ORDER_FULFILLMENT_LIST_RESPONSE_FIELDS(F) \
    F(LenientList<SalesOrderFulfillment>, fulfillments, "rows")

// The fulfilments of one order, from "rows" inside the body's "data" object;
// anything else there gives an empty list.
struct SalesOrderFulfillmentListResponse {
    ZT_SALES_ORDER_FULFILLMENT_LIST_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static SalesOrderFulfillmentListResponse fromJson(const Json& body);
};

}  // namespace zt_core
