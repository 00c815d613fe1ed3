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
// The developer log's numeric level: trace 300, debug 500, info 800,
// warning 900, error 1000, fatal 1200. Only the console output uses it.
int consoleLevelNumber(LogLevel level);

}  // namespace zt_logging
