/*
 * Runs one websocket channel through connecting, receiving, sending, closing and reconnecting.
 * connect() opens a socket, waits for the handshake, tells the maintainer and then subscribes;
 * frames go from there to the maintainer and the listeners. Failures and closes by the peer drop
 * the channel and arm the single reconnect timer, which calls connect() again. Coroutines can
 * outlive a channel or the service itself, so after a wait they check the shared alive flag, and
 * connect() also compares the channel generation, before touching members.
 */
#include "zt_websocket/service/zt_web_socket_service_impl.h"

#include <algorithm>

#include <QNetworkRequest>
#include <QWebSocket>

#include <qcoro/qcorosignal.h>

#include "zt_core/json/json_parse.h"
#include "zt_core/json/map_parse.h"
#include "zt_core/network/http_masking.h"
#include "zt_core/socket_engine/socket_frame_log.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_websocket/service/web_socket_handshake.h"

namespace zt_websocket {

using zt_core::Json;
using zt_core::WebSocketStatus;

namespace {

const QString kSocketTag = QStringLiteral("Socket");
// One budget for the whole frame: ids found at the top level leave fewer for the payload.
constexpr int kMaxLoggedIds = 8;

zt_logging::LogEngine& socketLog() { return zt_logging::LogEngine::instance(); }

// Gives the reconnect function a finished task to return once the service is gone, so its caller
// can still await it.
QCoro::Task<void> alreadyDone() { co_return; }

// The event of a frame as written: "event_name", "eventName" (fine dining)
// or "event" (online orders).
QString frameEvent(const Json& object) {
    for (const char* key : {"event_name", "eventName", "event"}) {
        const auto it = object.find(key);
        // An object or array under one key is passed over and the next key is tried.
        if (it != object.end() && !it->is_null() && !it->is_structured()) {
            return QString::fromStdString(zt_core::jsonTextForm(*it));
        }
    }
    return {};
}

bool isIdName(const std::string& key) {
    if (key == "id" || key == "ID") return true;
    // The endings are case-sensitive, so "tableID" and "order_id" match while "paid" does not.
    if (key.size() > 2 && (key.ends_with("ID") || key.ends_with("Id") || key.ends_with("_id"))) return true;
    return QString::fromStdString(key).contains(QLatin1String("dempotency"), Qt::CaseInsensitive);
}

void appendIds(const Json& object, QString& out, int& count) {
    for (auto it = object.begin(); it != object.end() && count < kMaxLoggedIds; ++it) {
        // A name that looks like an id but counts as secret is left out, because this text goes
        // into info lines.
        if (it->is_structured() || it->is_null() || !isIdName(it.key()) || zt_core::isSecretName(it.key())) continue;
        out += QStringLiteral(", %1=%2").arg(QString::fromStdString(it.key()),
                                              QString::fromStdString(zt_core::jsonTextForm(*it)).left(64));
        ++count;
    }
}

// "event=PING, size=31 bytes, tableID=3": what an info line may say of a frame.
QString frameSummary(const Json& object, size_t bytes) {
    QString line;
    if (const QString event = frameEvent(object); !event.isEmpty()) line += QStringLiteral("event=%1, ").arg(event.left(64));
    line += QStringLiteral("size=%1 bytes").arg(bytes);
    int count = 0;
    appendIds(object, line, count);
    if (const auto payload = object.find("payload"); payload != object.end() && payload->is_object()) {
        appendIds(*payload, line, count);
    }
    return line;
}

// The size is in UTF-8 bytes, not characters. When no masked body can be given, the debug line
// states the size alone, so unmasked text is never written here.
void logFrame(const QString& direction, const std::string& utf8, const Json& object) {
    socketLog().info(QStringLiteral("[WebSocket] %1: ").arg(direction) + frameSummary(object, utf8.size()), kSocketTag);
    const std::optional<QString> body = zt_core::maskedFrameBody(utf8, object);
    socketLog().debug(body ? QStringLiteral("[WebSocket] %1 body: %2").arg(direction, *body)
                           : QStringLiteral("[WebSocket] %1 body not shown (%2 bytes)").arg(direction).arg(utf8.size()),
                      kSocketTag);
}

class WebSocketFormatError : public std::runtime_error {
public:
    WebSocketFormatError() : std::runtime_error("Expected websocket message as object map") {}
};

}  // namespace

ZtWebSocketServiceImpl::ZtWebSocketServiceImpl(DefaultWebSocketConfigs configs,
                                               std::shared_ptr<zt_core::TimerFactory> timers, QObject* parent)
    : WebSocketService(parent), configs_(std::move(configs)), timers_(std::move(timers)),
      reconnectTimer_(timers_->create()) {}

// Suspended coroutines hold their own reference to the alive flag, so they can still read it after
// this object is gone. It is cleared first, before anything below can resume one.
ZtWebSocketServiceImpl::~ZtWebSocketServiceImpl() {
    *alive_ = false;
    reconnectTimer_->stop();
    // The socket has no parent, and the event loop may not run again to carry out a deferred
    // delete.
    closeChannelOnly(true);
}

std::chrono::seconds ZtWebSocketServiceImpl::reconnectDelay(int attempts) {
    // The clamp bounds the shift: 4 attempts give 16 s, while 5 or more give 32, cut to 30 s.
    const int exponent = std::clamp(attempts, 0, 5);
    return std::chrono::seconds(std::min(1 << exponent, 30));
}

void ZtWebSocketServiceImpl::updateStatus(WebSocketStatus status) {
    // Stored before the signal, so a directly connected slot that asks for currentStatus() sees
    // the new value.
    status_ = status;
    socketLog().info(QStringLiteral("[WebSocket] Status: ") + zt_core::toText(status), kSocketTag);
    emit statusChanged(status);
}

// Drops the current channel without touching the status, the timer or the maintainer; those are up
// to the caller. It may be called with no channel open.
void ZtWebSocketServiceImpl::closeChannelOnly(bool immediately) {
    // The subscription goes first, so our own close raises no end of stream.
    for (const auto& c : subscription_) QObject::disconnect(c);
    subscription_.clear();
    // Raised even when there is no channel, so a waiting connect() sees that it was overtaken.
    ++channelGeneration_;
    // channel_ is emptied before the socket is closed, so a nested call finds nothing left to
    // close twice.
    QWebSocket* socket = std::exchange(channel_, nullptr);
    if (!socket) return;
    // An open connection gets a normal close frame; one still opening or already closing is cut
    // off at once.
    if (socket->state() == QAbstractSocket::ConnectedState) {
        socket->close(QWebSocketProtocol::CloseCodeNormal);
    } else {
        socket->abort();
    }
    // Not deleted in place: this may run inside one of the socket's own signals.
    if (immediately) {
        delete socket;
    } else {
        socket->deleteLater();
    }
}

void ZtWebSocketServiceImpl::cancelReconnectTimer() { reconnectTimer_->stop(); }

// Runs one attempt to its end. Errors thrown inside the attempt become the status error plus a
// scheduled reconnect, so a caller learns the outcome from the status and not from an exception.
QCoro::Task<void> ZtWebSocketServiceImpl::connect(QueryParameters query) {
    if (status_ == WebSocketStatus::connected || status_ == WebSocketStatus::connecting) {
        socketLog().info(QStringLiteral("[WebSocket] Already connected or connecting"), kSocketTag);
        co_return;
    }
    manualDisconnect_ = false;
    query_ = query;
    // This attempt replaces a pending automatic one.
    cancelReconnectTimer();
    updateStatus(WebSocketStatus::connecting);

    // A copy kept in the coroutine frame, because alive_ itself cannot be read once the service is
    // destroyed.
    const auto alive = alive_;
    QString failure;
    try {
        const QUrl uri = composeWebSocketUri(configs_, query);
        socketLog().info(QStringLiteral("[WebSocket] Connecting to: ") + uri.toString(), kSocketTag);
        if (!uri.isValid() || uri.host().isEmpty()) {
            throw std::runtime_error("The websocket address is not valid: " + uri.toString().toStdString());
        }
        closeChannelOnly();
        auto* socket = new QWebSocket();
        channel_ = socket;
        // Read after closeChannelOnly(), which has just raised it; taken earlier, the number would
        // already be stale and the attempt would give up on itself.
        const quint64 generation = channelGeneration_;
        // Listens before open(), so a failure reported during that call is caught.
        const auto handshake = std::make_unique<WebSocketHandshake>(socket, configs_.handshakeTimeout, *timers_);
        QNetworkRequest request(uri);
        if (configs_.accessToken) {
            const QString token = configs_.accessToken();
            if (!token.isEmpty()) request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        }
        socket->open(request);
        // If the handshake ended inside open(), its signal has already passed and waiting for it
        // would never return.
        if (!handshake->isFinished()) {
            auto waiting = qCoro(handshake.get(), &WebSocketHandshake::finished);
            co_await std::move(waiting);
        }
        // Closed under the attempt (disconnect, pause): whoever closed it set the status.
        if (!*alive || generation != channelGeneration_) co_return;
        if (!handshake->succeeded()) throw std::runtime_error(handshake->error().toStdString());

        // The next failure starts again at a 1 s delay.
        reconnectAttempts_ = 0;
        updateStatus(WebSocketStatus::connected);
        auto notifying = notifyMaintainerConnected();
        co_await std::move(notifying);
        // Checked again because the maintainer may have waited or asked for a reconnect. In that
        // case socket belongs to a dropped channel and must not be subscribed.
        if (!*alive || generation != channelGeneration_) co_return;
        subscribe(socket);
        if (socket->state() == QAbstractSocket::UnconnectedState) {
            // The peer closed right after its handshake (a refused token does),
            // before anyone listened for the end: without this the channel
            // would stay "connected" on a dead socket and never reconnect.
            auto ending = onStreamDone();
            co_await std::move(ending);
        }
        co_return;
    } catch (const std::exception& e) {
        // Only the text is kept here, since a coroutine cannot co_await inside a catch block; the
        // steps that wait follow after it.
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    if (!*alive) co_return;
    socketLog().error(QStringLiteral("[WebSocket] Connection failed: ") + failure, kSocketTag, zt_logging::LogContext::object(),
                      failure);
    updateStatus(WebSocketStatus::error);
    closeChannelOnly();
    auto notifying = notifyMaintainerDisconnected();
    co_await std::move(notifying);
    if (!*alive) co_return;
    scheduleReconnect(QStringLiteral("connect_failed"));
}

// Listens for frames and for the end of the stream. The connections are collected so that
// closeChannelOnly() can cut them before it closes the socket.
void ZtWebSocketServiceImpl::subscribe(QWebSocket* socket) {
    subscription_ << QObject::connect(socket, &QWebSocket::textMessageReceived, this, &ZtWebSocketServiceImpl::onFrame);
    // A binary frame is reported as a format error and the connection stays open.
    subscription_ << QObject::connect(socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray&) {
        socketLog().error(QStringLiteral("[WebSocket] Decode error: ") + QString::fromUtf8(WebSocketFormatError().what()),
                          kSocketTag);
        emit messageError(QString::fromUtf8(WebSocketFormatError().what()));
    });
    subscription_ << QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this, socket](QAbstractSocket::SocketError code) {
        // A peer that closes without a close frame ends the stream too.
        if (code == QAbstractSocket::RemoteHostClosedError) return;
        onStreamError(socket->errorString());
    });
    subscription_ << QObject::connect(socket, &QWebSocket::disconnected, this, [this] {
        // A signal handler cannot await, so the task is handed to runGuarded.
        auto ending = onStreamDone();
        zt_logging::runGuarded(std::move(ending), kSocketTag);
    });
}

