/*
 * Turns the several ways an opening handshake can end into one stored result and one signal. Each
 * socket signal and the timer lead to finish(), where the first caller wins and the rest are
 * ignored. Create it before opening the socket, so no early result is missed.
 */
#include "zt_websocket/service/web_socket_handshake.h"

#include <QWebSocket>

namespace zt_websocket {

WebSocketHandshake::WebSocketHandshake(QWebSocket* socket, std::chrono::milliseconds timeout,
                                       zt_core::TimerFactory& timers)
    : timeout_(timers.create()) {
    connections_ << QObject::connect(socket, &QWebSocket::connected, this, [this] { finish(true, {}); });
    connections_ << QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                                     [this, socket](QAbstractSocket::SocketError) { finish(false, socket->errorString()); });
    connections_ << QObject::connect(socket, &QWebSocket::disconnected, this, [this, socket] {
        finish(false, socket->errorString().isEmpty() ? QStringLiteral("The connection closed during the handshake")
                                                      : socket->errorString());
    });
    connections_ << QObject::connect(socket, &QObject::destroyed, this,
                                     [this] { finish(false, QStringLiteral("The connection was closed")); });
    // Covers a peer that accepts the connection but stays silent, where no socket signal would
    // come.
    timeout_->start(timeout, [this, timeout] {
        finish(false, QStringLiteral("The handshake took longer than %1 ms").arg(timeout.count()));
    });
}

WebSocketHandshake::~WebSocketHandshake() {
    for (const auto& c : connections_) QObject::disconnect(c);
}

void WebSocketHandshake::finish(bool succeeded, const QString& error) {
    if (finished_) return;
    finished_ = true;
    succeeded_ = succeeded;
    error_ = error;
    // The result is stored and the sources are cut off before the signal, so a waiter that resumes
    // inside it reads final values and may delete the socket without a second report.
    timeout_->stop();
    for (const auto& c : connections_) QObject::disconnect(c);
    connections_.clear();
    emit finished();
}

}  // namespace zt_websocket

#include "moc_web_socket_handshake.cpp"
