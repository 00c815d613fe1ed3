/*
 * Describes the sales order list query as one field list, expanded here into members and in the
 * .cpp into toJson. A filter added to the list therefore reaches both the struct and the body.
 */
#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// Every field is written, absent ones as null. Dates are "yyyy-MM-dd".
#define ZT_GET_SALES_ORDERS_REQUEST_FIELDS(F)   \
    F(Int, chainID, "chainID")                  \
    F(Text, storeID, "storeID")                 \
    F(Text, fromDate, "fromDate")               \
    F(Text, toDate, "toDate")                   \
    F(Text, channelID, "channelID")             \
    F(Text, status, "status")                   \
    F(TextOrNull, customerPhone, "customerPhone") \
    F(TextOrNull, phone, "phone")               \
    F(TextOrNull, custNumber, "custNumber")     \
    F(TextOrNull, invoiceStatus, "invoiceStatus") \
    F(Text, regionID, "regionID")               \
    F(TextOrNull, salesOrderID, "salesOrderID") \
    F(TextOrNull, customerID, "customerID")     \
    F(Text, counterID, "counterID")

// The sales order list query; answered by SalesOrderListResponse.
struct GetSalesOrdersRequest {
    // Names the operation this body belongs to; it is not a field, so toJson does not write it.
    static constexpr const char* kOperation = "getSalesOrders";

    // The optional filters are the TextOrNull entries; the Text ones have no unset state.
    ZT_GET_SALES_ORDERS_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

}  // namespace zt_core