// Parses one text frame and passes it on. A frame that fails to parse or is no object is logged
// and reported through messageError, and the connection stays up.
void ZtWebSocketServiceImpl::onFrame(const QString& text) {
    const std::string utf8 = text.toStdString();
    try {
        const Json object = zt_core::parseJsonText(utf8);
        if (!object.is_object()) throw WebSocketFormatError();
        logFrame(QStringLiteral("Received"), utf8, object);
        // The maintainer is started before listeners get the frame, and its work is not awaited,
        // so a slow one does not hold the frame back.
        if (configs_.connectionMaintainer) {
            auto handling = handleConnectionMaintenanceEvent(object);
            zt_logging::runGuarded(std::move(handling), kSocketTag);
        }
        emit messageReceived(text);
    } catch (const std::exception& e) {
        const QString error = QString::fromUtf8(e.what());
        socketLog().error(QStringLiteral("[WebSocket] Decode error: ") + error, kSocketTag);
        emit messageError(error);
    }
}

void ZtWebSocketServiceImpl::onStreamError(const QString& error) {
    socketLog().error(QStringLiteral("[WebSocket] Error: ") + error, kSocketTag, zt_logging::LogContext::object(), error);
    updateStatus(WebSocketStatus::error);
    emit messageError(error);
    // Removing the subscription keeps the socket's disconnected signal from running onStreamDone()
    // as well, so one failure leads to one reconnect.
    closeChannelOnly();
    startMaintainerDisconnected();
    scheduleReconnect(QStringLiteral("stream_error"));
}

