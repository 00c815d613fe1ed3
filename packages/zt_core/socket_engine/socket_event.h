#pragma once

#include <QString>

namespace zt_core {

// The base of every incoming socket event.
struct SocketEvent {
    virtual ~SocketEvent() = default;
    QString eventName;
};

}  // namespace zt_core
