/*
 * Describes the query for a single sales order; one field list gives the members here and the JSON
 * body in the .cpp.
 */
#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// Each entry holds a kind, a member name and a JSON key. Both order ids are optional.
#define ZT_GET_SALES_ORDER_DETAIL_REQUEST_FIELDS(F)  \
    F(Int, chainID, "chainID")                       \
    F(TextOrNull, salesOrderID, "salesOrderID")      \
    F(TextOrNull, externalSalesOrderID, "externalSalesOrderID")

// One sales order in full; answered by SalesOrderDetailResponse.
struct GetSalesOrderDetailRequest {
    static constexpr const char* kOperation = "getSalesOrderDetail";

    ZT_GET_SALES_ORDER_DETAIL_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

}  // namespace zt_core
