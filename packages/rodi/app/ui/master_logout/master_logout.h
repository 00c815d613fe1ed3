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
// and every preference are wiped, the app-wide shift holder is reset and the
// router goes to "/login". A failed wipe shows its message and answers false;
// the till then stays signed in.
QCoro::Task<bool> completeMasterLogout(QWidget* context);
// What else of the store left behind the completion lets go of (its
// fine-dining socket, its loaded printers); set by the program, which knows
// those parts. Runs after the wipe, before "/login".
std::function<QCoro::Task<void>(QWidget* context)>& masterLogoutStoreRelease();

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

private:
    void onLogoutState();

    zt_auth::LogoutCubit* logout_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QWidget* button_ = nullptr;
};

}  // namespace rodi
