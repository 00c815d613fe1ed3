/*
 * A local websocket server and small helpers for tests of the socket service and its adapters. A
 * test starts the server, builds configurations with its port, connects a service and then reads
 * what the server recorded. The recording happens in Qt signal handlers, so the event loop must
 * run before a connection or frame shows up here.
 */
#pragma once

#include <memory>
#include <vector>

#include <QHostAddress>
#include <QTcpServer>
#include <QWebSocket>
#include <QWebSocketServer>

#include "zt_core/socket_engine/web_socket_status.h"
#include "zt_testing/manual_timers.h"
#include "zt_testing/test_support.h"
#include "zt_websocket/service/zt_web_socket_service_impl.h"

namespace zt_websocket::testing {

// A websocket server on 127.0.0.1 inside the test: it keeps every
// connection, what each sent, and the handshake requests.
class SocketTestServer : public QObject {
public:
    // Port 0 lets the system choose a free one, which port() then tells. With a fixed port the
    // listen can fail, so such tests check the listening flag first.
    explicit SocketTestServer(quint16 port = 0)
        : server_(QStringLiteral("socket-test"), QWebSocketServer::NonSecureMode) {
        listening = server_.listen(QHostAddress::LocalHost, port);
        QObject::connect(&server_, &QWebSocketServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied.
            while (QWebSocket* socket = server_.nextPendingConnection()) {
                // Makes the socket a child of this object, so the pointers in clients stay valid
                // after a connection has closed.
                socket->setParent(this);
                clients.push_back(socket);
                requests.push_back(socket->request());
                QObject::connect(socket, &QWebSocket::textMessageReceived, this,
                                 [this](const QString& frame) { received.push_back(frame); });
            }
        });
    }

    quint16 port() const { return server_.serverPort(); }
    QWebSocket* last() const { return clients.empty() ? nullptr : clients.back(); }
    // Closed connections stay in clients, so its size counts those ever made and this the ones
    // open now.
    int openClients() const {
        int n = 0;
        for (QWebSocket* c : clients) n += c->state() == QAbstractSocket::ConnectedState ? 1 : 0;
        return n;
    }
    void close() { server_.close(); }

    bool listening = false;
    std::vector<QWebSocket*> clients;
    std::vector<QNetworkRequest> requests;
    QStringList received;

private:
    QWebSocketServer server_;
};

// A loopback port with nobody listening on it.
inline quint16 socketTestClosedPort() {
    // The system picks a free port, which is released again at once. A connect to it is refused
    // quickly, and a test can later start a server on the same number.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

inline DefaultWebSocketConfigs socketTestConfigs(quint16 port, const QString& path = QStringLiteral("/fine-dining")) {
    DefaultWebSocketConfigs configs;
    configs.scheme = QStringLiteral("ws");
    configs.host = QStringLiteral("127.0.0.1");
    configs.port = port;
    configs.path = path;
    return configs;
}

// The statuses a service publishes, in order.
struct StatusLog {
    // Records from here on: a status the service already has is not added.
    explicit StatusLog(WebSocketService& service) {
        QObject::connect(&service, &WebSocketService::statusChanged,
                         [this](zt_core::WebSocketStatus s) { seen.push_back(s); });
    }
    std::vector<zt_core::WebSocketStatus> seen;
};

// Runs the event loop until the status is reached; false when the limit passes first.
inline bool socketTestStatusIs(const WebSocketService& service, zt_core::WebSocketStatus status, int limitMs = 5000) {
    return zt_testing::spinUntil([&] { return service.currentStatus() == status; }, limitMs);
}

}  // namespace zt_websocket::testing
