#pragma once

#include <QString>

#include "zt_core/utils/enum_names.h"

namespace zt_core {

// The date choice of the sales summary filter. The order matters: the filter
// picks its period by the value's index (above thisYear means custom).
enum class DateFilter { today, thisWeek, thisMonth, thisYear, customDate };
ZT_ENUM_NAMES(DateFilter, "today", "thisWeek", "thisMonth", "thisYear", "customDate")

// "DateFilter.today".
inline QString toString(DateFilter filter) {
    return enumText(filter);
}

}  // namespace zt_core
