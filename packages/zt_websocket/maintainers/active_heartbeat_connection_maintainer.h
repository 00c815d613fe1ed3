#pragma once

#include <chrono>
#include <memory>

#include "zt_core/utils/timer.h"
#include "zt_websocket/maintainers/web_socket_connection_maintainer.h"

namespace zt_websocket {

// Sends a heartbeat object every interval while the connection is open; the
// first one goes one interval after the connection opened. A send that fails
// is skipped: the next tick tries again.
class ActiveHeartbeatConnectionMaintainer : public WebSocketConnectionMaintainer {
public:
    ActiveHeartbeatConnectionMaintainer(std::chrono::milliseconds interval = std::chrono::seconds(9),
                                        QString eventName = QStringLiteral("PING"),
                                        zt_core::Json payload = zt_core::Json::object(),
                                        std::shared_ptr<zt_core::TimerFactory> timers = zt_core::qtTimerFactory());

    QCoro::Task<void> onConnected(bool connected, ReconnectRequest request, SendObject send) override;
    QCoro::Task<void> onDisconnected() override;

private:
    std::chrono::milliseconds interval_;
    zt_core::Json heartbeat_;
    std::unique_ptr<zt_core::Timer> timer_;
};

}  // namespace zt_websocket
