#pragma once

// How the application's use-case list registers the fine-dining socket
// machinery: the outgoing service as one shared instance, the payload
// mappers as factories.

#include <functional>

namespace zt_core {
class ServiceLocator;
}

namespace rodi {

using SocketEngineRegistration = std::function<void(zt_core::ServiceLocator&)>;

// Over the fine-dining adapter, the queue and the order repository; the
// session's device id names the table fetches.
SocketEngineRegistration dedoDodiSocketSyncServiceRegistration();

// A stateless payload mapper, new at each lookup.
template <typename Mapper>
SocketEngineRegistration socketRequestRegistration();

// The incoming side: the listener as one shared instance over the
// fine-dining adapter and a processor of its own; the mapper, the processor
// and each handler as factories over the repositories.
SocketEngineRegistration dedoDodiSocketListenerRegistration();
SocketEngineRegistration socketEventMapperRegistration();
SocketEngineRegistration socketEventProcessorRegistration();
template <typename Handler>
SocketEngineRegistration socketEventHandlerRegistration();

}  // namespace rodi
