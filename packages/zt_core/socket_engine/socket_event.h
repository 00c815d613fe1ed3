#pragma once

#include <QString>

namespace zt_core {

// The base of every incoming socket event.
struct SocketEvent {
    virtual ~SocketEvent() = default;
    QString eventName;
    // The frame's idempotency key as it came, empty when it had none: what a
    // receiver recognises a frame delivered again by.
    QString frameKey;
};

}  // namespace zt_core
