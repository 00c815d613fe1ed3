#pragma once

#include <optional>

#include <QString>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// All nine keys are written, null where unset. Dates are "yyyy-MM-dd".
#define ZT_GET_SALES_QUOTATIONS_REQUEST_FIELDS(F)       \
    F(TextOrNull, storeID, "storeID")                   \
    F(TextOrNull, fromDate, "fromDate")                 \
    F(TextOrNull, toDate, "toDate")                     \
    F(TextOrNull, channelID, "channelID")               \
    F(TextOrNull, salesQuotationID, "salesQuotationID") \
    F(TextOrNull, quotationStatus, "quotationStatus")   \
    F(TextOrNull, status, "status")                     \
    F(TextOrNull, counterID, "counterID")               \
    F(TextOrNull, salesmanID, "salesmanID")

// The quotation list query; answered by SalesQuotationListResponse.
struct GetSalesQuotationsRequest {
    static constexpr const char* kOperation = "getSalesQuotations";

    ZT_GET_SALES_QUOTATIONS_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

#define ZT_GET_SALES_QUOTATION_DETAIL_REQUEST_FIELDS(F) F(Text, salesQuotationID, "salesQuotationID")

// One quotation in full; answered by SalesQuotationDetailResponse.
struct GetSalesQuotationDetailRequest {
    static constexpr const char* kOperation = "getSalesQuotationDetail";

    ZT_GET_SALES_QUOTATION_DETAIL_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

#define ZT_UPDATE_SALES_QUOTATION_STATUS_REQUEST_FIELDS(F) \
    F(Text, salesQuotationID, "salesQuotationID")          \
    F(Text, quotationStatus, "quotationStatus")            \
    F(IntOrNull, userID, "userID")

// Approves or rejects a quotation ("APPROVED" or "REJECTED").
struct UpdateSalesQuotationStatusRequest {
    static constexpr const char* kOperation = "updateSalesQuotationStatus";

    ZT_UPDATE_SALES_QUOTATION_STATUS_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

}  // namespace zt_core
