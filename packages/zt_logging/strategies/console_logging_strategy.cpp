/*
 * Turns an event into one developer log entry made of its one-line text, tag, numeric level, error
 * and stack trace.
 */
#include "zt_logging/strategies/console_logging_strategy.h"

#include "zt_logging/console/developer_console.h"

namespace zt_logging {

// Sets debug as the threshold, so shouldLog turns down trace events.
ConsoleLoggingStrategy::ConsoleLoggingStrategy(bool enabled) : enabled_(enabled) { minimumLevel_ = LogLevel::debug; }

QCoro::Task<void> ConsoleLoggingStrategy::log(const LogEvent& event) {
    if (enabled_) {
        developerLog(DeveloperLogEntry{event.toLine(), event.tag, consoleLevelNumber(event.level), event.error,
                                       event.stackTrace});
    }
    co_return;
}

}  // namespace zt_logging
