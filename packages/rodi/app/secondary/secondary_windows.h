#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "zt_core/json/json.h"

class QWidget;

namespace rodi {

// The entries of the secondary windows, each a process of this program of its
// own (started with "multi_window", a window id and its arguments). Until
// their screens are built the daily sales and API tester windows show their
// title and that they are not available yet. Each returns its window, shown,
// deleted when closed.
//
// The customer display: with the till's channel it reads its key from
// standard input, connects, says "ready" and quits when the channel closes;
// without one it shows the welcome screen alone.
QWidget* cfdMain(const std::optional<QString>& channel = std::nullopt);
QWidget* dsrMain(std::optional<zt_core::Json> initialState);
QWidget* runApiTesterWindow(const zt_core::Json& windowArguments);

// How a secondary window's process is started: the program and its
// arguments; false with the reason when it could not be.
using WindowLauncher = std::function<bool(const QString& program, const QStringList& arguments, QString* error)>;
// The launcher in use: a detached process of this program unless a test
// plays another.
WindowLauncher& secondaryWindowLauncher();

// Opens the API tester in a new window. The window's arguments are
// {"role": "api_tester"} only: another local user can read a process's
// command line, so no seed taken from the session travels there. A failure
// prints "ApiTester: failed to open window: " and the reason.
QCoro::Task<void> openApiTesterWindow();

}  // namespace rodi
