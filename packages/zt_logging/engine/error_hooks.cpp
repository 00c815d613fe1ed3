// The engine's two process-wide error hooks: Qt's message handler and the
// terminate handler.
#include <exception>

#include <QCoreApplication>
#include <QThread>

#include "zt_logging/console/developer_console.h"
#include "zt_logging/engine/log_engine.h"

namespace zt_logging {

namespace {

const QString kQtMessageTag = QStringLiteral("QtMessageHandler");
const QString kTerminateTag = QStringLiteral("TerminateHandler");

struct Hooks {
    bool installed = false;
    QtMessageHandler previousMessageHandler = nullptr;
    std::terminate_handler previousTerminate = nullptr;
};

Hooks& hooks() {
    static Hooks h;
    return h;
}

// A message that logging itself provokes must not loop back into the log.
thread_local bool inMessageHook = false;

QString messageKind(QtMsgType type) {
    switch (type) {
        case QtWarningMsg: return QStringLiteral("QtWarningMsg");
        case QtCriticalMsg: return QStringLiteral("QtCriticalMsg");
        case QtFatalMsg: return QStringLiteral("QtFatalMsg");
        case QtInfoMsg: return QStringLiteral("QtInfoMsg");
        case QtDebugMsg: return QStringLiteral("QtDebugMsg");
    }
    return QStringLiteral("QtMsg");
}

void logFrameworkError(const QString& message, const LogContext& context, const QString& kind,
                       const QString& stack) {
    LogEngine::instance().error(message, kQtMessageTag, context, kind, stack);
}

void onQtMessage(QtMsgType type, const QMessageLogContext& where, const QString& message) {
    // Debug and info lines are chatter, not framework errors: they only pass through.
    const bool isError = type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg;
    if (isError && !inMessageHook) {
        inMessageHook = true;
        LogContext context = LogContext::object();
        context["library"] = where.category ? where.category : "default";
        if (where.file) {
            context["context"] = QStringLiteral("%1:%2 (%3)")
                                     .arg(QString::fromUtf8(where.file))
                                     .arg(where.line)
                                     .arg(QString::fromUtf8(where.function ? where.function : "?"))
                                     .toStdString();
        } else {
            context["context"] = nullptr;
        }
        const QString stack = currentStackTrace();
        QCoreApplication* app = QCoreApplication::instance();
        if (app && QThread::currentThread() != app->thread()) {
            // The engine lives on the UI thread; a worker's message is handed over.
            QMetaObject::invokeMethod(
                app, [message, context, kind = messageKind(type), stack] { logFrameworkError(message, context, kind, stack); },
                Qt::QueuedConnection);
        } else {
            logFrameworkError(message, context, messageKind(type), stack);
        }
        inMessageHook = false;
    }
    if (hooks().previousMessageHandler) hooks().previousMessageHandler(type, where, message);
}

[[noreturn]] void onTerminate() {
    const std::exception_ptr current = std::current_exception();
    const QString text = current ? describeException(current) : QStringLiteral("terminate called without an exception");
    // The file writes of an idle strategy complete before this returns, so the
    // line is on disk before the process ends.
    LogEngine::instance().fatal(QStringLiteral("Unhandled platform error"), text, currentStackTrace(), kTerminateTag);
    if (hooks().previousTerminate) hooks().previousTerminate();
    std::abort();
}

}  // namespace

QCoro::Task<void> LogEngine::installErrorHandlers() {
    Hooks& h = hooks();
    if (!h.installed) {
        h.previousMessageHandler = qInstallMessageHandler(&onQtMessage);
        h.previousTerminate = std::set_terminate(&onTerminate);
        h.installed = true;
    }
    co_return;
}

void LogEngine::uninstallErrorHandlers() {
    Hooks& h = hooks();
    if (!h.installed) return;
    qInstallMessageHandler(h.previousMessageHandler);
    std::set_terminate(h.previousTerminate);
    h = Hooks{};
}

}  // namespace zt_logging
