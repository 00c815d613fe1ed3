/*
 * Ties the tray icon and the daily sales window process to the merchant's session.
 * updateVisibility creates or destroys the icon as the sign-in changes; clicks on the icon rebuild
 * the menu, whose entries toggle or close the window. The window's progress sits in three members
 * that must agree: window_ is the process, creating_ marks a pending start, and windowId_ is set
 * once it has started. Figures pass through updateState into lastState_ and reach the window when
 * it becomes ready and at later updates.
 */
#include "rodi/domain/daily_sales/dsr_desktop_host.h"

#include <QCoreApplication>

#include "rodi/domain/secondary/secondary_window_process.h"
#include "zt_auth/session/session_manager.h"
#include "rodi/domain/daily_sales/dsr_console.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

namespace {

// Where the desktop gives no tray: nothing is shown, the home's pop-up
// carries the entries.
class HiddenTrayIcon : public TrayIcon {
public:
    void create(const QString&, const QString&) override {}
    void setToolTip(const QString&) override {}
    void setMenu(std::vector<TrayMenuItem>) override {}
    void popUpMenu() override {}
    void destroy() override {}
    void onEvent(std::function<void(const QString&)>) override {}
    // Together with setUp_ this makes offersInAppMenu() true, which is how the pop-up comes to
    // offer the window.
    bool isShownBySystem() const override { return false; }
};

}  // namespace

// Both functions read SessionManager at each call, so the host follows sign-in and sign-out
// without being rebuilt.
DsrHostSession DsrDesktopHost::sessionValues() {
    return {[] {
                const auto& token = zt_auth::SessionManager::instance().token();
                return token.has_value() && !token->isEmpty();
            },
            [] { return zt_auth::SessionManager::instance().clientInfo().has_value(); }};
}

std::function<std::unique_ptr<TrayIcon>()>& DsrDesktopHost::trayMaker() {
    static std::function<std::unique_ptr<TrayIcon>()> maker;
    return maker;
}

DsrDesktopHost& DsrDesktopHost::instance() {
    // Kept to the process's end and never deleted: the tray's widgets must
    // not outlive the application object's own teardown. At the quit the icon
    // goes and the window with its channel.
    static DsrDesktopHost* host = [] {
        // Read once, on the first call of instance(): a maker set after that has no effect on this
        // host. A null tray becomes the hidden one in the constructor.
        std::unique_ptr<TrayIcon> tray = trayMaker() ? trayMaker()() : nullptr;
        auto* made = new DsrDesktopHost(std::move(tray), sessionValues(), QString());
        if (QCoreApplication* app = QCoreApplication::instance()) {
            QObject::connect(app, &QCoreApplication::aboutToQuit, made, [made] {
                // hideWindow awaits nothing and a QCoro task starts at once, so the window is
                // closed before the icon is destroyed below.
                zt_logging::runGuarded(made->hideWindow(), QStringLiteral("DSR"));
                try {
                    if (made->setUp_) made->tray_->destroy();
                } catch (...) {
                }
                made->setUp_ = false;
            });
        }
        return made;
    }();
    return *host;
}

DsrDesktopHost::DsrDesktopHost(std::unique_ptr<TrayIcon> tray, DsrHostSession session, QString windowProgram,
                               QObject* parent)
    : QObject(parent),
      tray_(tray ? std::move(tray) : std::make_unique<HiddenTrayIcon>()),
      session_(std::move(session)),
      windowProgram_(std::move(windowProgram)) {
    tray_->onEvent([this](const QString& event) { onTrayEvent(event); });
}

DsrDesktopHost::~DsrDesktopHost() {
    // The callback holds a bare this, so it is taken back before the host is gone.
    tray_->onEvent({});
}

QCoro::Task<void> DsrDesktopHost::init() {
    auto updating = updateVisibility();
    co_await std::move(updating);
}

QCoro::Task<void> DsrDesktopHost::updateVisibility() {
    bool signedIn = false;
    try {
        // An unset function counts as signed out, and so does one that throws.
        signedIn = session_.signedIn && session_.signedIn();
    } catch (...) {
        signedIn = false;
    }
    if (signedIn && !setUp_) {
        try {
            tray_->create(QStringLiteral("ZT"), QString());
            tray_->setToolTip(QStringLiteral("Sellory DSR"));
            updateContextMenu();
            // Set last: if creating the icon or its menu throws, the flag stays false and the next
            // updateVisibility tries again.
            setUp_ = true;
            dsrPrint(QStringLiteral("DsrDesktopHost initialized successfully"));
        } catch (...) {
            dsrPrint(QStringLiteral("Error initializing DsrDesktopHost: ") + dsrFailure());
        }
    } else if (!signedIn && setUp_) {
        try {
            auto hiding = hideWindow();
            co_await std::move(hiding);
            tray_->destroy();
            // Likewise cleared only after destroy() has returned, so a failed removal is repeated
            // at the next call.
            setUp_ = false;
            // The signed-out store's figures: the next sign-in (maybe of
            // another store) opens on the placeholder, never on these.
            lastState_.reset();
            dsrPrint(QStringLiteral("DsrDesktopHost destroyed/hidden due to logout"));
        } catch (...) {
            dsrPrint(QStringLiteral("Error destroying DsrDesktopHost: ") + dsrFailure());
        }
    }
    co_return;
}

void DsrDesktopHost::onTrayEvent(const QString& event) {
    dsrPrint(QStringLiteral("system tray event: ") + event);
    // A left click opens the same menu as a right click.
    if (event != QLatin1String("click") && event != QLatin1String("right-click")) return;
    // Rebuilt before each pop-up, because the "Settings" entry depends on the credentials held at
    // that moment.
    updateContextMenu();
    tray_->popUpMenu();
}

