#pragma once

#include <functional>

#include <QDateTime>

#include "zt_core/utils/date_time_utils.h"

namespace zt_database {

// Where an accessor takes "now" from. The default is the system's one
// replaceable clock; tests hand an accessor its own.
using DaoClock = std::function<QDateTime()>;
inline DaoClock systemDaoClock() {
    return [] { return zt_core::DateTimeUtils::now(); };
}

}  // namespace zt_database
