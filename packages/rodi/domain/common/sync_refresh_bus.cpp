#include "rodi/domain/common/sync_refresh_bus.h"

namespace rodi {

SyncRefreshBus& SyncRefreshBus::instance() {
    static SyncRefreshBus bus;
    return bus;
}

}  // namespace rodi

#include "moc_sync_refresh_bus.cpp"
