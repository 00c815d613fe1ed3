/*
 * Turns a severity into its text forms and its developer log number; the upper-case label is built
 * from the lower-case name, so a new level needs one case in each of the two switches.
 */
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
    // Reached only by a value outside the enum, whose label is then empty too.
    return {};
}

QString logLevelLabel(LogLevel level) { return logLevelName(level).toUpper(); }

int consoleLevelNumber(LogLevel level) {
    switch (level) {
        case LogLevel::trace: return 300;
        case LogLevel::debug: return 500;
        case LogLevel::info: return 800;
        case LogLevel::warning: return 900;
        case LogLevel::error: return 1000;
        case LogLevel::fatal: return 1200;
    }
    return 0;
}

}  // namespace zt_logging
