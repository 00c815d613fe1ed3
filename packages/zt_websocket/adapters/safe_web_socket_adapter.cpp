#include "zt_websocket/adapters/safe_web_socket_adapter.h"

#include "zt_core/json/json_parse.h"
#include "zt_core/utils/dev_log.h"

namespace zt_websocket {

using zt_core::SocketResult;

namespace {

void adapterDevLog(const QString& line) { zt_core::DevLog::write(line, QStringLiteral("WebSocket")); }

}  // namespace

SafeWebSocketAdapterImpl::SafeWebSocketAdapterImpl(std::shared_ptr<WebSocketService> service, QObject* parent)
    : SocketLifecycleAdapter(parent), service_(std::move(service)) {
    QObject::connect(service_.get(), &WebSocketService::messageReceived, this, &SocketLifecycleAdapter::messageReceived);
    QObject::connect(service_.get(), &WebSocketService::messageError, this, &SocketLifecycleAdapter::streamError);
    QObject::connect(service_.get(), &WebSocketService::statusChanged, this, &SocketLifecycleAdapter::statusChanged);
}

QCoro::Task<SocketResult> SafeWebSocketAdapterImpl::safeConnect(zt_core::SocketConnectionParams params) {
    return safeConnect(std::move(params.query));
}

QCoro::Task<SocketResult> SafeWebSocketAdapterImpl::safeConnect(QueryParameters query) {
    const auto service = service_;
    QString failure;
    try {
        if (service->currentStatus() != zt_core::WebSocketStatus::connected) {
            auto connecting = service->connect(std::move(query));
            co_await std::move(connecting);
        }
        co_return SocketResult::success();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    adapterDevLog(QStringLiteral("safeConnect failed: ") + failure);
    co_return SocketResult::fromError(QStringLiteral("WebSocket connect failed: ") + failure);
}

QCoro::Task<SocketResult> SafeWebSocketAdapterImpl::safeSend(QString message) {
    const zt_core::Json object = zt_core::parseJsonText(message.toStdString());
    if (!object.is_object()) {
        co_return SocketResult::fromError(QStringLiteral("WebSocket send failed: Expected websocket message as object map"));
    }
    auto sending = safeSend(object);
    co_return co_await std::move(sending);
}

QCoro::Task<SocketResult> SafeWebSocketAdapterImpl::safeSend(zt_core::Json object) {
    const auto service = service_;
    if (service->currentStatus() != zt_core::WebSocketStatus::connected) {
        co_return SocketResult::fromError(kNotConnectedMessage);
    }
    try {
        service->sendMessage(object);
        co_return SocketResult::success();
    } catch (const std::exception& e) {
        const QString failure = QString::fromUtf8(e.what());
        adapterDevLog(QStringLiteral("safeSend failed: ") + failure);
        co_return SocketResult::fromError(QStringLiteral("WebSocket send failed: ") + failure);
    }
}

QCoro::Task<void> SafeWebSocketAdapterImpl::disconnect() {
    service_->disconnect();
    co_return;
}

bool SafeWebSocketAdapterImpl::isConnected() const {
    return service_->currentStatus() == zt_core::WebSocketStatus::connected;
}

}  // namespace zt_websocket

#include "moc_safe_web_socket_adapter.cpp"
