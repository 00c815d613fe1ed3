#pragma once

#include <QString>

namespace zt_logging {

// Severity of a log event, lowest first; strategies compare against a minimum.
enum class LogLevel { debug, info, warning, error, fatal };

// "LogLevel.info" and friends: the one text form of the enumeration.
QString logLevelText(LogLevel level);

}  // namespace zt_logging
