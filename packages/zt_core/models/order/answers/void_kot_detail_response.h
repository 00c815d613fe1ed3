#pragma once

#include "zt_core/models/order/answers/void_kot_item.h"

namespace zt_core {

#define ZT_VOID_KOT_DETAIL_RESPONSE_FIELDS(F) \
    F(Flag, status, "status")                 \
    F(OptionalList<VoidKotItem>, data, "data")

// The answer of the void-detail call; "data", when there, must be a list.
struct VoidKotDetailResponse {
    ZT_VOID_KOT_DETAIL_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static VoidKotDetailResponse fromJson(const Json& json);
};

}  // namespace zt_core
