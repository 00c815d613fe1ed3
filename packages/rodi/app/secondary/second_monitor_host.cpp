#include "rodi/app/secondary/second_monitor_host.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTimer>

#include "rodi/domain/secondary/secondary_window_channel.h"
#include "zt_logging/console/developer_console.h"

namespace rodi {

namespace {

// A screen's id: its name, or its place in the list when it has none.
QString monitorScreenId(const QScreen* screen, int index) {
    return screen->name().isEmpty() ? QStringLiteral("screen-%1").arg(index) : screen->name();
}

QString monitorScreenIdOf(const QScreen* screen) {
    const QList<QScreen*> all = QGuiApplication::screens();
    return monitorScreenId(screen, static_cast<int>(all.indexOf(const_cast<QScreen*>(screen))));
}

}  // namespace

QtMonitorScreenSource::QtMonitorScreenSource(QObject* parent) : MonitorScreenSource(parent) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return;
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watch(screen);
        emit screenEvent({DisplayChange::Kind::added, monitorScreenIdOf(screen)});
    });
    connect(app, &QGuiApplication::screenRemoved, this, [this](QScreen* screen) {
        emit screenEvent({DisplayChange::Kind::removed, screen->name()});
    });
    connect(app, &QGuiApplication::primaryScreenChanged, this, [this](QScreen* screen) {
        if (screen) emit screenEvent({DisplayChange::Kind::changed, monitorScreenIdOf(screen)});
    });
    for (QScreen* screen : QGuiApplication::screens()) watch(screen);
}

void QtMonitorScreenSource::watch(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, [this, screen] {
        emit screenEvent({DisplayChange::Kind::changed, monitorScreenIdOf(screen)});
    });
}

std::vector<MonitorScreen> QtMonitorScreenSource::screens() const {
    std::vector<MonitorScreen> out;
    const QList<QScreen*> all = QGuiApplication::screens();
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (int i = 0; i < all.size(); ++i) {
        const QScreen* screen = all.at(i);
        out.push_back({monitorScreenId(screen, i), screen->name(), screen == primary, screen->geometry()});
    }
    return out;
}

SecondMonitorHost::SecondMonitorHost(std::shared_ptr<MonitorScreenSource> source, QString program, QObject* parent)
    : QObject(parent),
      source_(source ? std::move(source) : std::make_shared<QtMonitorScreenSource>()),
      program_(program.isEmpty() ? QCoreApplication::applicationFilePath() : std::move(program)) {
    connect(source_.get(), &MonitorScreenSource::screenEvent, this, [this](const DisplayChange& change) {
        if (listener_) listener_(change);
    });
    // The display's owner lives to the process's end: at a normal exit the
    // window's channel (its private folder and socket) goes and the window
    // with it.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { forgetWindow(); });
}

SecondMonitorHost::~SecondMonitorHost() {
    listener_ = nullptr;
    if (process_) {
        process_->disconnect(this);
        // The window ends with its channel; a child still starting is stopped.
        if (server_) server_->close();
        if (!process_->waitForFinished(2000)) process_->kill();
        process_->waitForFinished(1000);
    }
}

QCoro::Task<std::vector<DisplayInfo>> SecondMonitorHost::enumerate() {
    std::vector<DisplayInfo> out;
    try {
        for (const MonitorScreen& screen : source_->screens()) out.push_back({screen.id, screen.name, screen.primary});
    } catch (...) {
        out.clear();  // a list that cannot be read counts as no monitor
    }
    co_return out;
}

std::optional<QRect> SecondMonitorHost::geometryOf(const DisplayInfo& display) const {
    std::vector<MonitorScreen> screens;
    try {
        screens = source_->screens();
    } catch (...) {
        return std::nullopt;
    }
    const bool preview = display.id == singleMonitorPreviewDisplay().id;
    for (const MonitorScreen& screen : screens) {
        if (preview && screen.primary) {
            const QRect whole = screen.geometry;
            const int left = whole.width() / 2;
            return QRect(whole.x() + left, whole.y(), whole.width() - left, whole.height());
        }
        if (!preview && screen.id == display.id) return screen.geometry;
    }
    return std::nullopt;
}

