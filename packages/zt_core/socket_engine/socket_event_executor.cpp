/*
 * Awaits a step and its follow-up inside one try block, so an exception from either ends as one
 * log entry and a failed result.
 */
#include "zt_core/socket_engine/socket_event_executor.h"

#include "zt_logging/engine/log_engine.h"

namespace zt_core {

// The callables are taken by value: a lambda coroutine's captures live in the lambda object, which
// must last until the awaited task ends.
QCoro::Task<SocketResult> SocketEventExecutor::run(QString eventName, Action action, Action onSuccess) const {
    QString error;
    try {
        co_await action();
        if (onSuccess) co_await onSuccess();
        co_return SocketResult::success();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error = QStringLiteral("unknown error");
    }
    // C++ exceptions carry no stack trace, so the entry holds the error alone.
    const QString message = "Socket event handling failed for " + eventName + ": " + error;
    zt_logging::LogEngine::instance().error(message, QStringLiteral("Socket"), zt_logging::LogContext::object(), error);
    co_return SocketResult::fromError(message);
}

}  // namespace zt_core
