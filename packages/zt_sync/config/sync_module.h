#pragma once

#include <functional>
#include <memory>

#include "zt_core/service_locator/di_module.h"
#include "zt_core/utils/timer.h"

namespace zt_core {
class ConnectivitySource;
}

namespace zt_sync {

struct SyncModuleSettings {
    // Where the connection kinds come from; the platform's source when empty.
    std::function<std::shared_ptr<zt_core::ConnectivitySource>()> connectivity;
    std::shared_ptr<zt_core::TimerFactory> timers = zt_core::qtTimerFactory();
};

// Registers the outbox accessor, LogoutGuard, SyncEngine (also as the
// repositories' OutboxQueue) and a started ConnectivityWatcher, each only
// when its type is not registered yet; after the websocket module and before
// the repositories. The engine comes with the order and refund handlers
// (over the locator); the repositories never register any.
class SyncModule : public zt_core::DIModule {
public:
    explicit SyncModule(SyncModuleSettings settings = {}) : settings_(std::move(settings)) {}
    QCoro::Task<void> provide() override;

private:
    SyncModuleSettings settings_;
};

}  // namespace zt_sync
