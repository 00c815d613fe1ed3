/*
 * Runs the simulator's websocket side: it checks each handshake, then passes frames between
 * terminals that share channel, chain and store. A socket enters terminals_ only after its check
 * passes, and its signals lead from there to relay() for frames and to forget() on disconnect. On
 * "/fine-dining" a frame must also pass validation and is applied to the store's ledger, which
 * table fetches and "DEVICE_CONNECTION" frames are then built from. The token checks are
 * callbacks, so they have to be set before clients connect.
 */
#include "tools/backoffice_sim/core/realtime_hub.h"

#include <algorithm>

#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>

#include "tools/backoffice_sim/core/dining_frames.h"
#include "zt_core/json/json.h"
#include "zt_core/json/json_parse.h"

namespace backoffice_sim {

using zt_core::Json;

namespace {

// Takes either key spelling. A null counts as absent, so {"event_name": null, "eventName": "PING"}
// gives "PING". A value that is not text comes back as its JSON text, so 5 gives "5".
QString eventName(const Json& frame) {
    for (const char* key : {"event_name", "eventName"}) {
        const auto it = frame.find(key);
        if (it == frame.end() || it->is_null()) continue;
        return it->is_string() ? QString::fromStdString(it->get<std::string>())
                               : QString::fromStdString(it->dump());
    }
    return {};
}

}  // namespace

RealtimeHub::RealtimeHub(QObject* parent)
    : QObject(parent),
      server_(new QWebSocketServer(QStringLiteral("backoffice_sim"),
                                   QWebSocketServer::NonSecureMode, this)) {
    connect(server_, &QWebSocketServer::newConnection, this, &RealtimeHub::accept);
}

RealtimeHub::~RealtimeHub() = default;

bool RealtimeHub::listen(quint16 port, QString* error) {
    // Binds to the loopback address only. With port 0 the system picks a free port, which port()
    // then reports.
    if (server_->listen(QHostAddress::LocalHost, port)) return true;
    if (error) *error = server_->errorString();
    return false;
}

quint16 RealtimeHub::port() const { return server_->serverPort(); }

// The name is compared in upper case, so "ping" is answered too. relay() takes an empty result to
// mean that the frame is an ordinary one.
QString RealtimeHub::pongFor(const QString& frame) {
    const Json json = zt_core::parseJsonText(frame.toStdString());
    if (!json.is_object() || eventName(json).toUpper() != u"PING") return {};
    // The answer keeps the key style of the PING it answers.
    const char* key = json.contains("event_name") ? "event_name" : "eventName";
    return QString::fromStdString(Json{{key, "PONG"}, {"payload", Json::object()}}.dump());
}

void RealtimeHub::accept() {
    // Several connections may be waiting by the time the signal is handled, so the queue is
    // drained until it returns null.
    while (QWebSocket* socket = server_->nextPendingConnection()) {
        // The server is the socket's first parent; from here the hub owns it.
        socket->setParent(this);
        const QUrl url = socket->requestUrl();
        const QString channel = url.path();
        // Recorded before any check, so that refused handshakes and unknown channels show up as
        // well.
        handshakes_.push_back({channel, url.query(), socket->request().rawHeader("Authorization").startsWith("Bearer ")});
        if (channel != u"/ws" && channel != u"/fine-dining") {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated,
                          QStringLiteral("unknown channel"));
            socket->deleteLater();
            continue;
        }
        const QUrlQuery query(url);
        const QByteArray authorization = socket->request().rawHeader("Authorization");
        // "/ws" asks only for a live token, while "/fine-dining" also has the token checked
        // against the chain and store of the query.
        const bool refused =
            channel == u"/ws"
                ? !bearerAccepted(authorization)
                : !diningAccepted(authorization, query.queryItemValue(QStringLiteral("chainID")),
                                  query.queryItemValue(QStringLiteral("storeID")));
        if (refused) {
            if (log_) log_(QStringLiteral("WS %1 refused: no live access token for the store").arg(channel));
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("Unauthorized access"));
            socket->deleteLater();
            continue;
        }
        Terminal terminal{socket, channel, query.queryItemValue(QStringLiteral("deviceID")),
                          query.queryItemValue(QStringLiteral("chainID")),
                          query.queryItemValue(QStringLiteral("storeID"))};
        // Stored before the signals are connected, because relay() ignores frames from a socket it
        // cannot find in this list.
        terminals_.push_back(terminal);
        if (log_) {
            log_(QStringLiteral("WS %1 device %2 store %3 connected")
                     .arg(channel, terminal.deviceId, terminal.storeId));
        }
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, socket](const QString& frame) { relay(socket, frame); });
        if (channel == u"/fine-dining" && deviceConnectionOnConnect_) {
            // A moment after the handshake: a terminal reads its socket only
            // once its connect call has returned, and a frame sent before
            // that is lost to it.
            QPointer<QWebSocket> joined(socket);
            // The terminal is looked up again when the timer fires, since entries may have moved
            // or gone by then. The guarded pointer covers a socket already deleted, and the lookup
            // covers one that has disconnected but still awaits deletion.
            QTimer::singleShot(kDeviceConnectionDelayMs, this, [this, joined] {
                if (!joined) return;
                const auto it = std::find_if(terminals_.begin(), terminals_.end(),
                                             [&joined](const Terminal& t) { return t.socket == joined.data(); });
                if (it != terminals_.end()) sendDeviceConnection(*it);
            });
        }
        // Forgotten first, so no later frame is sent to it. The socket is itself emitting this
        // signal, so its deletion waits for the event loop.
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            forget(socket);
            socket->deleteLater();
        });
    }
}

