#include "zt_logging/models/log_level.h"

namespace zt_logging {

QString logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::trace: return QStringLiteral("trace");
        case LogLevel::debug: return QStringLiteral("debug");
        case LogLevel::info: return QStringLiteral("info");
        case LogLevel::warning: return QStringLiteral("warning");
        case LogLevel::error: return QStringLiteral("error");
        case LogLevel::fatal: return QStringLiteral("fatal");
    }
    return {};
}

QString logLevelLabel(LogLevel level) { return logLevelName(level).toUpper(); }

}  // namespace zt_logging
