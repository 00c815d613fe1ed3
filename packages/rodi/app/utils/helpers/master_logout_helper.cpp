/*
 * Finds the logout holder that belongs to a page and, once the session has store, chain and device
 * ids, starts the device reset on it; the later wipe is handed straight to completeMasterLogout().
 */
#include "rodi/app/utils/helpers/master_logout_helper.h"

#include "rodi/app/ui/master_logout/master_logout.h"
#include "zt_auth/session/session_manager.h"
#include "zt_auth/staff/logout_cubit.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

// findChild() searches the whole subtree of each ancestor, so a holder in a sibling branch is
// found once the walk reaches the common parent.
zt_auth::LogoutCubit* MasterLogoutHelper::logoutHolderOf(QWidget* context) {
    for (QWidget* w = context; w; w = w->parentWidget()) {
        if (auto* holder = w->findChild<zt_auth::LogoutCubit*>()) return holder;
    }
    return nullptr;
}

bool MasterLogoutHelper::handleMasterLogout(QWidget* context) {
    zt_auth::LogoutCubit* holder = logoutHolderOf(context);
    if (!holder) return false;
    zt_auth::SessionManager& session = zt_auth::SessionManager::instance();
    const bool idsHeld = session.storeID() && session.chainID() && session.deviceId() && !session.deviceId()->isEmpty();
    if (!idsHeld) return false;
    // True reports only that the reset was started; its outcome is not awaited here.
    zt_logging::runGuarded(resetSessionDevice(holder), QStringLiteral("MasterLogout"));
    return true;
}

QCoro::Task<bool> MasterLogoutHelper::handleMasterLogoutState(QWidget* context) {
    return completeMasterLogout(context);
}

}  // namespace rodi
