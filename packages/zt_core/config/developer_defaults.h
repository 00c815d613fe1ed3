#pragma once

#include <QString>

namespace zt_core {

class AppPreference;

// The developer and logging switches the app shell stores at start when they
// are absent: the HTTP logging and network inspector switches on in the "dev"
// environment and off elsewhere, console logging off, file logging on, crash
// reporting on in "prod" only.
// A value already stored is never changed.
struct DeveloperDefaults {
    static void seed(AppPreference& preferences, const QString& environment);
    // The two logging switches as the log set-up takes them.
    static bool consoleLogging(const AppPreference& preferences);
    static bool fileLogging(const AppPreference& preferences);
};

}  // namespace zt_core
