#pragma once

#include <vector>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/sales_order/sales_order_summary.h"

namespace zt_core {

// "data" that is not a list gives no orders; its entries that are not
// objects are skipped.
#define ZT_SALES_ORDER_LIST_RESPONSE_FIELDS(F) F(LenientList<SalesOrderSummary>, orders, "data")

// The answer of the sales order list call.
struct SalesOrderListResponse {
    ZT_SALES_ORDER_LIST_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static SalesOrderListResponse fromJson(const Json& body);
};

}  // namespace zt_core
