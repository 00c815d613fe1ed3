#pragma once

#include <functional>
#include <optional>
#include <variant>

#include <QString>
#include <QStringList>

#include "zt_core/json/json.h"

namespace rodi {

// Which program a process is, decided from its command line (without the
// program's own name). A secondary window is started by the multi-window
// launcher as "multi_window", a window id and a JSON object with its "role".
struct MainWindowEntry {};
struct CustomerDisplayEntry {};
struct DailySalesEntry {
    std::optional<zt_core::Json> initialState;  // the "state" object, when given
};
struct ApiTesterEntry {
    zt_core::Json windowArguments;  // the whole decoded object
};
using EntryChoice = std::variant<MainWindowEntry, CustomerDisplayEntry, DailySalesEntry, ApiTesterEntry>;

// Arguments of a secondary window that cannot be read are reported through
// `debugPrint` as "DSR: Failed to parse multi_window arguments: " and the
// reason, and the process becomes the customer display.
EntryChoice chooseEntry(const QStringList& arguments, const std::function<void(const QString&)>& debugPrint);

}  // namespace rodi
