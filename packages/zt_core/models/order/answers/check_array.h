#pragma once

#include "zt_core/models/order/answers/response_fields.h"

namespace zt_core {

#define ZT_CHECK_ARRAY_FIELDS(F) \
    F(Real, requestValue, "requestValue")                       \
    F(Real, creditSummaryArrayValue, "creditSummaryArrayValue") \
    F(Real, paymentArray, "paymentArray")                       \
    F(Real, creditPaymentDetail, "creditPaymentDetail")         \
    F(Real, custAccountArray, "custAccountArray")

// The control sums the back office computed over an advance payment.
struct CheckArray {
    ZT_CHECK_ARRAY_FIELDS(ZT_FIELD_DECLARE)

    static CheckArray fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
