#pragma once

#include "zt_core/models/order/answers/response_fields.h"

namespace zt_core {

#define ZT_ORDER_SUMMARY_UPDATE_FIELDS(F) \
    F(Text, orderID, "orderID")             \
    F(Text, paymentStatus, "paymentStatus") \
    F(Real, amountDue, "amountDue")

// One order a credit settlement paid into; amountDue is what remains due on it.
struct OrderSummaryUpdate {
    ZT_ORDER_SUMMARY_UPDATE_FIELDS(ZT_FIELD_DECLARE)

    static OrderSummaryUpdate fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
