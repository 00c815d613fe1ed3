#pragma once

#include <functional>
#include <optional>
#include <variant>

#include <QString>
#include <QStringList>

#include "zt_core/json/json.h"

namespace rodi {

// Which program a process is, decided from its command line (without the
// program's own name). A secondary window is started by the till as
// "multi_window", a window id and a JSON object with its "role" and the
// "channel" (the local socket path) on which it gets its state. A "state" or
// a "seed" there is never read: another local user can read a command line,
// so nothing of the sale or the session travels on it.
struct MainWindowEntry {};
struct CustomerDisplayEntry {
    std::optional<QString> channel;
};
struct DailySalesEntry {
    std::optional<QString> channel;
};
struct ApiTesterEntry {
    zt_core::Json windowArguments;  // the decoded object without "state" and "seed"
    std::optional<QString> channel;
};
using EntryChoice = std::variant<MainWindowEntry, CustomerDisplayEntry, DailySalesEntry, ApiTesterEntry>;

// Arguments of a secondary window that cannot be read are reported through
// `debugPrint` as "DSR: Failed to parse multi_window arguments: " and the
// reason (never the arguments), and the process becomes the customer display
// without a channel.
EntryChoice chooseEntry(const QStringList& arguments, const std::function<void(const QString&)>& debugPrint);

}  // namespace rodi
