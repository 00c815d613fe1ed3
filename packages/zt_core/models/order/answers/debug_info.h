#pragma once

#include "zt_core/models/order/answers/response_fields.h"

namespace zt_core {

#define ZT_DEBUG_INFO_FIELDS(F)          \
    F(Flag, status, "status")            \
    F(Text, messageID, "messageID")      \
    F(Text, remarks, "remarks")

// The message gateway's own report inside an invoice-sending answer.
struct DebugInfo {
    ZT_DEBUG_INFO_FIELDS(ZT_FIELD_DECLARE)

    static DebugInfo fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
