/*
 * Defines the four socket states and their text form, with the names listed in the enumerators'
 * order.
 */
#pragma once

#include <QString>

#include "zt_core/utils/enum_names.h"

namespace zt_core {

enum class WebSocketStatus { connecting, connected, disconnected, error };
ZT_ENUM_NAMES(WebSocketStatus, "connecting", "connected", "disconnected", "error")

inline QString toText(WebSocketStatus status) {
    return enumText(status);
}  // "WebSocketStatus.connected"

}  // namespace zt_core
