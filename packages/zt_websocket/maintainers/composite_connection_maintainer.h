#pragma once

#include <memory>
#include <vector>

#include "zt_websocket/maintainers/web_socket_connection_maintainer.h"

namespace zt_websocket {

// Hands each event to every maintainer of its list in list order, each one
// awaited before the next.
class CompositeConnectionMaintainer : public WebSocketConnectionMaintainer {
public:
    explicit CompositeConnectionMaintainer(std::vector<std::shared_ptr<WebSocketConnectionMaintainer>> maintainers);

    QCoro::Task<void> onConnected(bool connected, ReconnectRequest request, SendObject send) override;
    QCoro::Task<void> onMessage(bool connected, zt_core::Json object, SendObject send) override;
    QCoro::Task<void> onDisconnected() override;

    const std::vector<std::shared_ptr<WebSocketConnectionMaintainer>>& maintainers() const { return maintainers_; }

private:
    std::vector<std::shared_ptr<WebSocketConnectionMaintainer>> maintainers_;
};

}  // namespace zt_websocket
