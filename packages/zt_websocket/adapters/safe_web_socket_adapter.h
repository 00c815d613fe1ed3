#pragma once

#include <memory>

#include "zt_core/socket_engine/socket_lifecycle_adapter.h"
#include "zt_websocket/service/web_socket_service.h"

namespace zt_websocket {

// The websocket service with results instead of exceptions. The endpoint is
// the service's own: of the connection parameters only the query counts.
class SafeWebSocketAdapterImpl : public zt_core::SocketLifecycleAdapter {
    Q_OBJECT
public:
    explicit SafeWebSocketAdapterImpl(std::shared_ptr<WebSocketService> service, QObject* parent = nullptr);

    // Success once an attempt was made and ended, or at once when already
    // connected (the query is then not applied); whether the connection is
    // open is told by isConnected and the status signal.
    QCoro::Task<zt_core::SocketResult> safeConnect(zt_core::SocketConnectionParams params) override;
    QCoro::Task<zt_core::SocketResult> safeConnect(QueryParameters query);
    // The text must hold one JSON object.
    QCoro::Task<zt_core::SocketResult> safeSend(QString message) override;
    QCoro::Task<zt_core::SocketResult> safeSend(zt_core::Json object);
    QCoro::Task<void> disconnect() override;
    bool isConnected() const override;

    const std::shared_ptr<WebSocketService>& service() const { return service_; }

private:
    std::shared_ptr<WebSocketService> service_;
};

}  // namespace zt_websocket
