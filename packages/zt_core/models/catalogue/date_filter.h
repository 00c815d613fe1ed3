#pragma once

#include <QString>

namespace zt_core {

// The date choice of the sales summary filter. The order matters: the filter
// picks its period by the value's index (above thisYear means custom).
enum class DateFilter { today, thisWeek, thisMonth, thisYear, customDate };

// "DateFilter.today".
QString toString(DateFilter filter);

}  // namespace zt_core
