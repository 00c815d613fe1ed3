/*
 * Turns any period into its two calendar days, asking the derived class for both ends.
 */
#include "zt_core/models/catalogue/date_range.h"

namespace zt_core {

Json DateRange::toJson() const {
    // Takes the date in the value's own time zone, without conversion: 2024-03-05 23:30 gives
    // "2024-03-05". An invalid date gives an empty text.
    const auto day = [](const QDateTime& at) { return at.date().toString(QStringLiteral("yyyy-MM-dd")); };
    Json out = Json::object();
    out["fromDate"] = day(getFromDate());
    out["toDate"] = day(getToDate());
    return out;
}

}  // namespace zt_core
