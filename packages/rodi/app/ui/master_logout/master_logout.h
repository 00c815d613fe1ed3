#pragma once

#include <optional>

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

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

}  // namespace rodi
