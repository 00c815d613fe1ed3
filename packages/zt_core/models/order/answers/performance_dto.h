#pragma once

#include "zt_core/models/order/answers/response_field_kinds.h"

namespace zt_core {

#define ZT_PERFORMANCE_DTO_FIELDS(F)        \
    F(Real, executionTime, "executionTime") \
    F(Int, queryCount, "queryCount")

// How long the back office took to book an order.
struct PerformanceDTO {
    ZT_PERFORMANCE_DTO_FIELDS(ZT_FIELD_DECLARE)

    static PerformanceDTO fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