bool RealtimeHub::bearerAccepted(const QByteArray& authorization) const {
    if (!tokenCheck_ || !authorization.startsWith("Bearer ")) return false;
    // Seven is the length of "Bearer " with its space, so "Bearer abc" passes "abc" to the check.
    // The prefix is case-sensitive: "bearer abc" is refused above.
    return tokenCheck_(QString::fromLatin1(authorization.mid(7).trimmed()));
}

bool RealtimeHub::diningAccepted(const QByteArray& authorization, const QString& chainId,
                                 const QString& storeId) const {
    if (!diningCheck_ || !authorization.startsWith("Bearer ")) return false;
    return diningCheck_(QString::fromLatin1(authorization.mid(7).trimmed()), chainId, storeId);
}

void RealtimeHub::dropDevice(const QString& deviceId) {
    for (const Terminal& t : terminals_) {
        if (t.deviceId == deviceId) t.socket->close(QWebSocketProtocol::CloseCodeGoingAway, QStringLiteral("dropped"));
    }
}

void RealtimeHub::relay(QWebSocket* sender, const QString& frame) {
    // Handled before everything else, so a PING is not recorded and does not use up a pending
    // swallow.
    if (const QString pong = pongFor(frame); !pong.isEmpty()) {
        sender->sendTextMessage(pong);
        return;
    }
    const auto from = std::find_if(terminals_.begin(), terminals_.end(),
                                   [sender](const Terminal& t) { return t.socket == sender; });
    if (from == terminals_.end()) return;
    QString out = frame;
    const bool dining = from->channel == u"/fine-dining";
    if (dining) {
        // Each entry costs the device one frame, so a device listed twice loses its next two. This
        // comes before validation, so a malformed frame uses up an entry too and gets no
        // "SERVER_ERROR".
        if (const auto swallowed = std::find(swallowNext_.begin(), swallowNext_.end(), from->deviceId);
            swallowed != swallowNext_.end()) {
            swallowNext_.erase(swallowed);
            return;
        }
        const Json json = zt_core::parseJsonText(frame.toStdString());
        const QString key = DiningFrames::key(json);
        // A missing event name is reported first, even when the key is missing too.
        const QString error = DiningFrames::eventName(json).isEmpty() ? QStringLiteral("Missing eventName")
                              : key.isEmpty()                          ? QStringLiteral("Missing eventIdempotencyKey")
                                                                       : QString();
        if (!error.isEmpty()) {
            sender->sendTextMessage(QString::fromStdString(DiningFrames::serverError(key, error).dump()));
            return;
        }
        // Only frames that passed validation are kept, table fetches and resent frames among them.
        heard_.push_back(json);
        DiningLedger& ledger = ledgers_[from->chainId + QLatin1Char('/') + from->storeId];
        if (DiningFrames::eventName(json) == u"TABLE_DETAILS") {
            // A fetch: the table as the store's frames left it, to the asker alone.
            const auto payload = json.find("payload");
            const Json tableId = payload != json.end() && payload->is_object() && payload->contains("tableID")
                                     ? (*payload)["tableID"]
                                     : Json(-1);
            // The id may come as a number or as text: 12 and "12" both ask for table 12. An absent
            // id, or one of another type, asks for -1, and text that is no number gives 0.
            const qint64 table = tableId.is_number() ? tableId.get<qint64>()
                                 : tableId.is_string() ? QString::fromStdString(tableId.get<std::string>()).toLongLong()
                                                       : -1;
            const Json answer{{"eventName", "TABLE_DETAILS"},
                              {"eventIdempotencyKey", key.toStdString()},
                              {"payload", ledger.tableDetails(table)}};
            if (holdTableDetails_) {
                // The text is fixed now, so frames applied later do not change a held answer.
                heldTableDetails_.emplace_back(sender, QString::fromStdString(answer.dump()));
                return;
            }
            sender->sendTextMessage(QString::fromStdString(answer.dump()));
            return;
        }
        // Applied before the frame goes out, so a fetch handled after it already sees its effect.
        ledger.apply(json);
        out = QString::fromStdString(DiningFrames::delivered(json).dump());
    }
    const int times = dining && deliverTwice_ ? 2 : 1;
    bool heardElsewhere = false;
    for (const Terminal& t : terminals_) {
        // On "/ws" the sender is left out; on "/fine-dining" it gets the frame as well. With three
        // terminals in a store, one frame is sent two times on "/ws" and three on "/fine-dining",
        // or six with double delivery on.
        if ((t.socket != sender || dining) && t.channel == from->channel && t.chainId == from->chainId &&
            t.storeId == from->storeId) {
            for (int i = 0; i < times; ++i) t.socket->sendTextMessage(out);
            // The sender's own echo does not count, so a terminal alone in its store leaves the
            // ticket unmarked.
            heardElsewhere = heardElsewhere || t.socket != sender;
        }
    }
    if (dining && heardElsewhere) {
        const Json json = zt_core::parseJsonText(frame.toStdString());
        ledgers_[from->chainId + QLatin1Char('/') + from->storeId].ticketHeardElsewhere(DiningFrames::key(json));
    }
}

