#pragma once

#include <functional>

#include <optional>

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QStackedWidget;

namespace zt_auth {
class LogoutCubit;
}

namespace rodi {

// The warning of the master-logout confirmation for `pending` outbox tasks
// not yet sent; none when there are none.
std::optional<QString> masterLogoutWarning(int pending);

// The confirmation of a master logout as a bottom sheet: the title
// "Master Logout", the warning in red when offline work is still queued (all
// kinds of outbox tasks count), else the usual confirmation in grey; "Reset
// Device" and "Cancel".
class MasterLogoutConfirmationDialog : public QWidget {
    Q_OBJECT
public:
    // Counts the queued work, then asks. True only for "Reset Device"; false
    // when cancelled or when the context went away meanwhile.
    static QCoro::Task<bool> show(QWidget* context);

    MasterLogoutConfirmationDialog(const std::optional<QString>& warning, QWidget* parent = nullptr);
};

// Whether any network is connected (the locator's NetworkGuard when one is
// registered).
QCoro::Task<bool> masterLogoutOnline();

// The completion after the back office released the device: the local data
// and every preference are wiped; only when that succeeded does the old store
// go (the release hook below, or without one the business day, shift and day
// opening holders) and the router go to "/login". A failed wipe shows its
// message and answers false; the till then stays signed in.
QCoro::Task<bool> completeMasterLogout(QWidget* context);
// The release of the old store after a successful wipe, set by the program,
// which knows those parts, in this order: the daily sales window and tray
// icon go, the customer display goes off, then (the page still shown) the
// app-wide holders of the day, shift and day opening
// (resetMasterLogoutHolders) and of the printers are reset, and the
// fine-dining socket stops. Runs before "/login".
std::function<QCoro::Task<void>(QWidget* context)>& masterLogoutStoreRelease();
// Resets the app-wide holders of the business day, the shift and the day
// opening above `context`.
void resetMasterLogoutHolders(QWidget* context);

// The text of the dialog that stops a master logout while restaurant orders run.
inline const QString kMasterLogoutActiveOrdersText =
    QStringLiteral("Some orders are still in progress. Please settle all active orders before Master logout.");

// The guards before the confirmation, in order: running restaurant orders
// (asked only of a restaurant till, `dedododi`; any shows the active-orders
// dialog), the network, then the employee permission "DISABLE_MASTER_LOGOUT"
// read inverted. False when one stopped the logout or the page went away; a
// failed query of the running orders is thrown on.
QCoro::Task<bool> masterLogoutGuards(QWidget* page);

// Asks the back office, through the page's holder, to release the session's
// device of the session's store.
QCoro::Task<void> resetSessionDevice(zt_auth::LogoutCubit* logout);

// The whole press of the master logout: the guards, the confirmation with the
// queued work, then the device reset. Every press runs all of them again.
QCoro::Task<void> onMasterLogoutPressed(QWidget* page, zt_auth::LogoutCubit* logout);

// The master logout's bar: the button, a small progress indicator while the
// device reset runs, and the completion once the back office released the
// device ("We couldn't log you out." when it did not).
class MasterLogoutBar : public QWidget {
    Q_OBJECT
public:
    // With a logout holder of its own.
    explicit MasterLogoutBar(QWidget* parent = nullptr);
    // Over the page's holder, which the page keeps.
    MasterLogoutBar(zt_auth::LogoutCubit* logout, QWidget* parent);

    zt_auth::LogoutCubit& logoutCubit() const { return *logout_; }
    QWidget* button() const { return button_; }
    // From the device reset until the completion ends: the page must not
    // close meanwhile, or the wipe would never follow the release.
    bool isBusy() const { return busy_; }

signals:
    void busyChanged(bool busy);

private:
    void onLogoutState();
    void setBusy(bool busy);
    QCoro::Task<void> complete();
    QCoro::Task<void> press();

    zt_auth::LogoutCubit* logout_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QWidget* button_ = nullptr;
    bool busy_ = false;
    bool pressing_ = false;  // a press's guards, confirmation or reset run
};

}  // namespace rodi
