#pragma once

// Every output a logged HTTP call reaches, switched on for one test: the log
// files (console and file strategies of the log engine), the console lines
// (developer log, debug console, DevLog) and the network inspector's stored
// calls. What a test finds missing there is masking, not silence, once it has
// seen the call in each.

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "zt_core/network/network_inspector.h"
#include "zt_core/network/sql_network_inspector_storage.h"
#include "zt_testing/test_support.h"

namespace zt_testing {

class LogOutputs {
public:
    // Starts the log engine with both strategies writing into its own folder
    // and the inspector storing into a file there.
    LogOutputs();
    // Every sink and the engine and inspector back to their empty state.
    ~LogOutputs();
    LogOutputs(const LogOutputs&) = delete;
    LogOutputs& operator=(const LogOutputs&) = delete;

    // The calls stored so far, once there are at least `atLeast` of them (up to 50).
    std::vector<zt_core::NetworkCall> calls(std::size_t atLeast);
    // The text of every log file, once it holds each of `markers` (the file
    // strategy writes in the background).
    QString logFilesHolding(const QStringList& markers);
    // The console lines so far, one a line.
    QString consoleText() const;

private:
    TempFolder folder_;
    std::vector<QString> console_;
    std::shared_ptr<zt_core::SqlNetworkInspectorStorage> storage_;
};

}  // namespace zt_testing
