#pragma once

#include "zt_websocket/maintainers/web_socket_connection_maintainer.h"

namespace zt_websocket {

// Answers the peer's PING with a PONG, in the key style of the PING
// ("event_name" or "eventName"), while connected.
class PingPongConnectionMaintainer : public WebSocketConnectionMaintainer {
public:
    explicit PingPongConnectionMaintainer(QString pingEventName = QStringLiteral("PING"),
                                          QString pongEventName = QStringLiteral("PONG"));
    QCoro::Task<void> onMessage(bool connected, zt_core::Json object, SendObject send) override;

private:
    QString ping_;
    QString pong_;
};

}  // namespace zt_websocket
