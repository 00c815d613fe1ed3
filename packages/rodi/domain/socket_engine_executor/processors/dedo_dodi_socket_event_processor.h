#pragma once

#include <memory>
#include <vector>

#include "rodi/domain/socket_engine_executor/handlers/dedo_dodi_event_handlers.h"

namespace rodi {

// Hands an event to the first handler that takes it; "PONG" needs none.
class DedoDodiSocketEventProcessor {
public:
    explicit DedoDodiSocketEventProcessor(std::vector<std::shared_ptr<DedoDodiEventHandler>> handlers)
        : handlers_(std::move(handlers)) {}

    QCoro::Task<zt_core::SocketResult> process(SocketEventPtr event);

private:
    std::vector<std::shared_ptr<DedoDodiEventHandler>> handlers_;
};

}  // namespace rodi
