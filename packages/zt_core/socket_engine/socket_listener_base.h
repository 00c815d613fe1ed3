#pragma once

#include <memory>

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include "zt_core/socket_engine/socket_base_response.h"
#include "zt_core/socket_engine/socket_lifecycle_adapter.h"

namespace zt_core {

// The untyped half of a socket listener (Qt cannot template a Q_OBJECT):
// the subscription to the adapter and the stream of error results.
class SocketListenerBase : public QObject {
    Q_OBJECT
public:
    explicit SocketListenerBase(std::shared_ptr<SocketLifecycleAdapter> adapter, QObject* parent = nullptr);
    ~SocketListenerBase() override;

    // Connects and, the first time, subscribes to the adapter's messages.
    QCoro::Task<SocketResult> start(SocketConnectionParams params);
    // Drops the subscription and disconnects.
    QCoro::Task<void> stop();
    bool isConnected() const { return adapter_->isConnected(); }
    bool isListening() const { return listening_; }
    // The adapter's status signals are the listener's status stream.
    SocketLifecycleAdapter* status() const { return adapter_.get(); }

signals:
    // The errors stream: every failure of a connect, a mapping, a processing
    // step or the message stream.
    void errors(const zt_core::SocketResult& error);

protected:
    virtual void handleMessage(const QString& raw) = 0;
    virtual void onSocketError(const QString& error);
    virtual void onUnhandledError(const SocketResult& result, const QString& raw);
    void reportError(const SocketResult& error);

    std::shared_ptr<SocketLifecycleAdapter> adapter_;

private:
    void handleStreamError(const QString& error);

    bool listening_ = false;
    QMetaObject::Connection messages_;
    QMetaObject::Connection streamErrors_;
};

void socketDevLog(const QString& line);

}  // namespace zt_core
