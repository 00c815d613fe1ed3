/*
 * Builds each event from the global context and the caller's own, then hands it to the strategies
 * one after another. The level methods go through start, which lets the task run on unawaited,
 * while log itself can be awaited. Until initialize has filled strategies_, events are printed to
 * the debug console instead. The log file methods find their strategies by type in the same list,
 * and exportLogs builds on the other two.
 */
#include "zt_logging/engine/log_engine.h"

#include <cxxabi.h>

#include <exception>
#include <typeinfo>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include "zt_logging/console/developer_console.h"
#include "zt_logging/strategies/file_logging_strategy.h"
#include "zt_logging/strategies/log_file_error.h"
#include "zt_logging/strategies/socket_file_logging_strategy.h"

namespace zt_logging {

namespace {

// Gives the dynamic type, since typeid on a reference to a polymorphic object looks at the object
// itself. If demangling fails, the raw name is used.
QString typeName(const LoggingStrategy& strategy) {
    const char* raw = typeid(strategy).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    QString name = QString::fromUtf8(status == 0 && demangled ? demangled : raw);
    // __cxa_demangle allocates its result with malloc, so it is released with free; on failure the
    // pointer is null, which free accepts.
    std::free(demangled);
    return name;
}

// Returns the first strategy in list order that is a Kind or derives from it, and null when there
// is none. The returned pointer shares ownership, so the strategy survives a replaced list.
template <typename Kind>
std::shared_ptr<Kind> firstOf(const std::vector<std::shared_ptr<LoggingStrategy>>& strategies) {
    for (const auto& s : strategies) {
        if (auto kind = std::dynamic_pointer_cast<Kind>(s)) return kind;
    }
    return nullptr;
}

}  // namespace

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
    // Set after the device context is copied in, so these three values win over device entries
    // with the same keys.
    globalContext_["app_name"] = appName.toStdString();
    globalContext_["environment"] = environment.toStdString();
    globalContext_["author"] = "Sellory POS";
    strategies_ = std::move(strategies);
    // Keep the list alive across the awaits even if a re-initialisation replaces it.
    const auto toInitialise = strategies_;
    for (const auto& s : toInitialise) co_await s->initialize();
    // Reached only when every strategy has initialised. If one throws, the new context and
    // strategies stay in place, this call does not set the flag, and the announcement below is not
    // logged.
    initialized_ = true;
    LogContext ctx = LogContext::object();
    ctx["strategy_count"] = static_cast<qint64>(toInitialise.size());
    auto announced = log(LogLevel::info, QStringLiteral("Log engine initialized"), QStringLiteral("LogEngine"), ctx);
    co_await std::move(announced);
}

// All parameters are taken by value because the coroutine may suspend in a strategy and go on
// after the caller's own variables are gone.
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
        // Copied over the global entries, so the event's own value wins: global {a: 1, b: 2} with
        // context {b: 3} gives {a: 1, b: 3}. The global context itself is unchanged.
        for (const auto& [k, v] : context.items()) event.context[k] = v;
    }
    event.timestamp = now_ ? now_() : QDateTime::currentDateTime();

    if (strategies_.empty()) {
        debugConsolePrint(event.toLine());
        co_return;
    }
    // A copy of the list, because strategies_ may be replaced or cleared while a strategy is
    // awaited, which would invalidate the iteration.
    const auto strategies = strategies_;
    for (const auto& s : strategies) {
        QString failure;
        try {
            // Inside the try as well, so a filter that throws is reported like a failed write and
            // the next strategy still gets the event.
            if (!s->shouldLog(event)) continue;
            co_await s->log(event);
            continue;
        } catch (...) {
            failure = describeException(std::current_exception());
        }
        // Goes to the debug console and not through log, which would hand the report to the same
        // failing strategy again.
        debugConsolePrint(QStringLiteral("Logging strategy failed: ") + typeName(*s) + QStringLiteral(" | ") + failure +
                          QLatin1Char('\n') + currentStackTrace());
    }
}

// A QCoro task starts at once, so the event is built and timestamped before this returns; only
// what follows the first suspension runs later. The arguments are copied into the task's
// parameters, so the references need not outlive the call.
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

// Affects later events only, since log copies the global context into each event as it builds it.
void LogEngine::setGlobalContext(const QString& key, const LogContext& value) {
    if (value.is_null()) {
        globalContext_.erase(key.toStdString());
    } else {
        globalContext_[key.toStdString()] = value;
    }
}

void LogEngine::setClock(std::function<QDateTime()> now) { now_ = std::move(now); }

// Both strategies are looked up before the first await, so the two lists come from the same set
// even if the engine is re-initialised meanwhile.
QCoro::Task<QStringList> LogEngine::getLogFiles() {
    const auto app = firstOf<FileLoggingStrategy>(strategies_);
    const auto socket = firstOf<SocketFileLoggingStrategy>(strategies_);
    QStringList files;
    if (app) files += co_await app->getLogFiles();
    if (socket) files += co_await socket->getLogFiles();
    // Compares the whole returned strings, so if they carry folders, these count before the file
    // name does.
    std::sort(files.begin(), files.end(), std::greater<QString>());
    co_return files;
}

QCoro::Task<std::optional<QString>> LogEngine::getLogDirectoryPath() {
    const auto app = firstOf<FileLoggingStrategy>(strategies_);
    if (!app) co_return std::nullopt;
    co_return co_await app->getLogDirectory();
}

QCoro::Task<std::optional<QString>> LogEngine::exportLogs(QString exportFileName) {
    const QStringList files = co_await getLogFiles();
    if (files.isEmpty()) co_return std::nullopt;
    const std::optional<QString> directory = co_await getLogDirectoryPath();
    if (!directory) co_return std::nullopt;

    QString text;
    // Walks the descending list backwards: [c, b, a] is written as a, b, c.
    for (auto it = files.crbegin(); it != files.crend(); ++it) {
        QFile file(*it);
        if (!file.open(QIODevice::ReadOnly)) {
            throw LogFileError(QStringLiteral("Could not read %1: %2").arg(*it, file.errorString()).toStdString());
        }
        // Stateless makes a sequence cut off at the end of the file count as an error instead of
        // being held for a further call. The decoding happens on conversion to QString, so
        // hasError must be asked after that.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString content = decoder.decode(file.readAll());
        if (decoder.hasError()) {
            throw LogFileError(QStringLiteral("%1 is not UTF-8 text").arg(*it).toStdString());
        }
        text += QStringLiteral("===== ") + QFileInfo(*it).fileName() + QStringLiteral(" =====\n") + content +
                QStringLiteral("\n\n");
    }
    const QString target = *directory + QLatin1Char('/') + exportFileName;
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed export
    // leaves an earlier one of the same name intact.
    QSaveFile out(target);
    const QByteArray bytes = text.toUtf8();
    // The order matters: each step runs only if the one before succeeded, and comparing the
    // written count with the size also catches a short write.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        throw LogFileError(QStringLiteral("Could not write %1: %2").arg(target, out.errorString()).toStdString());
    }
    co_return target;
}

// Tasks already running keep their own copy of the strategy list, so they may still write after
// this returns.
void LogEngine::resetForTesting() {
    uninstallErrorHandlers();
    strategies_.clear();
    globalContext_ = LogContext::object();
    initialized_ = false;
    now_ = nullptr;
    setDebugConsoleSink(nullptr);
    setDeveloperLogSink(nullptr);
}

}  // namespace zt_logging