void DsrDesktopHost::updateContextMenu() {
    // The tray keeps the menu's actions, which may be chosen after the host is gone; each one
    // checks this pointer first.
    QPointer<DsrDesktopHost> self(this);
    std::vector<TrayMenuItem> items;
    bool credentials = false;
    try {
        credentials = session_.hasClientCredentials && session_.hasClientCredentials();
    } catch (...) {
        credentials = false;
    }
    if (credentials) {
        items.push_back({QStringLiteral("Settings"), [self] {
                             if (self) self->navigateToSettings();
                         }});
    }
    items.push_back({QStringLiteral("DSR Dashboard"), [self] {
                         if (self) zt_logging::runGuarded(self->toggleWindow(), QStringLiteral("DSR"));
                     }});
    items.push_back({QString(), {}});
    items.push_back({QStringLiteral("Close Widget"), [self] {
                         if (self) zt_logging::runGuarded(self->hideWindow(), QStringLiteral("DSR"));
                     }});
    tray_->setMenu(std::move(items));
}

QCoro::Task<void> DsrDesktopHost::toggleWindow() {
    if (windowId_) {
        auto hiding = hideWindow();
        co_await std::move(hiding);
        co_return;
    }
    // A second choice while the window is being made would make a second one.
    if (creating_) co_return;
    // Started before the window and not awaited, so a slow answer does not delay the opening.
    // Figures that arrive before the window is ready wait in lastState_, and later ones are pushed
    // by updateState.
    if (refreshOnOpen) zt_logging::runGuarded(refreshOnOpen(), QStringLiteral("DSR"));
    showWindow();
    co_return;
}

void DsrDesktopHost::showWindow() {
    auto* window = new SecondaryWindowProcess(windowProgram_, this);
    if (windowConsole_) window->setConsole(windowConsole_);
    // A failed start uses up its number too: if window 1 does not start, the next one is 2.
    const int id = ++windowCount_;
    connect(window, &SecondaryWindowProcess::started, this, [this, window, id] {
        // A late signal from a window already closed or replaced must not change the state of the
        // current one.
        if (window != window_) return;
        creating_ = false;
        windowId_ = id;
        emit windowOpened(id);
    });
    connect(window, &SecondaryWindowProcess::ready, this, [this, window] {
        if (window != window_) return;
        // The window's first figures: the last ones, or the placeholder
        // before the first refresh has finished.
        pushToWindow(lastState_.value_or(DsrWidgetState::hostPlaceholder()));
        emit windowReady();
    });
    connect(window, &SecondaryWindowProcess::failedToStart, this, [](const QString& reason) {
        // Only the reason is written here; the pending creation is cleared by the finished
        // handler, or below when start() returns false.
        dsrPrint(QStringLiteral("Error creating window: ") + reason);
    });
    connect(window, &SecondaryWindowProcess::finished, this, [this, window] {
        if (window != window_) return;
        // Its own close control, or a window that never started: forgotten,
        // so the next "DSR Dashboard" opens one at once.
        const bool wasOpen = windowId_.has_value();
        // The members are cleared before windowClosed is emitted, so a slot that asks
        // isWindowOpen() gets false and can open a new window. A window that never started emits
        // neither windowOpened nor windowClosed.
        window_ = nullptr;
        windowId_.reset();
        creating_ = false;
        // This object is the sender of the signal being handled, so its deletion waits for the
        // event loop.
        window->deleteLater();
        if (wasOpen) emit windowClosed();
    });
    QString error;
    // Set before start(), so that a signal emitted from inside it already matches window_ and is
    // not ignored.
    window_ = window;
    creating_ = true;
    if (!window->start(id, QStringLiteral("dsr"), &error)) {
        dsrPrint(QStringLiteral("Error creating window: ") + error);
        window_ = nullptr;
        creating_ = false;
        window->deleteLater();
    }
}

QCoro::Task<void> DsrDesktopHost::hideWindow() {
    // A window still being created has no id yet: it is closed all the same, but without
    // windowClosed, since windowOpened was never emitted for it.
    const bool wasOpen = windowId_.has_value();
    windowId_.reset();
    creating_ = false;
    if (SecondaryWindowProcess* window = window_) {
        window_ = nullptr;
        try {
            // After this a finished signal brought on by closing no longer reaches the host, and
            // windowClosed is emitted once, below.
            window->disconnect(this);
            window->close();
            window->deleteLater();
        } catch (...) {
            dsrPrint(QStringLiteral("Error closing window: ") + dsrFailure());
        }
    }
    if (wasOpen) emit windowClosed();
    co_return;
}

QCoro::Task<void> DsrDesktopHost::updateState(DsrWidgetState state) {
    // Kept before the push, so a push that fails or comes too early loses nothing: the ready
    // handler sends this state.
    lastState_ = state;
    try {
        if (windowId_) pushToWindow(state);
    } catch (...) {
        dsrPrint(QStringLiteral("Error pushing state to window: ") + dsrFailure());
    }
    co_return;
}

void DsrDesktopHost::pushToWindow(const DsrWidgetState& state) {
    if (!window_ || !window_->isReady()) return;  // the window gets the last state when it is ready
    // The payload is a JSON string holding the serialised state, not an object. The receiver has
    // to parse that text before DsrWidgetState::fromJson, which accepts only an object.
    window_->send(QStringLiteral("dsr.push"), zt_core::Json(state.toJson().dump()));
}

void DsrDesktopHost::navigateToSettings() {
    try {
        if (openSettings) openSettings();
    } catch (...) {
        dsrPrint(QStringLiteral("Error focusing main window: ") + dsrFailure());
    }
}

qint64 DsrDesktopHost::windowProcessId() const { return window_ ? window_->processId() : 0; }

}  // namespace rodi
