#pragma once

#include <memory>
#include <vector>

#include "rodi/domain/socket_engine_executor/handlers/dedo_dodi_event_handlers.h"

namespace rodi {

// The handlers in the order the processor asks them.
struct DedoDodiSocketEventHandlerFactory {
    static std::vector<std::shared_ptr<DedoDodiEventHandler>> create(const DedoDodiHandlerParts& parts);
};

}  // namespace rodi
