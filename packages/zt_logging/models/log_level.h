#pragma once

#include <QString>

namespace zt_logging {

// Severity is the position in this list; filtering compares severities.
enum class LogLevel { trace, debug, info, warning, error, fatal };

inline int severity(LogLevel level) { return static_cast<int>(level); }
// "TRACE" ... "FATAL".
QString logLevelLabel(LogLevel level);
// "trace" ... "fatal": the JSON form.
QString logLevelName(LogLevel level);

}  // namespace zt_logging
