/*
 * Builds the callables that teach a service locator how to make the fine-dining socket objects.
 * Calling one of these functions touches no locator: the returned callable registers a type when
 * it is run, and the object is built at a later lookup. Dependencies are resolved inside the
 * creation lambdas, so the registrations can run in any order as long as what a lookup needs is in
 * place by then. Several of those lambdas hold the locator by reference, so it must outlive them.
 */
#include "rodi/domain/socket_engine_executor/socket_engine_registrations.h"

#include <memory>

#include "rodi/domain/socket_engine_executor/factory_implementation/dedo_dodi_socket_event_handler_factory.h"
#include "rodi/domain/socket_engine_executor/listeners/dedo_dodi_socket_listener.h"
#include "rodi/domain/socket_engine_executor/models/kot_print_socket_request.h"
#include "rodi/domain/socket_engine_executor/models/outgoing_socket_requests.h"
#include "rodi/domain/socket_engine_executor/services/dedo_dodi_socket_sync_service_impl.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/order_creation/id_generator.h"
#include "zt_core/service_locator/service_locator.h"
#include "zt_core/socket_engine/dedo_dodi_socket_adapter.h"
#include "zt_data_source/repository/dedo_dodi_order_repository.h"
#include "zt_data_source/repository/socket_repositories.h"
#include "zt_data_source/repository/table_repository.h"
#include "zt_data_source/repository/web_socket_sync_repository.h"

