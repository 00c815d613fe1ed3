#pragma once

#include <memory>
#include <optional>

#include <QList>
#include <QMetaObject>

#include "zt_core/utils/timer.h"
#include "zt_websocket/maintainers/web_socket_connection_maintainer.h"
#include "zt_websocket/service/web_socket_service.h"

class QWebSocket;

namespace zt_websocket {

// The websocket service over QWebSocket: one channel at a time, reconnects
// after 1, 2, 4, 8, 16 and then every 30 s until a connection succeeds or a
// manual disconnect, and the connection maintainer of its configuration told
// of every open, object and close. Frames are logged by event name, size and
// ids at info; a masked body at debug only.
class ZtWebSocketServiceImpl : public WebSocketService {
    Q_OBJECT
public:
    explicit ZtWebSocketServiceImpl(DefaultWebSocketConfigs configs,
                                    std::shared_ptr<zt_core::TimerFactory> timers = zt_core::qtTimerFactory(),
                                    QObject* parent = nullptr);
    ~ZtWebSocketServiceImpl() override;

    QCoro::Task<void> connect(QueryParameters query) override;
    void disconnect() override;
    void sendMessage(const zt_core::Json& object) override;
    bool safeSendMessage(const zt_core::Json& object) override;
    zt_core::WebSocketStatus currentStatus() const override { return status_; }
    void closeForLifecyclePause() override;
    QCoro::Task<void> handleConnectionMaintenanceEvent(zt_core::Json object) override;
    std::optional<QueryParameters> rememberedQuery() const override { return query_; }

    const DefaultWebSocketConfigs& configs() const { return configs_; }
    // Reconnects scheduled since the last successful connection or manual disconnect.
    int reconnectAttempts() const { return reconnectAttempts_; }
    bool hasPendingReconnect() const { return reconnectTimer_->isActive(); }

    // The reconnect delay after `attempts` scheduled reconnects: 2^min(n, 5) s, at most 30 s.
    static std::chrono::seconds reconnectDelay(int attempts);

private:
    void updateStatus(zt_core::WebSocketStatus status);
    void closeChannelOnly(bool immediately = false);
    void cancelReconnectTimer();
    void scheduleReconnect(const QString& reason);
    QCoro::Task<void> notifyMaintainerConnected();
    QCoro::Task<void> notifyMaintainerDisconnected();
    void startMaintainerDisconnected();
    QCoro::Task<void> requestReconnectFromMaintainer(QString reason);
    void subscribe(QWebSocket* socket);
    void onFrame(const QString& text);
    void onStreamError(const QString& error);
    QCoro::Task<void> onStreamDone();
    SendObject sendFunction();
    ReconnectRequest reconnectFunction();

    DefaultWebSocketConfigs configs_;
    std::shared_ptr<zt_core::TimerFactory> timers_;
    std::unique_ptr<zt_core::Timer> reconnectTimer_;
    QWebSocket* channel_ = nullptr;
    QList<QMetaObject::Connection> subscription_;
    // Raised by every close, so an attempt whose channel was closed under it
    // (disconnect, pause) knows it is no longer current.
    quint64 channelGeneration_ = 0;
    zt_core::WebSocketStatus status_ = zt_core::WebSocketStatus::disconnected;
    std::optional<QueryParameters> query_;
    bool manualDisconnect_ = false;
    int reconnectAttempts_ = 0;
    bool maintainerReconnecting_ = false;
    // Cleared by the destructor; coroutines that resume later look at it first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zt_websocket
