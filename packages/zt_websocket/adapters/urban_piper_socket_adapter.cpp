#include "zt_websocket/adapters/urban_piper_socket_adapter.h"

namespace zt_websocket {

UrbanPiperSocketAdapter::UrbanPiperSocketAdapter(std::shared_ptr<LifecycleWebSocketAdapter> lifecycle, QObject* parent)
    : SocketLifecycleAdapter(parent), lifecycle_(std::move(lifecycle)) {
    QObject::connect(lifecycle_.get(), &SocketLifecycleAdapter::messageReceived, this,
                     &SocketLifecycleAdapter::messageReceived);
    QObject::connect(lifecycle_.get(), &SocketLifecycleAdapter::streamError, this, &SocketLifecycleAdapter::streamError);
    QObject::connect(lifecycle_.get(), &SocketLifecycleAdapter::statusChanged, this,
                     &SocketLifecycleAdapter::statusChanged);
}

QCoro::Task<zt_core::SocketResult> UrbanPiperSocketAdapter::safeConnect(zt_core::SocketConnectionParams params) {
    return safeConnect(std::move(params.query));
}

QCoro::Task<zt_core::SocketResult> UrbanPiperSocketAdapter::safeConnect(QueryParameters query) {
    return lifecycle_->safeConnect(std::move(query));
}

QCoro::Task<zt_core::SocketResult> UrbanPiperSocketAdapter::safeSend(QString message) {
    return lifecycle_->safeSend(std::move(message));
}

QCoro::Task<void> UrbanPiperSocketAdapter::disconnect() { return lifecycle_->disconnect(); }

bool UrbanPiperSocketAdapter::isConnected() const { return lifecycle_->isConnected(); }

}  // namespace zt_websocket

#include "moc_urban_piper_socket_adapter.cpp"
