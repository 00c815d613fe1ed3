#include "zt_logging/engine/log_engine.h"

#include <cstdio>
#include <exception>

namespace zt_logging {

LogEngine& LogEngine::instance() {
    static LogEngine engine;
    return engine;
}

QCoro::Task<void> LogEngine::initialize(QString appName, QString environment, LogContext deviceContext,
                                        std::vector<std::shared_ptr<LoggingStrategy>> strategies) {
    globalContext_ = LogContext::object();
    if (deviceContext.is_object()) {
        for (const auto& [k, v] : deviceContext.items()) globalContext_[k] = v;
    }
    globalContext_["app_name"] = appName.toStdString();
    globalContext_["environment"] = environment.toStdString();
    globalContext_["author"] = "Sellory POS";
    strategies_ = std::move(strategies);
    for (const auto& s : strategies_) co_await s->initialize();
    initialized_ = true;
    LogContext ctx = LogContext::object();
    ctx["strategy_count"] = static_cast<qint64>(strategies_.size());
    co_await log(LogLevel::info, QStringLiteral("Log engine initialized"), QStringLiteral("LogEngine"), ctx);
}

QCoro::Task<void> LogEngine::log(LogLevel level, QString message, QString tag, LogContext context,
                                 std::optional<QString> error, std::optional<QString> stackTrace) {
    LogEvent event;
    event.level = level;
    event.message = std::move(message);
    event.tag = std::move(tag);
    event.error = std::move(error);
    event.stackTrace = std::move(stackTrace);
    event.context = globalContext_;
    if (context.is_object()) {
        for (const auto& [k, v] : context.items()) event.context[k] = v;
    }
    event.timestamp = QDateTime::currentDateTime();

    if (strategies_.empty()) {
        std::fprintf(stderr, "[%s] %s%s\n", qPrintable(logLevelLabel(event.level)),
                     event.tag.isEmpty() ? "" : qPrintable(QStringLiteral("[%1] ").arg(event.tag)),
                     qPrintable(event.message));
        co_return;
    }
    const auto strategies = strategies_;
    for (const auto& s : strategies) {
        if (!s->shouldLog(event)) continue;
        try {
            co_await s->log(event);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Logging strategy failed: %s | %s\n", typeid(*s).name(), e.what());
        } catch (...) {
            std::fprintf(stderr, "Logging strategy failed: %s | unknown failure\n", typeid(*s).name());
        }
    }
}

void LogEngine::start(LogLevel level, const QString& message, const QString& tag, const LogContext& context,
                      const std::optional<QString>& error, const std::optional<QString>& stackTrace) {
    // Started and not awaited: the task runs on by itself; failures are
    // caught inside log, per strategy.
    [[maybe_unused]] auto task = log(level, message, tag, context, error, stackTrace);
}

void LogEngine::debug(const QString& message, const QString& tag, const LogContext& context) {
    start(LogLevel::debug, message, tag, context, std::nullopt, std::nullopt);
}
void LogEngine::info(const QString& message, const QString& tag, const LogContext& context) {
    start(LogLevel::info, message, tag, context, std::nullopt, std::nullopt);
}
void LogEngine::warning(const QString& message, const QString& tag, const LogContext& context,
                        const std::optional<QString>& error, const std::optional<QString>& stackTrace) {
    start(LogLevel::warning, message, tag, context, error, stackTrace);
}
void LogEngine::error(const QString& message, const QString& tag, const LogContext& context,
                      const std::optional<QString>& error, const std::optional<QString>& stackTrace) {
    start(LogLevel::error, message, tag, context, error, stackTrace);
}
void LogEngine::fatal(const QString& message, const std::optional<QString>& error,
                      const std::optional<QString>& stackTrace, const QString& tag, const LogContext& context) {
    start(LogLevel::fatal, message, tag, context, error, stackTrace);
}

void LogEngine::setGlobalContext(const QString& key, const LogContext& value) {
    if (value.is_null()) {
        globalContext_.erase(key.toStdString());
    } else {
        globalContext_[key.toStdString()] = value;
    }
}

void LogEngine::resetForTesting() {
    strategies_.clear();
    globalContext_ = LogContext::object();
    initialized_ = false;
}

}  // namespace zt_logging
