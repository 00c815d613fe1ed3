#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_GET_SALES_ORDER_FULFILLMENTS_REQUEST_FIELDS(F) \
    F(Text, salesOrderID, "salesOrderID")                 \
    F(TextOrNull, fulfillmentID, "fulfillmentID")         \
    F(TextOrNull, customerID, "customerID")               \
    F(TextOrNull, deliveryPlanID, "deliveryPlanID")       \
    F(Text, fromDate, "fromDate")                         \
    F(Text, toDate, "toDate")                             \
    F(Int, limit, "limit")                                \
    F(Int, offset, "offset")

// The fulfilments of one order; answered by SalesOrderFulfillmentListResponse.
struct GetSalesOrderFulfillmentsRequest {
    static constexpr const char* kOperation = "getSalesOrderFulfillments";

    ZT_GET_SALES_ORDER_FULFILLMENTS_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    // The query of the fulfilments page: the first 20 fulfilments from
    // January 1 two years before `today`'s year to December 31 of the next.
    static GetSalesOrderFulfillmentsRequest forSalesOrder(const QString& salesOrderID, const QDate& today);

    Json toJson() const;
};

}  // namespace zt_core
