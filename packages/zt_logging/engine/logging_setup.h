#pragma once

#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_logging/models/log_event.h"
#include "zt_logging/strategies/daily_file_logging_strategy.h"

namespace zt_logging {

// The device fields every event carries.
struct LoggingDeviceInfo {
    QString serialNumber;
    QString deviceSerialNumber;
    QString manufacturer;
    QString modelNumber;
    QString appVersion;
    std::optional<QString> buildTimeUtc;  // "unknown" when the build carries none

    // "serial_number", "device_serial_number", "manufacturer", "model_number",
    // "app_version", "build_time_utc", in that order.
    LogContext toContext() const;
};

// What the app shell hands over at start-up; the two switches are the
// preferences "enable_console_logging" and "enable_file_logging", read by the
// shell (this package sits below the preference store).
struct LoggingSetup {
    QString appName;
    QString environment;
    LoggingDeviceInfo device;
    bool consoleLogging = false;
    bool fileLogging = true;
    LogFileEnvironment files;
};

// Initialises the engine with the console, the application file and the
// socket file strategies, in that order.
QCoro::Task<void> setUpLogging(LoggingSetup setup);

}  // namespace zt_logging
