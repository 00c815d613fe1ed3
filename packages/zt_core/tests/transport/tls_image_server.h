/*
 * Serves fixed replies over TLS on the loopback interface and builds the client configuration that
 * trusts them. A test fills the routes, asks for a URL and fetches it; the replies are sent from
 * Qt signals, so an event loop must run while the test waits. Client and server share one
 * certificate, which the server presents and the client adds to its authorities.
 */
#pragma once

#include <map>
#include <memory>

#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>

#include "loopback_tls.h"

namespace zt_testing {

// A small https server on 127.0.0.1 that answers each path with a fixed reply.
class TlsImageServer {
public:
    struct Reply {
        int status = 200;
        QByteArray body;
    };
    std::map<QByteArray, Reply> routes;
    // Counts every complete request header, those answered with 404 included.
    int requests = 0;

    TlsImageServer() {
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificate(QSslCertificate(QByteArray(kLoopbackCertificate)));
        conf.setPrivateKey(QSslKey(QByteArray(kLoopbackPrivateKey), QSsl::Rsa));
        server_.setSslConfiguration(conf);
        QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, [this] {
            while (server_.hasPendingConnections()) serve(static_cast<QSslSocket*>(server_.nextPendingConnection()));
        });
        // Port 0 lets the system pick a free port, which url() reads back afterwards.
        server_.listen(QHostAddress::LocalHost, 0);
    }
    QString url(const QString& path) const { return "https://127.0.0.1:" + QString::number(server_.serverPort()) + path; }

private:
    void serve(QSslSocket* socket) {
        // A request can arrive in several pieces, so the buffer is shared by successive readyRead
        // calls and freed with the socket's connection.
        auto received = std::make_shared<QByteArray>();
        QObject::connect(socket, &QIODevice::readyRead, socket, [this, socket, received] {
            received->append(socket->readAll());
            if (!received->contains("\r\n\r\n")) return;
            ++requests;
            // "GET /a.png HTTP/1.1" split at spaces gives "/a.png" as item 1.
            const QByteArray path = received->split(' ').value(1);
            const auto it = routes.find(path);
            const Reply reply = it != routes.end() ? it->second : Reply{404, "not found"};
            socket->write("HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\nContent-Length: " +
                          QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body);
            // Pending bytes are still written before the socket closes.
            socket->disconnectFromHost();
        });
        QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    }
    QSslServer server_;
};

// The client side's trust of that server: the default authorities and the
// loopback test authority.
inline QSslConfiguration loopbackTlsTrust() {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificate(QSslCertificate(QByteArray(kLoopbackCertificate)));
    return tls;
}

}  // namespace zt_testing
