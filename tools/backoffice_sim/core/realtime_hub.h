#pragma once

#include <functional>
#include <map>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>

#include "tools/backoffice_sim/core/dining_ledger.h"

class QWebSocket;
class QWebSocketServer;

namespace backoffice_sim {

// The websocket channels "/ws" (realtime) and "/fine-dining" on one port. A
// terminal names itself in the query ("deviceID", "chainID", "storeID"); a
// frame goes to the other terminals of the same channel, chain and store.
// A PING is answered, not relayed. Both channels are the back office's own:
// a handshake must carry a live access token as "Authorization: Bearer
// <token>", or the socket is closed at once (1008); on "/fine-dining" the
// token must also speak for the chain and store the query names. There a
// frame also comes back to its sender, in the form the receivers get
// (dining_frames.h), and a frame without event name or key is answered
// with "SERVER_ERROR" and goes nowhere. A table fetch ("TABLE_DETAILS") is
// answered to its sender alone from what the store's frames told the channel
// (dining_ledger.h), under the fetch's key, and relayed to nobody.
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
    // Whether a token may speak for that chain and store on "/fine-dining";
    // without one set, every fine-dining handshake is refused.
    void setDiningCheck(std::function<bool(const QString& token, const QString& chainId, const QString& storeId)> check) {
        diningCheck_ = std::move(check);
    }

    // Faults of the fine-dining channel, for tests: the device's sockets are
    // closed now; the device's next frame is dropped unheard (no relay, no
    // echo); every delivered frame goes out twice.
    void dropDevice(const QString& deviceId);
    void swallowNextFrameOf(const QString& deviceId) { swallowNext_.push_back(deviceId); }
    void setDeliverTwice(bool on) { deliverTwice_ = on; }
    // Table fetches answered as the table stood when asked, but held back
    // until released (an answer that crosses the asker's own later frames).
    void holdTableDetails(bool on) { holdTableDetails_ = on; }
    // The held answers sent now, in the order asked; how many went.
    int releaseTableDetails();
    // The frames the store's terminals sent on "/fine-dining", as sent, in
    // arrival order (a test picks one to send again).
    const std::vector<zt_core::Json>& diningFramesHeard() const { return heard_; }
    // A frame handled as if the device sent it again now (a sender that
    // resends a queued row after its echo was lost); false when the device
    // is not connected.
    bool resendAs(const QString& deviceId, const zt_core::Json& frame);

    const std::vector<SocketHandshake>& handshakes() const { return handshakes_; }

    // The demo layout of a store ("floors", "rooms", "tables"), which the
    // store's "DEVICE_CONNECTION" carries.
    void setDiningLayout(std::function<zt_core::Json(int storeId)> layout) { layout_ = std::move(layout); }
    // Whether a terminal that joins "/fine-dining" is sent "DEVICE_CONNECTION"
    // at once (the program does; tests that want it turn it on).
    void setDeviceConnectionOnConnect(bool on) { deviceConnectionOnConnect_ = on; }
    // How long after the handshake it goes.
    static constexpr int kDeviceConnectionDelayMs = 300;
    // What the channel knows of a store from its terminals' frames.
    const DiningLedger& diningLedger(const QString& chainId, const QString& storeId) {
        return ledgers_[chainId + QLatin1Char('/') + storeId];
    }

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
    bool diningAccepted(const QByteArray& authorization, const QString& chainId, const QString& storeId) const;
    void relay(QWebSocket* sender, const QString& frame);
    void forget(QWebSocket* socket);
    void sendDeviceConnection(const Terminal& terminal);

    QWebSocketServer* server_;
    std::vector<Terminal> terminals_;
    std::vector<SocketHandshake> handshakes_;
    std::function<void(const QString&)> log_;
    std::function<bool(const QString&)> tokenCheck_;
    std::function<bool(const QString&, const QString&, const QString&)> diningCheck_;
    std::vector<QString> swallowNext_;
    bool deliverTwice_ = false;
    bool holdTableDetails_ = false;
    std::vector<std::pair<QPointer<QWebSocket>, QString>> heldTableDetails_;
    bool deviceConnectionOnConnect_ = false;
    std::function<zt_core::Json(int)> layout_;
    std::map<QString, DiningLedger> ledgers_;  // by chain and store
    std::vector<zt_core::Json> heard_;
};

}  // namespace backoffice_sim
