/*
 * Gives a socket status as text with the enum's name in front, such as
 * "WebSocketStatus.connected"; a value outside the four enumerators gives a null string.
 */
#include "zt_core/socket_engine/web_socket_status.h"

namespace zt_core {

QString toText(WebSocketStatus status) {
    switch (status) {
        case WebSocketStatus::connecting: return QStringLiteral("WebSocketStatus.connecting");
        case WebSocketStatus::connected: return QStringLiteral("WebSocketStatus.connected");
        case WebSocketStatus::disconnected: return QStringLiteral("WebSocketStatus.disconnected");
        case WebSocketStatus::error: return QStringLiteral("WebSocketStatus.error");
    }
    return {};
}

}  // namespace zt_core
