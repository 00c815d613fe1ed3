/*
 * Maps each severity to its fixed text with a switch.
 */
#include "zt_logging/engine/log_level.h"

namespace zt_logging {

QString logLevelText(LogLevel level) {
    switch (level) {
        case LogLevel::debug: return QStringLiteral("LogLevel.debug");
        case LogLevel::info: return QStringLiteral("LogLevel.info");
        case LogLevel::warning: return QStringLiteral("LogLevel.warning");
        case LogLevel::error: return QStringLiteral("LogLevel.error");
        case LogLevel::fatal: return QStringLiteral("LogLevel.fatal");
    }
    // Reached only by a number cast to LogLevel that matches no enumerator; the result is then a
    // null string.
    return {};
}

}  // namespace zt_logging
