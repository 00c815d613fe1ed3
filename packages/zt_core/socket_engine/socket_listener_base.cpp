/*
 * Ties a listener to the socket adapter it shares: start connects first and subscribes only after
 * success, while stop unsubscribes before it disconnects. A stream error passes through the
 * onSocketError hook and then leaves by the errors signal, which a failed connect reaches
 * directly. The two connection handles and listening_ carry the subscription from start to stop
 * and the destructor.
 */
#include "zt_core/socket_engine/socket_listener_base.h"

#include "zt_core/utils/dev_log.h"

namespace zt_core {

void socketDevLog(const QString& line) { DevLog::write(line, QStringLiteral("SocketListener")); }

SocketListenerBase::SocketListenerBase(std::shared_ptr<SocketLifecycleAdapter> adapter, QObject* parent)
    : QObject(parent), adapter_(std::move(adapter)) {}

SocketListenerBase::~SocketListenerBase() {
    QObject::disconnect(messages_);
    QObject::disconnect(streamErrors_);
}

QCoro::Task<SocketResult> SocketListenerBase::start(SocketConnectionParams params) {
    QPointer<SocketListenerBase> guard(this);
    // This copy keeps the adapter alive across the await even if the listener is deleted
    // meanwhile; the guard then tells whether members may still be touched.
    auto adapter = adapter_;
    SocketResult connected = co_await adapter->safeConnect(std::move(params));
    if (!guard) co_return connected;
    if (!connected.succeeded) {
        reportError(connected);
        co_return connected;
    }
    // A repeated start must not subscribe again, or each message would be handled twice. stop
    // clears the flag, so a later start does subscribe.
    if (!listening_) {
        messages_ = connect(adapter.get(), &SocketLifecycleAdapter::messageReceived, this,
                            &SocketListenerBase::handleMessage);
        streamErrors_ = connect(adapter.get(), &SocketLifecycleAdapter::streamError, this,
                                &SocketListenerBase::handleStreamError);
        listening_ = true;
    }
    co_return SocketResult::success();
}

QCoro::Task<void> SocketListenerBase::stop() {
    QObject::disconnect(messages_);
    QObject::disconnect(streamErrors_);
    listening_ = false;
    auto adapter = adapter_;
    co_await adapter->disconnect();
}

void SocketListenerBase::handleStreamError(const QString& error) {
    const SocketResult result = SocketResult::fromError("Socket stream error: " + error);
    onSocketError(error);
    reportError(result);
}

void SocketListenerBase::onSocketError(const QString& error) { socketDevLog("Socket stream error: " + error); }

void SocketListenerBase::onUnhandledError(const SocketResult& result, const QString& raw) {
    socketDevLog("Unhandled socket listener error: " + result.errorMessage() + ", raw=" + raw);
}

void SocketListenerBase::reportError(const SocketResult& error) { emit errors(error); }

}  // namespace zt_core

#include "moc_socket_listener_base.cpp"
