#include "zt_websocket/maintainers/ping_pong_connection_maintainer.h"

#include "zt_core/utils/dev_log.h"

namespace zt_websocket {

PingPongConnectionMaintainer::PingPongConnectionMaintainer(QString pingEventName, QString pongEventName)
    : ping_(std::move(pingEventName).toUpper()), pong_(std::move(pongEventName)) {}

QCoro::Task<void> PingPongConnectionMaintainer::onMessage(bool connected, zt_core::Json object, SendObject send) {
    if (!connected || maintainerEventName(object) != ping_) co_return;
    const char* key = object.contains("event_name") ? "event_name" : "eventName";
    zt_core::Json answer = zt_core::Json::object();
    answer[key] = pong_.toStdString();
    answer["payload"] = zt_core::Json::object();
    if (send) send(answer);
    zt_core::DevLog::write(QStringLiteral("[WebSocket] Auto PONG sent"));
}

}  // namespace zt_websocket
