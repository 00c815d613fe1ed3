#pragma once

#include "zt_core/models/order/answers/response_field_kinds.h"

namespace zt_core {

#define ZT_ORDER_CREATION_REPORT_DTO_FIELDS(F)            \
    F(Text, status, "status")                             \
    F(Text, posDate, "posDate")                           \
    F(Text, orderId, "orderId")                           \
    F(Text, billSettledTimeLocal, "billSettledTimeLocal") \
    F(Text, timezone, "timezone")

// How the back office booked an order; status "OFFLINE_SAVED" when the sale
// was kept on the terminal instead of posted.
struct OrderCreationReportDTO {
    ZT_ORDER_CREATION_REPORT_DTO_FIELDS(ZT_FIELD_DECLARE)

    // The status of a sale kept on the terminal instead of posted.
    static QString offlineSavedStatus() { return QStringLiteral("OFFLINE_SAVED"); }

    static OrderCreationReportDTO fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
