/*
 * Describes the query for a single fulfilment, named by its id alone.
 */
#pragma once

#include <QString>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_GET_SALES_ORDER_FULFILLMENT_DETAIL_REQUEST_FIELDS(F) F(Text, fulfillmentID, "fulfillmentID")

// One fulfilment in full; answered by SalesOrderFulfillmentDetailResponse.
struct GetSalesOrderFulfillmentDetailRequest {
    // The operation name ends in the plural "Details", unlike the type's name, so one cannot be
    // derived from the other.
    static constexpr const char* kOperation = "getSalesOrderFulfillmentDetails";

    ZT_GET_SALES_ORDER_FULFILLMENT_DETAIL_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

}  // namespace zt_core
