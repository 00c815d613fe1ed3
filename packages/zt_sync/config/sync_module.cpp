#include "zt_sync/config/sync_module.h"

#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/services/connectivity_source.h"
#include "zt_data_source/implementation/handlers/order_sync_handlers.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_sync/outbox/connectivity_watcher.h"
#include "zt_sync/outbox/logout_guard.h"
#include "zt_sync/outbox/sync_engine.h"

namespace zt_sync {

using zt_core::CoreDependencyInjection;
using zt_database::SyncOutboxDao;

QCoro::Task<void> SyncModule::provide() {
    CoreDependencyInjection::registerLazySingletonIfAbsent<SyncOutboxDao>(
        [] { return SyncOutboxDao::forDatabase(zt_database::DbHelper::instance().db()); });
    CoreDependencyInjection::registerLazySingletonIfAbsent<LogoutGuard>(
        [] { return std::make_shared<LogoutGuard>(CoreDependencyInjection::inject<SyncOutboxDao>()); });
    const auto timers = settings_.timers ? settings_.timers : zt_core::qtTimerFactory();
    CoreDependencyInjection::registerLazySingletonIfAbsent<SyncEngine>([timers] {
        auto engine = std::make_shared<SyncEngine>(CoreDependencyInjection::inject<SyncOutboxDao>(),
                                                   zt_database::systemDaoClock(), timers);
        // The handlers belong to the engine of this service set: a switch that
        // rebuilds the services gets an engine that sends again. They look up
        // the client, the order table and the preferences at each task, so a
        // new sign-in, store, shift or token reaches the next upload. Their
        // registration arms the engine for the tasks an earlier run left.
        zt_data_source::registerOrderSyncHandlers(*engine, zt_data_source::OrderSyncSources::fromLocator());
        return engine;
    });
    CoreDependencyInjection::registerLazySingletonIfAbsent<zt_data_source::OutboxQueue>(
        [] { return CoreDependencyInjection::inject<SyncEngine>(); });
    if (!CoreDependencyInjection::isRegistered<ConnectivityWatcher>()) {
        const auto engine = CoreDependencyInjection::inject<SyncEngine>();
        auto source = settings_.connectivity ? settings_.connectivity() : zt_core::makeConnectivitySource();
        auto watcher = std::make_shared<ConnectivityWatcher>(engine, std::move(source));
        CoreDependencyInjection::registerSingleton<ConnectivityWatcher>(watcher);
        auto starting = watcher->start();
        zt_logging::runGuarded(std::move(starting), QStringLiteral("SyncEngine"));
    }
    co_return;
}

}  // namespace zt_sync
