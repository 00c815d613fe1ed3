#include "zt_sync/outbox/logout_guard.h"

#include "zt_database/daos/sync_outbox_dao.h"

namespace zt_sync {

QCoro::Task<int> LogoutGuard::getPendingCount() {
    const auto dao = dao_;
    auto counting = dao->getPendingCount();
    co_return co_await std::move(counting);
}

}  // namespace zt_sync
