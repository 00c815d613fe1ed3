/*
 * Turns the three report choices, date range, sort order and device scope, into fixed texts. Each
 * text is the type's name, a dot and the value's name, so ViewDataFor::thisDevice gives
 * "ViewDataFor.thisDevice".
 */
#include "zt_core/models/catalogue/date_filter.h"
#include "zt_core/models/catalogue/sort_data_by.h"
#include "zt_core/models/catalogue/view_data_for.h"

namespace zt_core {

QString toString(DateFilter filter) {
    switch (filter) {
        case DateFilter::today: return QStringLiteral("DateFilter.today");
        case DateFilter::thisWeek: return QStringLiteral("DateFilter.thisWeek");
        case DateFilter::thisMonth: return QStringLiteral("DateFilter.thisMonth");
        case DateFilter::thisYear: return QStringLiteral("DateFilter.thisYear");
        case DateFilter::customDate: return QStringLiteral("DateFilter.customDate");
    }
    // Reached only when the value matches none of the cases, such as an integer cast to the enum;
    // the result is then a null QString, which also tests as empty.
    return {};
}

QString toString(SortDataBy sort) {
    switch (sort) {
        case SortDataBy::lowToHigh: return QStringLiteral("SortDataBy.lowToHigh");
        case SortDataBy::highToLow: return QStringLiteral("SortDataBy.highToLow");
        // No sorting still gives a text of its own, not an empty string.
        case SortDataBy::none: return QStringLiteral("SortDataBy.none");
    }
    return {};
}

QString toString(ViewDataFor scope) {
    switch (scope) {
        case ViewDataFor::thisDevice: return QStringLiteral("ViewDataFor.thisDevice");
        case ViewDataFor::allDevices: return QStringLiteral("ViewDataFor.allDevices");
    }
    return {};
}

}  // namespace zt_core
