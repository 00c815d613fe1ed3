#pragma once

#include <QString>

namespace zt_core {

// What identifies the terminal to the back office, in the log and on receipts.
struct DeviceInfo {
    QString appName;
    QString appVersion;
    QString manufacturer;        // the computer name
    QString modelNumber;         // the operating system's product name
    QString deviceSerialNumber;  // the machine's own id
    QString serialNumber;        // derived from the machine id; empty when that is empty
};

}  // namespace zt_core
