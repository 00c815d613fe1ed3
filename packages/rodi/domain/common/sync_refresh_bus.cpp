/*
 * Queues refreshed to the event loop of the thread that first asked for the bus, whichever thread
 * notifies.
 */
#include "rodi/domain/common/sync_refresh_bus.h"

namespace rodi {

SyncRefreshBus& SyncRefreshBus::instance() {
    static SyncRefreshBus bus;
    return bus;
}

void SyncRefreshBus::notifyManualSyncCompleted() {
    SyncRefreshBus* bus = &instance();
    QMetaObject::invokeMethod(bus, [bus] { emit bus->refreshed(); }, Qt::QueuedConnection);
}

}  // namespace rodi

#include "moc_sync_refresh_bus.cpp"
