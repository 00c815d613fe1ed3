#pragma once

#include <qcoro/qcorotask.h>

#include "zt_core/socket_engine/socket_base_response.h"
#include "zt_core/socket_engine/socket_event_executor.h"

namespace zt_core {

// The handler of one event type.
template <typename E>
class SocketEventHandler {
public:
    virtual ~SocketEventHandler() = default;
    virtual QCoro::Task<SocketResult> handle(E event) = 0;

protected:
    SocketEventExecutor executor_;
};

}  // namespace zt_core
