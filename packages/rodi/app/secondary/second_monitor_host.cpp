/*
 * Follows the desktop's screens and runs one child process that shows the customer display on one
 * of them. The screen source turns the toolkit's signals into display changes, which the host
 * passes to its listener. attach starts the window, and nothing is sent until the window reports
 * ready; it then gets its place and the newest state. Later pushes replace the stored state and
 * are sent from a zero timer. detach, the child's end and the application's quit all go through
 * forgetWindow, which clears the attachment before letting the process go.
 */
#include "rodi/app/secondary/second_monitor_host.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "rodi/domain/secondary/secondary_window_process.h"
#include "zt_logging/console/developer_console.h"

namespace rodi {

namespace {

// A screen's id: its name, or its place in the list when it has none.
QString monitorScreenId(const QScreen* screen, int index) {
    // A nameless screen at index 1 gets the id "screen-1", so such an id follows the screen's
    // place in the list.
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
    // A new screen is watched before it is announced, so its later geometry changes are reported
    // too.
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watch(screen);
        emit screenEvent({DisplayChange::Kind::added, monitorScreenIdOf(screen)});
    });
    connect(app, &QGuiApplication::screenRemoved, this, [this](QScreen* screen) {
        emit screenEvent({DisplayChange::Kind::removed, screen->name()});
    });
    connect(app, &QGuiApplication::primaryScreenChanged, this, [this](QScreen* screen) {
        // The primary screen can be null when no screen is left; there is then nothing to name.
        if (screen) emit screenEvent({DisplayChange::Kind::changed, monitorScreenIdOf(screen)});
    });
    // Screens already present raise no screenAdded signal for this object, so they are hooked up
    // here.
    for (QScreen* screen : QGuiApplication::screens()) watch(screen);
}

void QtMonitorScreenSource::watch(QScreen* screen) {
    // The connection ends with the screen that sends the signal, so the captured pointer is not
    // used after the screen is gone.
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
    // The listener is looked up at each event, so onChange may set or replace it at any time after
    // construction.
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
    // The window ends with its channel; a child still starting is stopped.
    if (window_) window_->disconnect(this);
    // The window is also a child of this object, but deleting it here ends it while the host's
    // members still exist. With no window this deletes a null pointer, which does nothing.
    delete window_.data();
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
    // The preview display is matched by its own id and placed on the primary screen, whatever that
    // screen's id is.
    const bool preview = display.id == singleMonitorPreviewDisplay().id;
    for (const MonitorScreen& screen : screens) {
        if (preview && screen.primary) {
            const QRect whole = screen.geometry;
            // The odd pixel goes to the right half: a screen 1921 wide at x 0 gives left 960 and a
            // width of 961, so the frame still ends at the screen's edge.
            const int left = whole.width() / 2;
            return QRect(whole.x() + left, whole.y(), whole.width() - left, whole.height());
        }
        if (!preview && screen.id == display.id) return screen.geometry;
    }
    return std::nullopt;
}

QCoro::Task<void> SecondMonitorHost::attach(DisplayInfo display, CustomerDisplayStatePtr state) {
    // Attaching again to the same display while its window runs only refreshes the state; the
    // process is not restarted.
    if (attached_ && attached_->id == display.id && isWindowOpen()) {
        push(std::move(state));
        co_return;
    }
    // The old window is let go first, since window_ and attached_ describe a single window. The
    // new state is stored afterwards and waits for the new window's ready signal.
    co_await detach();
    latest_ = std::move(state);
    auto* window = new SecondaryWindowProcess(program_, this);
    // The wrapper reads windowConsole_ for each line, so a console replaced later also gets the
    // lines of a window already started.
    if (windowConsole_) window->setConsole([this](const QString& line) {
        if (windowConsole_) windowConsole_(line);
    });
    // The place is sent before the state. windowAsked_ must be set before sendLatest, which sends
    // nothing without it. A signal from a window that is no longer the current one is ignored.
    connect(window, &SecondaryWindowProcess::ready, this, [this, window] {
        if (window != window_) return;
        windowAsked_ = true;
        if (attached_) {
            if (const auto frame = geometryOf(*attached_)) {
                window_->send(QStringLiteral("cfd.position"), zt_core::Json{{"x", frame->x()},
                                                                            {"y", frame->y()},
                                                                            {"width", frame->width()},
                                                                            {"height", frame->height()}});
            }
        }
        sendLatest();
        emit windowReady();
    });
    connect(window, &SecondaryWindowProcess::failedToStart, this, [this, window](const QString& reason) {
        if (window != window_) return;
        zt_logging::debugConsolePrint(QStringLiteral("CFD: the display window did not start: ") + reason);
    });
    connect(window, &SecondaryWindowProcess::finished, this, [this, window] {
        if (window != window_) return;
        // The window is forgotten before windowGone is emitted, so a slot that asks finds no
        // window open and no display attached.
        forgetWindow();
        emit windowGone();
    });
    // These members are set before start, so that a signal raised while it runs passes the
    // handlers' check for the current window.
    window_ = window;
    attached_ = display;
    windowAsked_ = false;
    QString error;
    // Nothing of the sale on the command line: another local user can read it.
    if (!window->start(++windowCount_, QStringLiteral("cfd"), &error)) {
        zt_logging::debugConsolePrint(QStringLiteral("CFD: no window channel: ") + error);
        window_ = nullptr;
        attached_.reset();
        delete window;
    }
    co_return;
}

void SecondMonitorHost::push(CustomerDisplayStatePtr state) {
    latest_ = std::move(state);
    // The state is kept even when it cannot be sent yet; the ready handler sends it. Of three
    // pushes in one event-loop turn, the first queues the timer, the other two only replace
    // latest_, and the third state goes out as one frame, adding 1 to pushesSent_.
    if (!isWindowOpen() || !windowAsked_ || sendQueued_) return;
    sendQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        sendQueued_ = false;
        sendLatest();
    });
}

void SecondMonitorHost::sendLatest() {
    // Checked again here because the window may have gone between the queueing and the timer.
    if (!window_ || !latest_ || !windowAsked_) return;
    window_->send(QStringLiteral("cfd.push"), latest_->toJson());
    ++pushesSent_;
}

QCoro::Task<void> SecondMonitorHost::detach() {
    forgetWindow();
    co_return;
}

void SecondMonitorHost::forgetWindow() {
    attached_.reset();
    windowAsked_ = false;
    if (SecondaryWindowProcess* window = window_) {
        window_ = nullptr;
        // Disconnecting first means that a window let go on purpose raises no windowGone.
        window->disconnect(this);
        // The window quits when its channel closes; one that does not is stopped.
        window->close();
        // Deletion is deferred because this can run inside the window's own finished signal, where
        // deleting the sender at once would be unsafe.
        window->deleteLater();
    }
}

void SecondMonitorHost::onChange(std::function<void(const DisplayChange&)> listener) { listener_ = std::move(listener); }

bool SecondMonitorHost::isWindowOpen() const { return window_ && window_->isRunning(); }

QString SecondMonitorHost::channelPath() const { return window_ ? window_->channelPath() : QString(); }

qint64 SecondMonitorHost::windowProcessId() const { return window_ ? window_->processId() : 0; }

}  // namespace rodi
