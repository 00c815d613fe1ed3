#pragma once

#include "zt_core/models/order/answers/response_fields.h"

namespace zt_core {

#define ZT_GLOBAL_REMARK_DTO_FIELDS(F)          \
    F(Int, id, "ID")                            \
    F(Text, remark, "remark")                   \
    F(Int, refundSecurity, "refundSecurity")    \
    F(Text, remarkType, "remarkType")           \
    F(Text, remarkTypeVal, "remarkTypeVal")     \
    F(Int, isActive, "isActive")

// One predefined remark of the chain: an order remark or a cancel reason of
// an online order.
struct GlobalRemarkDTO {
    ZT_GLOBAL_REMARK_DTO_FIELDS(ZT_FIELD_DECLARE)

    static GlobalRemarkDTO fromJson(const Json& json);
};

}  // namespace zt_core
