#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_NET_SALES_ORDER_FIELDS(F)            \
    F(OptionalRawText, orderID, "orderID")     \
    F(RealOrNull, sales, "Sales")

// One order of the net sales list of the e-mailed daily sales report. An
// "orderID" that is not a text fails the read; "Sales" that does not read as a
// number is none.
struct NetSalesOrder {
    ZT_NET_SALES_ORDER_FIELDS(ZT_FIELD_DECLARE)

    static NetSalesOrder fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
