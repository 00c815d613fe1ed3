/*
 * Prefers the session's date part and falls back to today's date when trimming leaves it empty.
 */
#include "zt_core/utils/pos_date_utils.h"

#include "zt_core/utils/date_time_utils.h"

namespace zt_core {

QString PosDateUtils::currentPosDate(const QString& sessionPosDate) {
    const QString date = DateTimeUtils::posDateOnly(sessionPosDate).trimmed();
    return date.isEmpty() ? DateTimeUtils::getCurrentDateOnly() : date;
}

}  // namespace zt_core
