#pragma once

#include <memory>

#include "zt_core/socket_engine/socket_lifecycle_adapter.h"

namespace zt_core {

// The online-order channel of the main websocket as the packages below the
// websocket package reach it: the websocket module registers the one channel
// adapter here, and the realtime repository looks it up by this type.
struct OnlineOrderSocket {
    std::shared_ptr<SocketLifecycleAdapter> adapter;
};

}  // namespace zt_core
