#pragma once

// The reply to the creation of a proforma invoice.

#include "zt_core/json/record_fields.h"
#include "zt_core/models/order/answers/pi_summary.h"

namespace zt_core {

#define ZT_PI_CREATION_REPORT_FIELDS(F)                                   \
    F(Text, status, "status")                                             \
    F(Text, proformaInvoiceID, "proformaInvoiceID")                       \
    F(Text, posDate, "posDate")                                           \
    F(Text, billSettledTimeLocal, "billSettledTimeLocal")                 \
    F(Text, timezone, "timezone")                                         \
    F(RecordOrEmpty<::zt_core::PISummary>, PISummary, "PISummary")       \
    F(Int, allowOnlineOrderingForStore, "allowOnlineOrderingForStore")    \
    F(Text, vehicleTrackerID, "vehicleTrackerID")                         \
    F(Text, stockHoldRequest, "stockHoldRequest")

// The members keep the reply's names, which are also the names of their
// record types; the tables name the types in full for that reason.
// Without "PISummary" the report holds an empty summary and writes it whole.
struct PICreationReport {
    ZT_PI_CREATION_REPORT_FIELDS(ZT_FIELD_DECLARE)

    static PICreationReport fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_PI_CREATION_RESPONSE_FIELDS(F)                               \
    F(RequiredRecord<::zt_core::PICreationReport>, PICreationReport, "PICreationReport") \
    F(Text, stockHold, "stockHold")

struct PICreationResponse {
    ZT_PI_CREATION_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static PICreationResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
