#pragma once

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_auth/staff/logout_cubit.h"
#include "zt_auth/staff/shift_cubits.h"
#include "rodi/app/ui/staff_login/user_login_page.h"

class QCheckBox;

namespace rodi {

// "Are you sure you want to logout?", with a box that also closes the staff
// member's open shift (counting the cash first when the store declares cash
// at a shift's close). A tap outside does not close it. The outcome (the staff
// login, or "We couldn't log you out.") shows even after it has closed.
class UserLogoutConfirmation : public QWidget {
    Q_OBJECT
public:
    // `afterSignIn` is where the staff login that follows a logout leads.
    static QCoro::Task<void> navigate(QWidget* context, AfterStaffSignIn afterSignIn);

    UserLogoutConfirmation(zt_auth::OpenShiftCubit* openShift, AfterStaffSignIn afterSignIn, QWidget* parent = nullptr);

    QCheckBox* closeShiftBox() const { return closeShift_; }
    zt_auth::LogoutCubit& logoutCubit() const { return *logout_; }

private:
    QCoro::Task<void> onYes();
    void onShiftState();
    void logOutNow();

    QPointer<zt_auth::OpenShiftCubit> openShift_;
    AfterStaffSignIn afterSignIn_;
    // Lives past the dialog: owned by the navigator, deleted after its outcome.
    zt_auth::LogoutCubit* logout_ = nullptr;
    QPointer<QWidget> navigator_;
    QCheckBox* closeShift_ = nullptr;
    std::optional<zt_core::StoreShiftRequest> closing_;
};

// What the staff logout ended in: the staff login, or the failure message.
void userLogoutOutcome(zt_auth::LogoutCubit* cubit, const QPointer<QWidget>& anchor, const AfterStaffSignIn& after);

}  // namespace rodi
