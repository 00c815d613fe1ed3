#pragma once

#include "zt_logging/strategies/logging_strategy.h"

namespace zt_logging {

// Writes each event's one-line form to the developer log, named by its tag.
// The app shell passes the preference "enable_console_logging" as `enabled`.
class ConsoleLoggingStrategy : public LoggingStrategy {
public:
    explicit ConsoleLoggingStrategy(bool enabled);
    bool enabled() const { return enabled_; }
    QCoro::Task<void> log(const LogEvent& event) override;

private:
    bool enabled_;
};

}  // namespace zt_logging
