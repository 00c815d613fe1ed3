#pragma once

#include <QString>

namespace zt_core {

// The business date every request builder sends as "posDate".
struct PosDateUtils {
    // The session's business date (as SessionManager holds it) cut to its
    // date part: the text before the first " " and then before the first
    // "T", trimmed; today's local date "yyyy-MM-dd" when that leaves nothing.
    static QString currentPosDate(const QString& sessionPosDate);
};

}  // namespace zt_core
