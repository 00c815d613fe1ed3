/*
 * Supplies do-nothing bodies for the connection hooks, so a maintainer overrides just those it
 * needs, and reads a received object's event name in one comparable form.
 */
#include "zt_websocket/maintainers/web_socket_connection_maintainer.h"

#include "zt_core/json/map_parse.h"

namespace zt_websocket {

QCoro::Task<void> WebSocketConnectionMaintainer::onConnected(bool, ReconnectRequest, SendObject) { co_return; }
QCoro::Task<void> WebSocketConnectionMaintainer::onMessage(bool, zt_core::Json, SendObject) { co_return; }
QCoro::Task<void> WebSocketConnectionMaintainer::onDisconnected() { co_return; }

QString maintainerEventName(const zt_core::Json& object) {
    if (!object.is_object()) return {};
    for (const char* key : {"event_name", "eventName"}) {
        const auto it = object.find(key);
        // A null falls through to the second key: {"event_name": null, "eventName": "Ping"} gives
        // PING.
        if (it == object.end() || it->is_null()) continue;
        return QString::fromStdString(zt_core::jsonTextForm(*it)).toUpper();
    }
    return {};
}

}  // namespace zt_websocket
