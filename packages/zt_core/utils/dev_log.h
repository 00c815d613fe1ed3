#pragma once

#include <functional>

#include <QString>

namespace zt_core {

// The developer console: short diagnostic lines under a name, for whoever runs
// the program from a terminal. They never reach the log files.
struct DevLog {
    using Sink = std::function<void(const QString& name, const QString& message)>;

    static void write(const QString& message, const QString& name = {});
    // Replaces where lines go (tests read them this way); an empty sink
    // restores the console. Returns the sink it replaced.
    static Sink setSink(Sink sink);
};

}  // namespace zt_core
