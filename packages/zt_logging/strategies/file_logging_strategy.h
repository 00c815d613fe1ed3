#pragma once

#include "zt_logging/strategies/daily_file_logging_strategy.h"

namespace zt_logging {

// The application log: every event from info up except those tagged "Socket".
// The app shell passes the preference "enable_file_logging" as `enabled`.
class FileLoggingStrategy : public DailyFileLoggingStrategy {
public:
    explicit FileLoggingStrategy(bool enabled, LogFileEnvironment environment = {});
    bool shouldLog(const LogEvent& event) const override;
};

}  // namespace zt_logging
