/*
 * Holds the one shared bus, created when instance() is first called.
 */
#include "rodi/domain/common/online_order_socket_bus.h"

namespace rodi {

OnlineOrderSocketBus& OnlineOrderSocketBus::instance() {
    static OnlineOrderSocketBus bus;
    return bus;
}

}  // namespace rodi

#include "moc_online_order_socket_bus.cpp"
