#include "zt_sync/outbox/logout_guard.h"

#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_logging/engine/log_engine.h"

namespace zt_sync {

QCoro::Task<int> LogoutGuard::getPendingCount() {
    const auto dao = dao_;
    auto counting = dao->getPendingCount();
    co_return co_await std::move(counting);
}

QCoro::Task<std::optional<int>> LogoutGuard::countOfLocator() {
    try {
        const auto guard = zt_core::CoreDependencyInjection::inject<LogoutGuard>();
        auto counting = guard->getPendingCount();
        const int count = co_await std::move(counting);
        co_return count;
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().warning(QStringLiteral("The outbox could not be counted"),
                                                  QStringLiteral("MasterLogout"), zt_logging::LogContext::object(),
                                                  QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}

std::optional<QString> LogoutGuard::warningFor(std::optional<int> pending) {
    if (!pending) {
        return QStringLiteral("Offline work could not be counted and may not have been synced yet. Do you still want "
                              "to log out?");
    }
    if (*pending <= 0) return std::nullopt;
    return QStringLiteral("You have %1 pending offline orders that haven't been synced yet. Logging out will prevent "
                          "them from syncing until you log back in. Do you still want to log out?")
        .arg(*pending);
}

}  // namespace zt_sync
