/*
 * Reports a caught exception to the developer log and, if possible, to the engine; the exception
 * overloads reduce their argument to text and call the text overload.
 */
#include "zt_logging/engine/print_stacktrace.h"

#include "zt_logging/console/developer_console.h"
#include "zt_logging/engine/log_engine.h"

namespace zt_logging {

void printStacktrace(const QString& exceptionText, const std::optional<QString>& stackTrace, const QString& name) {
    developerLog(DeveloperLogEntry{exceptionText, name, consoleLevelNumber(LogLevel::error), exceptionText, stackTrace});
    auto& engine = LogEngine::instance();
    // The developer log has the report by now, so a failure during start-up still leaves a trace.
    if (!engine.isInitialized()) return;
    // The text is passed both as the message and as the error field.
    engine.error(exceptionText, name.isEmpty() ? QStringLiteral("printStacktrace") : name, LogContext::object(),
                 exceptionText, stackTrace ? *stackTrace : currentStackTrace());
}

void printStacktrace(const std::exception_ptr& exception, const std::optional<QString>& stackTrace,
                     const QString& name) {
    printStacktrace(describeException(exception), stackTrace, name);
}

void printStacktrace(const std::exception& exception, const std::optional<QString>& stackTrace, const QString& name) {
    printStacktrace(QString::fromUtf8(exception.what()), stackTrace, name);
}

}  // namespace zt_logging
