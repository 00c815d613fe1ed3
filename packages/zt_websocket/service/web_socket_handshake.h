#pragma once

#include <chrono>
#include <memory>

#include <QObject>
#include <QString>

#include "zt_core/utils/timer.h"

class QWebSocket;

namespace zt_websocket {

// Watches one opening handshake: finished once, when the socket connects,
// fails, closes, goes away or the time-out passes.
class WebSocketHandshake : public QObject {
    Q_OBJECT
public:
    WebSocketHandshake(QWebSocket* socket, std::chrono::milliseconds timeout, zt_core::TimerFactory& timers);
    ~WebSocketHandshake() override;

    bool isFinished() const { return finished_; }
    bool succeeded() const { return succeeded_; }
    QString error() const { return error_; }

signals:
    void finished();

private:
    void finish(bool succeeded, const QString& error);

    std::unique_ptr<zt_core::Timer> timeout_;
    QList<QMetaObject::Connection> connections_;
    bool finished_ = false;
    bool succeeded_ = false;
    QString error_;
};

}  // namespace zt_websocket
