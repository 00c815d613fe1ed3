#pragma once

#include <QString>

namespace zt_core {

// This terminal's device row as the session holds it.
struct RegisteredDevice {
    QString deviceId;

    bool operator==(const RegisteredDevice&) const = default;
};

}  // namespace zt_core
