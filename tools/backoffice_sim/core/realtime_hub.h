#pragma once

#include <functional>
#include <vector>

#include <QObject>
#include <QString>

class QWebSocket;
class QWebSocketServer;

namespace backoffice_sim {

// The websocket channels "/ws" (realtime) and "/fine-dining" on one port. A
// terminal names itself in the query ("deviceID", "chainID", "storeID"); a
// frame goes to the other terminals of the same channel, chain and store,
// never back to the sender. A PING is answered, not relayed. The realtime
// channel is the back office's own: its handshake must carry a live access
// token as "Authorization: Bearer <token>", or the socket is closed at once.
// One accepted or refused websocket handshake as a test reads it: the
// channel, the query of the address, and whether a bearer token came on the
// request (never the token itself).
struct SocketHandshake {
    QString channel;
    QString query;
    bool bearer = false;
};

class RealtimeHub : public QObject {
    Q_OBJECT

public:
    explicit RealtimeHub(QObject* parent = nullptr);
    ~RealtimeHub() override;

    bool listen(quint16 port, QString* error);
    quint16 port() const;
    void setLog(std::function<void(const QString&)> log) { log_ = std::move(log); }
    // Whether a token is live; without one set, every realtime handshake is refused.
    void setTokenCheck(std::function<bool(const QString&)> check) { tokenCheck_ = std::move(check); }

    const std::vector<SocketHandshake>& handshakes() const { return handshakes_; }

    // Sends a frame of the back office's own to every terminal of the channel,
    // chain and store; answers how many it reached.
    int sendToStore(const QString& channel, const QString& chainId, const QString& storeId, const QString& frame);

    // The PONG for a received frame, or empty when the frame is no PING.
    static QString pongFor(const QString& frame);

private:
    struct Terminal {
        QWebSocket* socket;
        QString channel;
        QString deviceId;
        QString chainId;
        QString storeId;
    };

    void accept();
    bool bearerAccepted(const QByteArray& authorization) const;
    void relay(QWebSocket* sender, const QString& frame);
    void forget(QWebSocket* socket);

    QWebSocketServer* server_;
    std::vector<Terminal> terminals_;
    std::vector<SocketHandshake> handshakes_;
    std::function<void(const QString&)> log_;
    std::function<bool(const QString&)> tokenCheck_;
};

}  // namespace backoffice_sim
