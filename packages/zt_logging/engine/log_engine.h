#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "zt_logging/models/log_event.h"
#include "zt_logging/strategies/logging_strategy.h"

namespace zt_logging {

// The one process-wide log. The level operations start the output and return
// at once; `log` can be awaited by whoever needs the event written. Every
// strategy failure stays inside: callers never see one.
//
// The engine writes what it is given. Secrets are masked where they enter a
// context (the HTTP logging interceptor); the engine adds no path around that.
class LogEngine {
public:
    static LogEngine& instance();

    // Replaces the global context (device context, then "app_name", "environment"
    // and "author") and the strategies, initialises each strategy in order and
    // logs "Log engine initialized". A strategy that fails stops it there.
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
    const std::vector<std::shared_ptr<LoggingStrategy>>& strategies() const { return strategies_; }

    // The clock of the event timestamps (local time); empty restores the system clock.
    void setClock(std::function<QDateTime()> now);

    // Qt's message hook (warnings, critical and fatal messages of the framework
    // are logged at error, then handed to the previous handler) and the
    // terminate handler (an exception nobody caught is logged at fatal as
    // "Unhandled platform error" before the process ends). Installing twice
    // keeps the first previous handlers.
    QCoro::Task<void> installErrorHandlers();
    // Puts the previous handlers back.
    void uninstallErrorHandlers();

    // The files of the first application file strategy, then those of the first
    // socket file strategy, newest name first.
    QCoro::Task<QStringList> getLogFiles();
    // The application file strategy's log folder; none without one, or when disabled.
    QCoro::Task<std::optional<QString>> getLogDirectoryPath();
    // Joins every log file, oldest name first, each under "===== <name> =====", into
    // `exportFileName` in the log folder and returns its path; none when there is
    // nothing to export. Throws when a file cannot be read as UTF-8 or the export
    // cannot be written.
    QCoro::Task<std::optional<QString>> exportLogs(QString exportFileName = QStringLiteral("shared_logs.txt"));

    // Back to the state of a new process (tests and the app switch): no
    // strategies, empty context, system clock, default console outputs, the
    // error handlers removed.
    void resetForTesting();

private:
    LogEngine() = default;
    void start(LogLevel level, const QString& message, const QString& tag, const LogContext& context,
               const std::optional<QString>& error, const std::optional<QString>& stackTrace);

    std::vector<std::shared_ptr<LoggingStrategy>> strategies_;
    LogContext globalContext_ = LogContext::object();
    bool initialized_ = false;
    std::function<QDateTime()> now_;
};

}  // namespace zt_logging
