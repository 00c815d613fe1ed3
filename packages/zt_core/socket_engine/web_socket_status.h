#pragma once

#include <QString>

namespace zt_core {

enum class WebSocketStatus { connecting, connected, disconnected, error };

QString toText(WebSocketStatus status);  // "WebSocketStatus.connected"

}  // namespace zt_core
