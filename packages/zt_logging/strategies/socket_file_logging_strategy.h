#pragma once

#include "zt_logging/strategies/daily_file_logging_strategy.h"

namespace zt_logging {

// The websocket log: only events tagged "Socket", from info up.
class SocketFileLoggingStrategy : public DailyFileLoggingStrategy {
public:
    explicit SocketFileLoggingStrategy(bool enabled, LogFileEnvironment environment = {});
    bool shouldLog(const LogEvent& event) const override;
};

}  // namespace zt_logging
