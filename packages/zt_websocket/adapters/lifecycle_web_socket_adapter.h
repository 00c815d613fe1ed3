#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "zt_websocket/adapters/safe_web_socket_adapter.h"
#include "zt_websocket/lifecycle/app_lifecycle.h"

namespace zt_websocket {

// A socket adapter that closes its connection when the application pauses and
// reopens it, with the query of its last safeConnect, when it resumes and the
// resume predicate allows. The adapter the rest of the system holds.
class LifecycleWebSocketAdapter : public zt_core::SocketLifecycleAdapter {
    Q_OBJECT
public:
    using ResumePredicate = std::function<bool()>;

    explicit LifecycleWebSocketAdapter(std::shared_ptr<WebSocketService> service, ResumePredicate canReconnectOnResume = {},
                                       AppLifecycle& lifecycle = AppLifecycle::instance(), QObject* parent = nullptr);

    QCoro::Task<zt_core::SocketResult> safeConnect(zt_core::SocketConnectionParams params) override;
    QCoro::Task<zt_core::SocketResult> safeConnect(QueryParameters query);
    QCoro::Task<zt_core::SocketResult> safeSend(QString message) override;
    QCoro::Task<zt_core::SocketResult> safeSend(zt_core::Json object);
    // Kept: the remembered query, so a resume reconnects.
    QCoro::Task<void> disconnect() override;
    bool isConnected() const override;

    const std::shared_ptr<WebSocketService>& service() const { return safe_.service(); }
    std::optional<QueryParameters> rememberedQuery() const { return query_; }

private:
    void onLifecycle(AppLifecycleState state);

    SafeWebSocketAdapterImpl safe_;
    ResumePredicate canReconnectOnResume_;
    std::optional<QueryParameters> query_;
};

// The adapter the websocket module registers over the main websocket.
using CoreWebSocketAdapter = zt_core::SocketLifecycleAdapter;

}  // namespace zt_websocket
