#pragma once

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/json/json.h"
#include "zt_core/socket_engine/web_socket_status.h"
#include "zt_websocket/service/web_socket_configs.h"

namespace zt_websocket {

// One websocket connection to one configured endpoint that reconnects by
// itself. Every frame is one JSON object; the service passes them on as they
// came. Everything runs on the UI thread.
class WebSocketService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Opens the connection with these query parameters (remembered for the
    // reconnects). Never fails: a failure becomes the status `error` and a
    // scheduled reconnect. Ignored while connecting or connected.
    virtual QCoro::Task<void> connect(QueryParameters query) = 0;
    // Closes and stops reconnecting until the next connect.
    virtual void disconnect() = 0;
    // Sends one frame; throws WebSocketSendError when not connected.
    virtual void sendMessage(const zt_core::Json& object) = 0;
    // True when the frame was handed to the connection.
    virtual bool safeSendMessage(const zt_core::Json& object) = 0;
    virtual zt_core::WebSocketStatus currentStatus() const = 0;
    // Closes for an application pause: no reconnect until someone connects.
    virtual void closeForLifecyclePause() = 0;
    // Hands a received object to the connection maintainer, if any.
    virtual QCoro::Task<void> handleConnectionMaintenanceEvent(zt_core::Json object) = 0;
    // The query parameters of the last connect; none before the first.
    virtual std::optional<QueryParameters> rememberedQuery() const = 0;

signals:
    // The messages stream: each received object as its frame text...
    void messageReceived(const QString& text);
    // ...and each frame that was no JSON object, or a failure of the stream.
    void messageError(const QString& error);
    // Every status set, also one equal to the previous.
    void statusChanged(zt_core::WebSocketStatus status);
};

// What sendMessage throws while the connection is not open.
class WebSocketSendError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline const QString kNotConnectedMessage =
    QStringLiteral("Unable to connect to the ordering service. Please try again in a moment.");

}  // namespace zt_websocket
