/*
 * Creates the complete list of socket event handlers, all built from the same parts. The list is
 * only assembled here; choosing the handler for an event is left to the caller.
 */
#include "rodi/domain/socket_engine_executor/factory_implementation/dedo_dodi_socket_event_handler_factory.h"

namespace rodi {

// Each call makes a fresh set of handlers. A handler for a further event class has to be added to
// this list, or the processor is never offered it. The position matters only if two handlers would
// accept the same event.
std::vector<std::shared_ptr<DedoDodiEventHandler>> DedoDodiSocketEventHandlerFactory::create(
    const DedoDodiHandlerParts& parts) {
    // The order in which they are asked; each takes one event class.
    return {
        std::make_shared<HandleDeviceConnectionEvent>(parts),
        std::make_shared<HandleKotPrintEvent>(parts),
        std::make_shared<HandleKotPreparedEvent>(parts),
        std::make_shared<HandleCompleteOrderEvent>(parts),
        std::make_shared<HandleKotDeliveredEvent>(parts),
        std::make_shared<HandleTakeAwayOrderEvent>(parts),
        std::make_shared<HandleKotVoidEvent>(parts),
        std::make_shared<HandleBillPrintEvent>(parts),
        std::make_shared<HandleUpdateOrderEvent>(parts),
        std::make_shared<HandleReserveTableEvent>(parts),
        std::make_shared<HandleTableDetailsEvent>(parts),
        std::make_shared<HandleMergeTableEvent>(parts),
        std::make_shared<HandleSplitTableEvent>(parts),
        std::make_shared<HandleSplitOrderEvent>(parts),
        std::make_shared<HandleChangeTableEvent>(parts),
        std::make_shared<HandleOpenTableEvent>(parts),
        std::make_shared<HandleReOpenTableEvent>(parts),
        std::make_shared<HandleServerErrorEvent>(parts),
        std::make_shared<HandleSyncIntegrationEvent>(parts),
    };
}

}  // namespace rodi