int RealtimeHub::releaseTableDetails() {
    int sent = 0;
    // Taken out of the member first, so the loop walks a list of its own and the hub can hold new
    // answers from an empty one.
    const auto held = std::move(heldTableDetails_);
    heldTableDetails_.clear();
    for (const auto& [socket, answer] : held) {
        // The asker's socket was deleted in the meantime; its answer is discarded and not counted.
        if (!socket) continue;
        socket->sendTextMessage(answer);
        ++sent;
    }
    return sent;
}

bool RealtimeHub::resendAs(const QString& deviceId, const Json& frame) {
    const auto it = std::find_if(terminals_.begin(), terminals_.end(), [&deviceId](const Terminal& t) {
        return t.deviceId == deviceId && t.channel == u"/fine-dining";
    });
    if (it == terminals_.end()) return false;
    // Takes the full path of a received frame, so it can be swallowed, is validated, is applied to
    // the ledger and is recorded again.
    relay(it->socket, QString::fromStdString(frame.dump()));
    return true;
}

// Sends the text unchanged and bypasses validation, the ledger and the record of heard frames.
// With no matching terminal it returns 0.
int RealtimeHub::sendToStore(const QString& channel, const QString& chainId, const QString& storeId,
                             const QString& frame) {
    int reached = 0;
    for (const Terminal& t : terminals_) {
        if (t.channel == channel && t.chainId == chainId && t.storeId == storeId) {
            t.socket->sendTextMessage(frame);
            ++reached;
        }
    }
    return reached;
}

void RealtimeHub::sendDeviceConnection(const Terminal& terminal) {
    bool ok = false;
    const int store = terminal.storeId.toInt(&ok);
    // The layout is asked for by number: store "11" asks for 11, while a store id that is no
    // number, or a hub with no layout callback, gives an empty object.
    const Json layout = layout_ && ok ? layout_(store) : Json::object();
    DiningLedger& ledger = ledgers_[terminal.chainId + QLatin1Char('/') + terminal.storeId];
    // Unkeyed: it answers nothing the terminal sent, and each one is new.
    const Json frame{{"eventName", "DEVICE_CONNECTION"}, {"payload", ledger.deviceConnection(layout)}};
    terminal.socket->sendTextMessage(QString::fromStdString(frame.dump()));
    ledger.allTicketsHeardElsewhere();
}

void RealtimeHub::forget(QWebSocket* socket) {
    std::erase_if(terminals_, [socket](const Terminal& t) { return t.socket == socket; });
}

}  // namespace backoffice_sim

#include "moc_realtime_hub.cpp"
