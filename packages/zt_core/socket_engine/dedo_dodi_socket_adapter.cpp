/*
 * Wraps another lifecycle adapter: calls go down to it, and its signals come back up as this
 * object's own. Only sending adds something, a wait before the message is passed on.
 */
#include "zt_core/socket_engine/dedo_dodi_socket_adapter.h"

namespace zt_core {

DedoDodiSocketAdapter::DedoDodiSocketAdapter(SocketAdapterFactory& factory, std::shared_ptr<DelayTimer> delay)
    : DedoDodiSocketAdapter(factory.dedoDodi(), std::move(delay)) {}

DedoDodiSocketAdapter::DedoDodiSocketAdapter(std::shared_ptr<SocketLifecycleAdapter> lifecycle,
                                             std::shared_ptr<DelayTimer> delay)
    : lifecycle_(std::move(lifecycle)), delay_(std::move(delay)) {
    // Signal-to-signal connections, so listeners need to know only this wrapper. Qt drops them
    // when either object is destroyed.
    connect(lifecycle_.get(), &SocketLifecycleAdapter::messageReceived, this, &SocketLifecycleAdapter::messageReceived);
    connect(lifecycle_.get(), &SocketLifecycleAdapter::statusChanged, this, &SocketLifecycleAdapter::statusChanged);
    connect(lifecycle_.get(), &SocketLifecycleAdapter::streamError, this, &SocketLifecycleAdapter::streamError);
}

QCoro::Task<SocketResult> DedoDodiSocketAdapter::safeConnect(SocketConnectionParams params) {
    // The local copy lives in the coroutine frame and keeps the wrapped adapter alive until the
    // connect has finished, even if this object is destroyed meanwhile.
    auto lifecycle = lifecycle_;
    co_return co_await lifecycle->safeConnect(std::move(params));
}

QCoro::Task<SocketResult> DedoDodiSocketAdapter::safeSend(QString message) {
    // Held by value: the adapter may go away during the wait.
    auto lifecycle = lifecycle_;
    auto delay = delay_;
    // Each call runs its own wait: with the real timer, sends made at 0 and 200 ms go on after
    // about 1000 and 1200 ms.
    co_await delay->wait(kSendDelay);
    co_return co_await lifecycle->safeSend(std::move(message));
}

QCoro::Task<void> DedoDodiSocketAdapter::disconnect() {
    auto lifecycle = lifecycle_;
    co_await lifecycle->disconnect();
}

bool DedoDodiSocketAdapter::isConnected() const { return lifecycle_->isConnected(); }

}  // namespace zt_core

#include "moc_dedo_dodi_socket_adapter.cpp"
