#include "zt_websocket/adapters/lifecycle_web_socket_adapter.h"

#include <QStringList>

#include "zt_core/utils/dev_log.h"
#include "zt_logging/engine/guarded_zone.h"

namespace zt_websocket {

using zt_core::SocketResult;

namespace {

void lifecycleDevLog(const QString& line) { zt_core::DevLog::write(line); }

QString queryText(const std::optional<QueryParameters>& query) {
    if (!query) return QStringLiteral("null");
    QStringList parts;
    for (auto it = query->cbegin(); it != query->cend(); ++it) parts << it.key() + QStringLiteral(": ") + it.value();
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

}  // namespace

LifecycleWebSocketAdapter::LifecycleWebSocketAdapter(std::shared_ptr<WebSocketService> service,
                                                     ResumePredicate canReconnectOnResume, AppLifecycle& lifecycle,
                                                     QObject* parent)
    : SocketLifecycleAdapter(parent), safe_(std::move(service)), canReconnectOnResume_(std::move(canReconnectOnResume)) {
    if (!canReconnectOnResume_) canReconnectOnResume_ = [] { return true; };
    QObject::connect(&safe_, &SocketLifecycleAdapter::messageReceived, this, &SocketLifecycleAdapter::messageReceived);
    QObject::connect(&safe_, &SocketLifecycleAdapter::streamError, this, &SocketLifecycleAdapter::streamError);
    QObject::connect(&safe_, &SocketLifecycleAdapter::statusChanged, this, &SocketLifecycleAdapter::statusChanged);
    QObject::connect(&lifecycle, &AppLifecycle::stateChanged, this, &LifecycleWebSocketAdapter::onLifecycle);
}

QCoro::Task<SocketResult> LifecycleWebSocketAdapter::safeConnect(zt_core::SocketConnectionParams params) {
    return safeConnect(std::move(params.query));
}

QCoro::Task<SocketResult> LifecycleWebSocketAdapter::safeConnect(QueryParameters query) {
    query_ = query;
    return safe_.safeConnect(std::move(query));
}

QCoro::Task<SocketResult> LifecycleWebSocketAdapter::safeSend(QString message) { return safe_.safeSend(std::move(message)); }

QCoro::Task<SocketResult> LifecycleWebSocketAdapter::safeSend(zt_core::Json object) {
    return safe_.safeSend(std::move(object));
}

QCoro::Task<void> LifecycleWebSocketAdapter::disconnect() { return safe_.disconnect(); }

bool LifecycleWebSocketAdapter::isConnected() const { return safe_.isConnected(); }

void LifecycleWebSocketAdapter::onLifecycle(AppLifecycleState state) {
    lifecycleDevLog(QStringLiteral("[WebSocket] App lifecycle state changed: ") + queryText(query_));
    if (state == AppLifecycleState::resumed) {
        lifecycleDevLog(QStringLiteral("[WebSocket] App resumed"));
        if (query_ && canReconnectOnResume_()) {
            auto reconnecting = safe_.safeConnect(*query_);
            zt_logging::runGuarded(std::move(reconnecting), QStringLiteral("Socket"));
        }
    } else if (state == AppLifecycleState::paused) {
        lifecycleDevLog(QStringLiteral("[WebSocket] App paused"));
        safe_.service()->closeForLifecyclePause();
    }
}

}  // namespace zt_websocket

#include "moc_lifecycle_web_socket_adapter.cpp"
