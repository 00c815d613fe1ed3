/*
 * Fills a DeviceInfo from the five functions of a DevicePlatform and derives the serial number
 * from the device id, with no state kept between calls.
 */
#include "zt_core/services/device_helper.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <QUuid>

#include "zt_core/services/hash_generator.h"

namespace zt_core {

DevicePlatform DevicePlatform::current() {
    return {
        [] { return QCoreApplication::applicationName(); },
        [] { return QCoreApplication::applicationVersion(); },
        [] { return QSysInfo::machineHostName(); },
        [] { return QSysInfo::prettyProductName(); },
        [] { return QString::fromLatin1(QSysInfo::machineUniqueId()); },
    };
}

QString DeviceHelper::serialNumberOf(const QString& deviceId) {
    if (deviceId.isEmpty()) return {};
    // A name-based UUID depends on nothing but its input, so a change of namespace, letter case or
    // brace form here would give a machine a different serial number.
    const QUuid uuid = QUuid::createUuidV5(QUuid(), deviceId.toUtf8());
    return HashGenerator::generateMD5(uuid.toString(QUuid::WithoutBraces).toLower());
}

QCoro::Task<DeviceInfo> DeviceHelper::findDeviceInfo(DevicePlatform platform) {
    DeviceInfo info;
    info.appName = platform.appName();
    info.appVersion = platform.appVersion();
    info.manufacturer = platform.computerName();
    info.modelNumber = platform.productName();
    info.deviceSerialNumber = platform.deviceId();
    info.serialNumber = serialNumberOf(info.deviceSerialNumber);
    co_return info;
}

}  // namespace zt_core
