#include "zt_websocket/maintainers/active_heartbeat_connection_maintainer.h"

#include "zt_core/utils/dev_log.h"

namespace zt_websocket {

ActiveHeartbeatConnectionMaintainer::ActiveHeartbeatConnectionMaintainer(
    std::chrono::milliseconds interval, QString eventName, zt_core::Json payload,
    std::shared_ptr<zt_core::TimerFactory> timers)
    : interval_(interval), timer_(timers->create()) {
    heartbeat_ = zt_core::Json::object();
    heartbeat_["eventName"] = eventName.toStdString();
    heartbeat_["payload"] = std::move(payload);
}

QCoro::Task<void> ActiveHeartbeatConnectionMaintainer::onConnected(bool connected, ReconnectRequest, SendObject send) {
    if (!connected) co_return;
    timer_->start(
        interval_,
        [heartbeat = heartbeat_, send = std::move(send)] {
            if (!send || !send(heartbeat)) {
                zt_core::DevLog::write(QStringLiteral("[WebSocket] Heartbeat send skipped/failed"));
            }
        },
        true);
}

QCoro::Task<void> ActiveHeartbeatConnectionMaintainer::onDisconnected() {
    timer_->stop();
    co_return;
}

}  // namespace zt_websocket
