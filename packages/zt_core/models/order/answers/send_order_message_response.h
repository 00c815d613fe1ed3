#pragma once

#include <optional>

#include "zt_core/json/record_fields.h"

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

// The answer of sending an invoice, a proforma invoice or a receipt. A
// "status" false answer is shown with its "message".
struct SendOrderMessageResponse {
    QString message;
    bool status = false;
    std::optional<DebugInfo> debug;
    // A phone sent as text is none when it is not a whole number; otherwise
    // read as integers are (absent gives -1).
    std::optional<qint64> phone = -1;
    QString url;

    static SendOrderMessageResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