// Ends a channel the peer closed. It is also called directly by connect() when the socket died
// before subscribe(). The reconnect is armed only after the maintainer has finished its own
// clean-up.
QCoro::Task<void> ZtWebSocketServiceImpl::onStreamDone() {
    socketLog().warning(QStringLiteral("[WebSocket] Connection closed by server"), kSocketTag);
    closeChannelOnly();
    updateStatus(WebSocketStatus::disconnected);
    const auto alive = alive_;
    auto notifying = notifyMaintainerDisconnected();
    co_await std::move(notifying);
    if (!*alive) co_return;
    scheduleReconnect(QStringLiteral("stream_done"));
}

void ZtWebSocketServiceImpl::scheduleReconnect(const QString& reason) {
    // At most one reconnect is pending. A second reason arriving while the timer runs changes
    // neither the delay nor the count.
    if (manualDisconnect_ || !query_ || reconnectTimer_->isActive()) return;
    const std::chrono::seconds delay = reconnectDelay(reconnectAttempts_);
    // Raised after the delay is taken: the first reconnect is logged as #1 with 1 s, the fourth as
    // #4 with 8 s.
    ++reconnectAttempts_;
    socketLog().info(QStringLiteral("[WebSocket] Scheduling reconnect #%1 in %2s (reason: %3)")
                         .arg(reconnectAttempts_)
                         .arg(delay.count())
                         .arg(reason),
                     kSocketTag);
    reconnectTimer_->start(delay, [this] {
        // Asked again on firing, since the state may differ from when the timer was armed.
        if (manualDisconnect_ || !query_) return;
        auto reconnecting = connect(*query_);
        zt_logging::runGuarded(std::move(reconnecting), kSocketTag);
    });
}

