#pragma once

#include <functional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/json/json.h"

namespace zt_websocket {

// What a maintainer is handed to act on its connection: asking the service
// for a reconnect (with a reason for the log), and sending one object
// (true when the frame was handed to the connection).
using ReconnectRequest = std::function<QCoro::Task<void>(QString reason)>;
using SendObject = std::function<bool(const zt_core::Json& object)>;

// A plug-in of the websocket service that keeps one connection alive and
// healthy. It hears the connection open, each object received and every close;
// an operation a maintainer does not define does nothing.
class WebSocketConnectionMaintainer {
public:
    virtual ~WebSocketConnectionMaintainer() = default;
    // `connected` tells whether the service's status is `connected`.
    virtual QCoro::Task<void> onConnected(bool connected, ReconnectRequest request, SendObject send);
    virtual QCoro::Task<void> onMessage(bool connected, zt_core::Json object, SendObject send);
    virtual QCoro::Task<void> onDisconnected();
};

// The event name of a received object: "event_name" when present and not
// null, else "eventName", as text and upper-cased; empty when it has neither.
QString maintainerEventName(const zt_core::Json& object);

}  // namespace zt_websocket
