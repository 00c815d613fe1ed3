#pragma once

#include <functional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/services/device_info.h"

namespace zt_core {

// What the platform tells about the machine; injectable so that tests can
// play another machine.
struct DevicePlatform {
    std::function<QString()> appName;
    std::function<QString()> appVersion;
    std::function<QString()> computerName;
    std::function<QString()> productName;
    std::function<QString()> deviceId;

    // The running machine: host name, product name and the machine's unique id.
    static DevicePlatform current();
};

class DeviceHelper {
public:
    // Failures of the platform queries reach the caller.
    static QCoro::Task<DeviceInfo> findDeviceInfo(DevicePlatform platform = DevicePlatform::current());

    // The MD5 of the name-based (SHA-1, version 5) UUID of the device id in the
    // nil namespace, written in its 36-character lower-case form. Stable for a
    // machine; empty for an empty id.
    static QString serialNumberOf(const QString& deviceId);
};

}  // namespace zt_core
