#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>

#include "zt_app_shell/src/build_metadata.h"
#include "zt_core/services/device_helper.h"
#include "zt_logging/strategies/daily_file_logging_strategy.h"

namespace zt_database {
class DatabaseEnvironment;
}

namespace zt_app_shell {

// Where the app manager finds the machine: the platform's own unless a test
// plays another one. Every empty member means the platform default.
struct ShellEnvironment {
    // The folder of the session's files, one set per app and environment
    // (the platform's application data folder by default).
    QString sessionFolder;
    // One preference file and one secret file for every environment in place
    // of the sets of `sessionFolder` (tests of a single environment).
    QString preferencesFile;
    QString secretsFile;
    std::optional<zt_core::DevicePlatform> devicePlatform;
    std::optional<BuildMetadata> buildMetadata;
    // The database location; the app configuration's names and the documents
    // folder by default.
    std::function<std::shared_ptr<zt_database::DatabaseEnvironment>()> databaseEnvironment;
    zt_logging::LogFileEnvironment logFiles;
    // The main back office's address in place of the configuration's (tests
    // point it at the simulator on loopback); empty: the configuration's.
    QString backOfficeUrl;
    // Milliseconds of a monotonic clock for the token reuse window.
    std::function<qint64()> tokenClock;
};

}  // namespace zt_app_shell
