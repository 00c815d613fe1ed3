#pragma once

#include <optional>

#include "zt_core/models/order/answers/debug_info.h"

namespace zt_core {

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
