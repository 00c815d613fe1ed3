#pragma once

// The till's side of the daily sales window: while a merchant is signed in,
// an icon in the system tray whose menu opens and closes the window (a child
// process of this program) and opens the settings; every new
// set of figures is kept and pushed to the open window as "dsr.push".
//
// The window counts as open from the moment its process started until it
// ends (its own close control included) or the host closes it; while a
// creation is pending, "DSR Dashboard" does nothing.

#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/daily_sales/dsr_widget_state.h"
#include "rodi/domain/daily_sales/tray_icon.h"

namespace rodi {

class SecondaryWindowProcess;

struct DsrHostSession {
    std::function<bool()> signedIn;              // the access token is there and not empty
    std::function<bool()> hasClientCredentials;  // the session holds the client's credentials
};

class DsrDesktopHost : public QObject {
    Q_OBJECT
public:
    // The session's token and client credentials of SessionManager.
    static DsrHostSession sessionValues();
    // The process's host over the tray that `trayMaker()` makes (none: a tray
    // that shows nothing) and this program's window.
    static DsrDesktopHost& instance();
    static std::function<std::unique_ptr<TrayIcon>()>& trayMaker();

    DsrDesktopHost(std::unique_ptr<TrayIcon> tray, DsrHostSession session, QString windowProgram = {},
                   QObject* parent = nullptr);
    ~DsrDesktopHost() override;

    // Awaits updateVisibility.
    QCoro::Task<void> init();
    // Sets the icon up while a merchant is signed in, or closes the window
    // and removes it once the token is gone. Never throws.
    QCoro::Task<void> updateVisibility();
    // Keeps the state; pushes it when the window is open. Never throws.
    QCoro::Task<void> updateState(DsrWidgetState state);

    // The menu's actions (the home's pop-up calls them where no tray is).
    QCoro::Task<void> toggleWindow();
    QCoro::Task<void> hideWindow();
    void navigateToSettings();
    // Rebuilds the menu from the session.
    void updateContextMenu();

    bool isSetUp() const { return setUp_; }
    bool isWindowOpen() const { return windowId_.has_value(); }
    bool isCreatingWindow() const { return creating_; }
    std::optional<int> windowId() const { return windowId_; }
    const std::optional<DsrWidgetState>& lastState() const { return lastState_; }
    TrayIcon& tray() { return *tray_; }
    // Whether the home's account pop-up offers the window: signed in and
    // the desktop shows no tray.
    bool offersInAppMenu() const { return setUp_ && !tray_->isShownBySystem(); }
    // The window process's id, 0 without one.
    qint64 windowProcessId() const;

    // Started when the window is opened (the manager's refresh), not awaited.
    std::function<QCoro::Task<void>()> refreshOnOpen;
    // "Settings": focus the main window and open the settings hub there.
    std::function<void()> openSettings;
    // The window's console lines (a test reads them); none: standard error.
    void setWindowConsole(std::function<void(const QString& line)> console) { windowConsole_ = std::move(console); }
    // The program started for the window (this one when empty).
    void setWindowProgram(QString program) { windowProgram_ = std::move(program); }

signals:
    void windowOpened(int windowId);
    void windowClosed();
    // The window has its first figures.
    void windowReady();

private:
    void showWindow();
    void pushToWindow(const DsrWidgetState& state);
    void onTrayEvent(const QString& event);

    std::unique_ptr<TrayIcon> tray_;
    DsrHostSession session_;
    QString windowProgram_;
    std::function<void(const QString&)> windowConsole_;
    QPointer<SecondaryWindowProcess> window_;
    std::optional<int> windowId_;
    std::optional<DsrWidgetState> lastState_;
    bool setUp_ = false;
    bool creating_ = false;
    int windowCount_ = 0;
};

}  // namespace rodi
