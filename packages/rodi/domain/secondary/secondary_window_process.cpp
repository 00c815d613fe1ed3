/*
 * Runs one secondary window as a child process with a socket server of its own. A start opens the
 * server before launching the child, because the socket path goes into the child's arguments.
 * Messages then pass through the server in both directions. One teardown, shared by closing,
 * process end and failed start, clears the state, so the object can be started again.
 */
#include "rodi/domain/secondary/secondary_window_process.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

#include "rodi/domain/secondary/secondary_window_channel.h"

namespace rodi {

SecondaryWindowProcess::SecondaryWindowProcess(QString program, QObject* parent)
    : QObject(parent), program_(program.isEmpty() ? QCoreApplication::applicationFilePath() : std::move(program)) {}

// Signals are cut first so that the waits below cannot call back into a half-destroyed object.
// Closing the server asks the window to quit; it gets two seconds before the kill. After close()
// there is no process here and nothing waits.
SecondaryWindowProcess::~SecondaryWindowProcess() {
    if (process_) {
        process_->disconnect(this);
        if (server_) server_->close();
        if (!process_->waitForFinished(2000)) process_->kill();
        process_->waitForFinished(1000);
    }
}

// Any earlier child is let go first. True means only that the channel is open and the launch was
// attempted.
bool SecondaryWindowProcess::start(int windowId, const QString& role, QString* error) {
    close();
    auto* server = new SecondaryWindowServer(this);
    if (!server->listen(error)) {
        delete server;
        return false;
    }
    connect(server, &SecondaryWindowServer::received, this, [this](const QString& method, const zt_core::Json& arg) {
        // "ready" is consumed here and opens send(); other methods are passed on.
        if (method == QLatin1String("ready")) {
            ready_ = true;
            emit ready();
            return;
        }
        emit received(method, arg);
    });
    auto* process = new QProcess(this);
    process->setProgram(program_);
    // The role and the channel only: another local user can read a command
    // line, so nothing of the session travels there.
    process->setArguments({QStringLiteral("multi_window"), QString::number(windowId),
                           QString::fromStdString(zt_core::Json{{"role", role.toStdString()},
                                                                {"channel", server->channelPath().toStdString()}}
                                                      .dump())});
    // Decided once per start: a console set later does not redirect a child already running.
    if (console_) {
        process->setProcessChannelMode(QProcess::ForwardedOutputChannel);
        process->setReadChannel(QProcess::StandardError);
        connect(process, &QProcess::readyReadStandardError, this, [this, process] {
            while (process->canReadLine()) {
                const QString line = QString::fromUtf8(process->readLine()).trimmed();
                if (console_) console_(line);
            }
        });
    } else {
        process->setProcessChannelMode(QProcess::ForwardedChannels);
    }
    connect(process, &QProcess::started, this, [this, process] {
        if (process == process_) emit started();
    });
    connect(process, &QProcess::finished, this, [this, process] {
        if (process != process_) return;
        forget();
        emit finished();
    });
    // QProcess emits no finished() when a start fails, so this handler supplies it. Other errors
    // are left to the finished handler.
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError failure) {
        if (failure != QProcess::FailedToStart || process != process_) return;
        const QString reason = process->errorString();
        forget();
        emit failedToStart(reason);
        emit finished();
    });
    // The members are set before start() because the handlers compare against them. If the start
    // fails at once, forget() only schedules deletion, so the local pointers below remain usable.
    process_ = process;
    server_ = server;
    ready_ = false;
    process->start();
    // The key goes over the pipe, then the pipe closes: the child reads to its end.
    process->write(server->key() + '\n');
    process->closeWriteChannel();
    return true;
}

void SecondaryWindowProcess::send(const QString& method, const zt_core::Json& arg) {
    if (server_ && ready_) server_->send(method, arg);
}

void SecondaryWindowProcess::close() { forget(); }

// Members are cleared before the owner's signals go out, so a slot on finished() may call start().
void SecondaryWindowProcess::forget() {
    ready_ = false;
    if (server_) {
        server_->close();
        server_->deleteLater();
        server_ = nullptr;
    }
    if (QProcess* process = process_) {
        process_ = nullptr;
        process->disconnect(this);
        if (process->state() != QProcess::NotRunning) {
            // It outlives this object: it quits with its channel, or is
            // stopped, and then goes.
            process->setParent(QCoreApplication::instance());
            // The process is the timer's context, so the timer dies with it if it ends earlier.
            QTimer::singleShot(3000, process, [process] {
                if (process->state() != QProcess::NotRunning) process->kill();
            });
            connect(process, &QProcess::finished, process, &QObject::deleteLater);
        } else {
            process->deleteLater();
        }
    }
}

bool SecondaryWindowProcess::isRunning() const { return process_ && process_->state() != QProcess::NotRunning; }

QString SecondaryWindowProcess::channelPath() const { return server_ ? server_->channelPath() : QString(); }

qint64 SecondaryWindowProcess::processId() const { return process_ ? process_->processId() : 0; }

}  // namespace rodi
