#pragma once

#include "zt_database/entities/row_support.h"
#include "zt_database/entities/tables.h"

namespace zt_database {

#define ZT_DEVICE_FIELDS(X)                         \
    X(QString, deviceID)                            \
    X(std::optional<QString>, deviceName)           \
    X(std::optional<qint64>, storeID)               \
    X(std::optional<QString>, clientID)             \
    X(std::optional<QString>, terminalID)           \
    X(std::optional<QString>, deviceType)           \
    X(std::optional<QString>, printerType)          \
    X(std::optional<QString>, deviceSubType)        \
    X(std::optional<QString>, installationLocation) \
    X(std::optional<QString>, assignTerminalID)     \
    X(std::optional<QString>, deviceIP)             \
    X(std::optional<QString>, manufacturer)         \
    X(QString, serialNumber)                        \
    X(std::optional<QString>, barcode)              \
    X(std::optional<QString>, description)          \
    X(std::optional<QString>, gcmID)                \
    X(qint64, notificationFlag)                     \
    X(qint64, isPOS)                                \
    X(qint64, isMaster)                             \
    X(std::optional<QString>, serverAddress)        \
    X(std::optional<QString>, serverPort)           \
    X(qint64, isAssign)                             \
    X(qint64, isActive)

// A registered terminal; its id is the back office's integer as decimal text.
struct Devices {
    ZT_ROW_CLASS_BODY(Devices, DeviceEntityTable, ZT_DEVICE_FIELDS)
};

}  // namespace zt_database
