#pragma once

// The back office's own list of sales orders. Separate from the order list
// the screens read (SalesOrderListResponse); no call asks for it yet.

#include <optional>
#include <vector>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// Of a row's many header keys only the four date texts can fail the read:
// each must be a text when present (its reading as a date has no effect).
#define ZT_SALES_ORDERS_FIELDS(F)                                                   \
    F(Int, ID, "ID")                                                                \
    F(Checked<field::OptionalRawText>, posDate, "posDate")                          \
    F(Checked<field::OptionalRawText>, samvatTime, "samvatTime")                    \
    F(Checked<field::OptionalRawText>, salesOrderLogTimeLocal, "salesOrderLogTimeLocal") \
    F(Checked<field::OptionalRawText>, salesOrderLogTimeUTC, "salesOrderLogTimeUTC")

// One order of the list.
struct SalesOrders {
    ZT_SALES_ORDERS_FIELDS(ZT_FIELD_DECLARE)

    static SalesOrders fromJson(const Json& json);
};

// "status" must be a flag and "message" a text when present; "data" absent
// or null gives no orders, otherwise a list of objects.
#define ZT_SALES_ORDER_LIST_RESPONSE_DTO_FIELDS(F) \
    F(OptionalRawFlag, status, "status")           \
    F(OptionalRawText, message, "message")         \
    F(ListOrEmpty<SalesOrders>, data, "data")

struct SalesOrderListResponseDto {
    ZT_SALES_ORDER_LIST_RESPONSE_DTO_FIELDS(ZT_FIELD_DECLARE)

    static SalesOrderListResponseDto fromJson(const Json& json);
};

}  // namespace zt_core
