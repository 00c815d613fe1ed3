#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "zt_logging/models/log_event.h"
#include "zt_logging/strategies/logging_strategy.h"

namespace zt_testing {

// The log strategy of the tests: keeps every event from `minimum` up, in the
// order the engine handed them over, for the test to look at.
class CollectingStrategy : public zt_logging::LoggingStrategy {
public:
    explicit CollectingStrategy(zt_logging::LogLevel minimum = zt_logging::LogLevel::trace);
    QCoro::Task<void> log(const zt_logging::LogEvent& event) override;

    std::vector<zt_logging::LogEvent> withTag(const QString& tag) const;
    std::vector<zt_logging::LogEvent> atLevel(zt_logging::LogLevel level) const;

    std::vector<zt_logging::LogEvent> events;
};

// Initialises the log engine with one collecting strategy and resets the
// engine when it goes; what initialising logged is cleared.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    CollectingStrategy& logs() { return *strategy_; }

private:
    std::shared_ptr<CollectingStrategy> strategy_;
};

}  // namespace zt_testing