namespace rodi {

// Sharing one instance matters because the state of a running flush lives in the object: a second
// instance would not see that flush and could send the same queued rows again. Lookups must ask
// for the interface, the type it is registered under.
SocketEngineRegistration dedoDodiSocketSyncServiceRegistration() {
    return [](zt_core::ServiceLocator& locator) {
        locator.registerLazySingleton<DedoDodiSocketSyncService>([&locator] {
            DedoDodiSocketSyncServiceImpl::Parts parts;
            // Looked up by the concrete type although the field holds the base adapter, which is
            // what ties the service to the fine-dining socket.
            parts.adapter = locator.get<zt_core::DedoDodiSocketAdapter>();
            parts.queue = locator.get<zt_data_source::DedoDodiSocketSyncRepository>();
            parts.orders = locator.get<zt_data_source::DedoDodiOrderRepository>();
            // Passed as a function so that the id is read when it is needed; a value taken here
            // would stay fixed for the life of the shared service, whatever the session does
            // later.
            parts.deviceId = [] { return zt_auth::SessionManager::instance().deviceId().value_or(QString()); };
            return std::make_shared<DedoDodiSocketSyncServiceImpl>(std::move(parts));
        });
    };
}

// Needs a Mapper that can be built without arguments.
template <typename Mapper>
SocketEngineRegistration socketRequestRegistration() {
    return [](zt_core::ServiceLocator& locator) {
        locator.registerFactory<Mapper>([] { return std::make_shared<Mapper>(); });
    };
}

namespace {

// The one place where handler dependencies are gathered, both for a handler looked up alone and
// for the set inside a processor. A new field in the parts has to be filled here to reach either.
DedoDodiHandlerParts handlerParts(zt_core::ServiceLocator& locator) {
    DedoDodiHandlerParts parts;
    parts.orders = locator.get<zt_data_source::DedoDodiOrderRepository>();
    parts.tables = locator.get<zt_data_source::TableRepository>();
    parts.queue = locator.get<zt_data_source::DedoDodiSocketSyncRepository>();
    parts.ids = locator.get<zt_core::IDGenerator>();
    parts.sync = locator.get<zt_data_source::WebSocketSyncRepository>();
    return parts;
}

}  // namespace

SocketEngineRegistration dedoDodiSocketListenerRegistration() {
    return [](zt_core::ServiceLocator& locator) {
        locator.registerLazySingleton<DedoDodiSocketListener>([&locator] {
            // The processor comes from a factory, so the listener keeps the one made here; looking
            // the processor up elsewhere gives another object.
            return std::make_shared<DedoDodiSocketListener>(locator.get<zt_core::DedoDodiSocketAdapter>(),
                                                            locator.get<DedoDodiSocketEventProcessor>());
        });
    };
}

SocketEngineRegistration socketEventMapperRegistration() {
    return [](zt_core::ServiceLocator& locator) {
        locator.registerFactory<DedoDodiSocketEventMapper>([] { return std::make_shared<DedoDodiSocketEventMapper>(); });
    };
}

SocketEngineRegistration socketEventProcessorRegistration() {
    return [](zt_core::ServiceLocator& locator) {
        locator.registerFactory<DedoDodiSocketEventProcessor>([&locator] {
            // The handlers are built from the parts alone, without the locator. Registering a
            // different handler type or factory there therefore does not change what a processor
            // runs.
            return std::make_shared<DedoDodiSocketEventProcessor>(
                DedoDodiSocketEventHandlerFactory::create(handlerParts(locator)),
                locator.get<zt_data_source::DedoDodiSocketSyncRepository>());
        });
    };
}

// Needs a Handler that can be built from DedoDodiHandlerParts. Each lookup gathers the parts
// afresh.
template <typename Handler>
SocketEngineRegistration socketEventHandlerRegistration() {
    return [](zt_core::ServiceLocator& locator) {
        locator.registerFactory<Handler>([&locator] { return std::make_shared<Handler>(handlerParts(locator)); });
    };
}

// The template bodies are visible only in this source file, so a handler type must be listed here
// before other sources can register it; leaving one out shows up as a link error, not a compile
// error.
template SocketEngineRegistration socketEventHandlerRegistration<HandleServerErrorEvent>();
template SocketEngineRegistration socketEventHandlerRegistration<HandleKotPrintEvent>();
template SocketEngineRegistration socketEventHandlerRegistration<HandleSplitOrderEvent>();
template SocketEngineRegistration socketEventHandlerRegistration<HandleUpdateOrderEvent>();
template SocketEngineRegistration socketEventHandlerRegistration<HandleTakeAwayOrderEvent>();
template SocketEngineRegistration socketEventHandlerRegistration<HandleKotPreparedEvent>();
template SocketEngineRegistration socketEventHandlerRegistration<HandleCompleteOrderEvent>();
template SocketEngineRegistration socketEventHandlerRegistration<HandleKotDeliveredEvent>();
template SocketEngineRegistration socketEventHandlerRegistration<HandleBillPrintEvent>();
template SocketEngineRegistration socketEventHandlerRegistration<HandleKotVoidEvent>();
template SocketEngineRegistration socketEventHandlerRegistration<HandleOpenTableEvent>();
template SocketEngineRegistration socketEventHandlerRegistration<HandleReOpenTableEvent>();
template SocketEngineRegistration socketEventHandlerRegistration<HandleReserveTableEvent>();
template SocketEngineRegistration socketEventHandlerRegistration<HandleMergeTableEvent>();
template SocketEngineRegistration socketEventHandlerRegistration<HandleSplitTableEvent>();
template SocketEngineRegistration socketEventHandlerRegistration<HandleChangeTableEvent>();
template SocketEngineRegistration socketEventHandlerRegistration<HandleTableDetailsEvent>();
template SocketEngineRegistration socketEventHandlerRegistration<HandleDeviceConnectionEvent>();

// The same rule holds for the payload mappers. The outgoing service holds its own mappers as
// members, so these registrations serve other lookups and do not alter what it sends.
template SocketEngineRegistration socketRequestRegistration<KotPrintSocketRequest>();
template SocketEngineRegistration socketRequestRegistration<BillPrintSocketRequest>();
template SocketEngineRegistration socketRequestRegistration<UpdateOrderSocketRequest>();
template SocketEngineRegistration socketRequestRegistration<SplitOrderSocketRequest>();
template SocketEngineRegistration socketRequestRegistration<ReserveTableSocketRequest>();
template SocketEngineRegistration socketRequestRegistration<FetchTableSocketRequest>();
template SocketEngineRegistration socketRequestRegistration<MergeTableSocketRequest>();
template SocketEngineRegistration socketRequestRegistration<SplitTableSocketRequest>();
template SocketEngineRegistration socketRequestRegistration<TransferTableSocketRequest>();
template SocketEngineRegistration socketRequestRegistration<VoidKotSocketRequest>();
template SocketEngineRegistration socketRequestRegistration<KotDeliveredSocketRequest>();
template SocketEngineRegistration socketRequestRegistration<KotPreparedSocketRequest>();
template SocketEngineRegistration socketRequestRegistration<EmptyTableSocketRequest>();
template SocketEngineRegistration socketRequestRegistration<ReOpenBillSocketRequest>();

}  // namespace rodi
