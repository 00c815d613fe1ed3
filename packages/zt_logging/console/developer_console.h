#pragma once

#include <functional>
#include <optional>

#include <QString>

namespace zt_logging {

// One entry of the structured developer log.
struct DeveloperLogEntry {
    QString message;
    QString name;
    int level = 0;
    std::optional<QString> error;
    std::optional<QString> stackTrace;
};

// The two outputs meant for the developer: plain console lines, and the
// structured developer log. Both go to standard error by default. They never
// go through Qt's message functions, so the engine's own Qt message hook
// cannot feed on them. Tests replace the sinks to see what was written.
void debugConsolePrint(const QString& text);
void developerLog(const DeveloperLogEntry& entry);

using DebugConsoleSink = std::function<void(const QString&)>;
using DeveloperLogSink = std::function<void(const DeveloperLogEntry&)>;
// An empty function restores the standard error output.
void setDebugConsoleSink(DebugConsoleSink sink);
void setDeveloperLogSink(DeveloperLogSink sink);

// Where the code is now, one frame a line; empty where the platform cannot tell.
QString currentStackTrace();
// The text of a caught exception: what() for standard exceptions, the text of
// a thrown QString or C string, else a fixed text.
QString describeException(const std::exception_ptr& error);

}  // namespace zt_logging