QCoro::Task<void> SecondMonitorHost::attach(DisplayInfo display, CustomerDisplayStatePtr state) {
    if (attached_ && attached_->id == display.id && isWindowOpen()) {
        push(std::move(state));
        co_return;
    }
    co_await detach();
    latest_ = std::move(state);
    auto* server = new SecondaryWindowServer(this);
    QString error;
    if (!server->listen(&error)) {
        zt_logging::debugConsolePrint(QStringLiteral("CFD: no window channel: ") + error);
        delete server;
        co_return;
    }
    connect(server, &SecondaryWindowServer::received, this, [this](const QString& method, const zt_core::Json&) {
        if (method != QLatin1String("ready")) return;
        windowAsked_ = true;
        if (attached_) {
            if (const auto frame = geometryOf(*attached_)) {
                server_->send(QStringLiteral("cfd.position"), zt_core::Json{{"x", frame->x()},
                                                                            {"y", frame->y()},
                                                                            {"width", frame->width()},
                                                                            {"height", frame->height()}});
            }
        }
        sendLatest();
        emit windowReady();
    });
    auto* process = new QProcess(this);
    process->setProgram(program_);
    // Nothing of the sale on the command line: another local user can read it.
    process->setArguments({QStringLiteral("multi_window"), QString::number(++windowCount_),
                           QString::fromStdString(
                               zt_core::Json{{"role", "cfd"}, {"channel", server->channelPath().toStdString()}}.dump())});
    if (windowConsole_) {
        process->setProcessChannelMode(QProcess::ForwardedOutputChannel);
        connect(process, &QProcess::readyReadStandardError, this, [this, process] {
            while (process->canReadLine()) {
                const QString line = QString::fromUtf8(process->readLine()).trimmed();
                if (windowConsole_) windowConsole_(line);
            }
        });
        process->setReadChannel(QProcess::StandardError);
    } else {
        process->setProcessChannelMode(QProcess::ForwardedChannels);
    }
    connect(process, &QProcess::finished, this, [this, process] {
        if (process != process_) return;
        forgetWindow();
        emit windowGone();
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError failure) {
        if (failure != QProcess::FailedToStart || process != process_) return;
        zt_logging::debugConsolePrint(QStringLiteral("CFD: the display window did not start: ") + process->errorString());
        forgetWindow();
        emit windowGone();
    });
    process_ = process;
    server_ = server;
    attached_ = display;
    windowAsked_ = false;
    process->start();
    // The key goes over the pipe, then the pipe closes: the child reads to its end.
    process->write(server->key() + '\n');
    process->closeWriteChannel();
    co_return;
}

void SecondMonitorHost::push(CustomerDisplayStatePtr state) {
    latest_ = std::move(state);
    if (!isWindowOpen() || !windowAsked_ || sendQueued_) return;
    sendQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        sendQueued_ = false;
        sendLatest();
    });
}

void SecondMonitorHost::sendLatest() {
    if (!server_ || !latest_ || !windowAsked_) return;
    server_->send(QStringLiteral("cfd.push"), latest_->toJson());
    ++pushesSent_;
}

QCoro::Task<void> SecondMonitorHost::detach() {
    forgetWindow();
    co_return;
}

void SecondMonitorHost::forgetWindow() {
    attached_.reset();
    windowAsked_ = false;
    if (server_) {
        // The window quits when its channel closes.
        server_->close();
        server_->deleteLater();
        server_ = nullptr;
    }
    if (QProcess* process = process_) {
        process_ = nullptr;
        process->disconnect(this);
        if (process->state() != QProcess::NotRunning) {
            // One that does not go by itself is stopped.
            QTimer::singleShot(3000, process, [process] {
                if (process->state() != QProcess::NotRunning) process->kill();
            });
            connect(process, &QProcess::finished, process, &QObject::deleteLater);
        } else {
            process->deleteLater();
        }
    }
}

void SecondMonitorHost::onChange(std::function<void(const DisplayChange&)> listener) { listener_ = std::move(listener); }

bool SecondMonitorHost::isWindowOpen() const { return process_ && process_->state() != QProcess::NotRunning; }

QString SecondMonitorHost::channelPath() const { return server_ ? server_->channelPath() : QString(); }

qint64 SecondMonitorHost::windowProcessId() const { return process_ ? process_->processId() : 0; }

}  // namespace rodi
