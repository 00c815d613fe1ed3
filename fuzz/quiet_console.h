#pragma once

#include "zt_logging/console/developer_console.h"

// A reader that logs what it rejects would print a line for every input the
// fuzzer tries; the log engine's work still runs, only the console is silent.
inline void silenceDeveloperConsole() {
    zt_logging::setDebugConsoleSink([](const QString&) {});
    zt_logging::setDeveloperLogSink([](const zt_logging::DeveloperLogEntry&) {});
}
