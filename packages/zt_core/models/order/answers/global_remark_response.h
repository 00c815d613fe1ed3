#pragma once

#include <vector>

#include "zt_core/json/record_fields.h"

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

// The remarks of the chain: the order remarks ("data") followed by the cancel
// reasons of online orders ("urbanpiperCancelRemarks"), each in server order.
struct GlobalRemarkResponse {
    std::vector<GlobalRemarkDTO> data;

    // "status" must be a JSON boolean (it is not kept); either list may be
    // absent or null.
    static GlobalRemarkResponse fromJson(const Json& json);
};

}  // namespace zt_core
