#pragma once

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_logging/models/log_event.h"
#include "zt_logging/strategies/logging_strategy.h"

namespace zt_logging {

// The one process-wide log. The level operations start the output and return
// at once; `log` can be awaited by whoever needs the event written.
class LogEngine {
public:
    static LogEngine& instance();

    QCoro::Task<void> initialize(QString appName, QString environment, LogContext deviceContext,
                                 std::vector<std::shared_ptr<LoggingStrategy>> strategies);
    QCoro::Task<void> log(LogLevel level, QString message, QString tag, LogContext context = LogContext::object(),
                          std::optional<QString> error = std::nullopt,
                          std::optional<QString> stackTrace = std::nullopt);

    void debug(const QString& message, const QString& tag, const LogContext& context = LogContext::object());
    void info(const QString& message, const QString& tag, const LogContext& context = LogContext::object());
    void warning(const QString& message, const QString& tag, const LogContext& context = LogContext::object(),
                 const std::optional<QString>& error = std::nullopt,
                 const std::optional<QString>& stackTrace = std::nullopt);
    void error(const QString& message, const QString& tag, const LogContext& context = LogContext::object(),
               const std::optional<QString>& error = std::nullopt,
               const std::optional<QString>& stackTrace = std::nullopt);
    void fatal(const QString& message, const std::optional<QString>& error = std::nullopt,
               const std::optional<QString>& stackTrace = std::nullopt, const QString& tag = QString(),
               const LogContext& context = LogContext::object());

    // A null value removes the key.
    void setGlobalContext(const QString& key, const LogContext& value);
    const LogContext& globalContext() const { return globalContext_; }
    bool isInitialized() const { return initialized_; }

    // Back to the state of a new process (tests and the app switch).
    void resetForTesting();

private:
    LogEngine() = default;
    void start(LogLevel level, const QString& message, const QString& tag, const LogContext& context,
               const std::optional<QString>& error, const std::optional<QString>& stackTrace);

    std::vector<std::shared_ptr<LoggingStrategy>> strategies_;
    LogContext globalContext_ = LogContext::object();
    bool initialized_ = false;
};

}  // namespace zt_logging
