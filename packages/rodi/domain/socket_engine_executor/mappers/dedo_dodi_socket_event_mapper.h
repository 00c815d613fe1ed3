#pragma once

#include <QString>

#include "rodi/domain/socket_engine_executor/models/dedo_dodi_socket_events.h"

namespace rodi {

// An incoming frame as its typed event, chosen by its exact "eventName".
// Events this terminal does not read yet answer "Unsupported event: ".
class DedoDodiSocketEventMapper {
public:
    SocketEventResult map(const QString& raw) const;
    SocketEventResult map(const zt_core::Json& frame) const;
};

}  // namespace rodi
