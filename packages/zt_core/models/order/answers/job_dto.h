#pragma once

#include "zt_core/models/order/answers/response_field_kinds.h"

namespace zt_core {

#define ZT_JOB_DTO_FIELDS(F) \
    F(Text, queue, "queue")  \
    F(Int, delay, "delay")

// A job the back office queued after booking an order.
struct JobDTO {
    ZT_JOB_DTO_FIELDS(ZT_FIELD_DECLARE)

    static JobDTO fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