SendObject ZtWebSocketServiceImpl::sendFunction() {
    // A maintainer may keep this function longer than the service lives; the guarded pointer then
    // makes it return false.
    return [self = QPointer<ZtWebSocketServiceImpl>(this)](const Json& object) {
        return self && self->safeSendMessage(object);
    };
}

ReconnectRequest ZtWebSocketServiceImpl::reconnectFunction() {
    return [self = QPointer<ZtWebSocketServiceImpl>(this)](QString reason) {
        return self ? self->requestReconnectFromMaintainer(std::move(reason)) : alreadyDone();
    };
}

QCoro::Task<void> ZtWebSocketServiceImpl::notifyMaintainerConnected() {
    // A local reference keeps the maintainer alive while its task is suspended, even if the
    // service goes away meanwhile.
    const auto maintainer = configs_.connectionMaintainer;
    if (!maintainer) co_return;
    auto step = maintainer->onConnected(status_ == WebSocketStatus::connected, reconnectFunction(), sendFunction());
    co_await std::move(step);
}

QCoro::Task<void> ZtWebSocketServiceImpl::notifyMaintainerDisconnected() {
    const auto maintainer = configs_.connectionMaintainer;
    if (!maintainer) co_return;
    auto step = maintainer->onDisconnected();
    co_await std::move(step);
}

