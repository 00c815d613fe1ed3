/*
 * Defines the contract of a log output; the level test sits in shouldLog, apart from log, so a
 * caller has to ask it before handing over an event.
 */
#pragma once

#include <qcoro/qcorotask.h>

#include "zt_logging/models/log_event.h"

namespace zt_logging {

// One output of the log engine.
class LoggingStrategy {
public:
    virtual ~LoggingStrategy() = default;
    virtual QCoro::Task<void> initialize() { co_return; }
    virtual bool shouldLog(const LogEvent& event) const { return severity(event.level) >= severity(minimumLevel_); }
    virtual QCoro::Task<void> log(const LogEvent& event) = 0;

    LogLevel minimumLevel() const { return minimumLevel_; }

protected:
    // Subclasses may replace it in their constructors; one that does not accepts warning and up.
    LogLevel minimumLevel_ = LogLevel::warning;
};

}  // namespace zt_logging
