#pragma once

#include <memory>

#include "zt_websocket/adapters/lifecycle_web_socket_adapter.h"

namespace zt_websocket {

// The online-order channel on the main websocket: connected with "deviceID",
// "chainID" and "storeID", read for the order notifications, reconnected by
// disconnect and safeConnect. Everything passes to its lifecycle adapter.
class UrbanPiperSocketAdapter : public zt_core::SocketLifecycleAdapter {
    Q_OBJECT
public:
    explicit UrbanPiperSocketAdapter(std::shared_ptr<LifecycleWebSocketAdapter> lifecycle, QObject* parent = nullptr);

    QCoro::Task<zt_core::SocketResult> safeConnect(zt_core::SocketConnectionParams params) override;
    QCoro::Task<zt_core::SocketResult> safeConnect(QueryParameters query);
    QCoro::Task<zt_core::SocketResult> safeSend(QString message) override;
    QCoro::Task<void> disconnect() override;
    bool isConnected() const override;

    const std::shared_ptr<LifecycleWebSocketAdapter>& lifecycle() const { return lifecycle_; }

private:
    std::shared_ptr<LifecycleWebSocketAdapter> lifecycle_;
};

}  // namespace zt_websocket
