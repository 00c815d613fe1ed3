#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

namespace zt_auth {
class LogoutCubit;
}

namespace rodi {

// The two steps of a master logout with device reset, for the pages that
// offer it (business profile, sync page) and those that hear its outcome.
class MasterLogoutHelper {
public:
    // Starts the page's own logout holder on releasing the session's device
    // at the back office. Nothing starts (false) without a holder on the
    // page or without the session's store, chain and device ids.
    static bool handleMasterLogout(QWidget* context);

    // After the release: wipes the local data and every preference and goes
    // to "/login"; a failed wipe shows its message and answers false.
    static QCoro::Task<bool> handleMasterLogoutState(QWidget* context);

    // The logout holder the page made: the nearest one from the context up.
    static zt_auth::LogoutCubit* logoutHolderOf(QWidget* context);
};

}  // namespace rodi