// For callers that are no coroutines: the maintainer's clean-up is started, and they go on without
// waiting for its end.
void ZtWebSocketServiceImpl::startMaintainerDisconnected() {
    if (!configs_.connectionMaintainer) return;
    auto notifying = notifyMaintainerDisconnected();
    zt_logging::runGuarded(std::move(notifying), kSocketTag);
}

QCoro::Task<void> ZtWebSocketServiceImpl::requestReconnectFromMaintainer(QString reason) {
    // The flag stays set while the maintainer is being told of the close, so a second request in
    // that time returns without another close or a higher count.
    if (manualDisconnect_ || maintainerReconnecting_) co_return;
    maintainerReconnecting_ = true;
    const auto alive = alive_;
    socketLog().info(QStringLiteral("[WebSocket] Reconnect requested by maintainer (%1)").arg(reason), kSocketTag);
    std::exception_ptr failure;
    try {
        closeChannelOnly();
        updateStatus(WebSocketStatus::disconnected);
        auto notifying = notifyMaintainerDisconnected();
        co_await std::move(notifying);
        if (!*alive) co_return;
        // Something else may have armed the timer during the wait. Without this,
        // scheduleReconnect() would find it active and drop this request.
        cancelReconnectTimer();
        scheduleReconnect(reason);
    } catch (...) {
        // Held back so the flag is cleared before the exception goes on; left set, it would block
        // every later maintainer request.
        failure = std::current_exception();
    }
    if (*alive) maintainerReconnecting_ = false;
    if (failure) std::rethrow_exception(failure);
}

void ZtWebSocketServiceImpl::sendMessage(const Json& object) {
    // Both are checked because the status can say connected before or after a usable channel
    // exists, for instance while listeners hear of a stream end.
    if (status_ != WebSocketStatus::connected || !channel_) throw WebSocketSendError(kNotConnectedMessage.toStdString());
    const std::string text = object.dump();
    logFrame(QStringLiteral("Sent"), text, object);
    channel_->sendTextMessage(QString::fromStdString(text));
}

bool ZtWebSocketServiceImpl::safeSendMessage(const Json& object) {
    // Sending while not connected is an ordinary answer here and leaves no error in the log;
    // failures past this point are logged.
    if (status_ != WebSocketStatus::connected) return false;
    try {
        sendMessage(object);
        return true;
    } catch (const std::exception& e) {
        const QString error = QString::fromUtf8(e.what());
        socketLog().error(QStringLiteral("[WebSocket] safeSend failed: ") + error, kSocketTag,
                          zt_logging::LogContext::object(), error);
        return false;
    }
}

void ZtWebSocketServiceImpl::disconnect() {
    socketLog().info(QStringLiteral("[WebSocket] Disconnecting..."), kSocketTag);
    // Set before the maintainer hears of the close, so a reconnect it asks for in reply is
    // refused.
    manualDisconnect_ = true;
    cancelReconnectTimer();
    reconnectAttempts_ = 0;
    closeChannelOnly();
    updateStatus(WebSocketStatus::disconnected);
    startMaintainerDisconnected();
}

// Unlike disconnect(), this keeps the attempt count: after three scheduled reconnects, the next
// failure still waits 8 s.
void ZtWebSocketServiceImpl::closeForLifecyclePause() {
    cancelReconnectTimer();
    closeChannelOnly();
    updateStatus(WebSocketStatus::disconnected);
    startMaintainerDisconnected();
}

QCoro::Task<void> ZtWebSocketServiceImpl::handleConnectionMaintenanceEvent(Json object) {
    const auto maintainer = configs_.connectionMaintainer;
    if (!maintainer) co_return;
    // The status is read at the moment of delivery, and the maintainer decides for itself what a
    // false means.
    auto step = maintainer->onMessage(status_ == WebSocketStatus::connected, std::move(object), sendFunction());
    co_await std::move(step);
}

}  // namespace zt_websocket

#include "moc_zt_web_socket_service_impl.cpp"
