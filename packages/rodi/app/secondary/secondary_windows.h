#pragma once

#include <functional>
#include <optional>

#include <QRect>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "zt_core/json/json.h"

class QWidget;

namespace rodi {

// The entries of the secondary windows, each a process of this program of its
// own (started with "multi_window", a window id and {"role", "channel"}).
// With the till's channel each reads its one-time key from standard input,
// connects, says "ready" and quits when the channel closes; without one it
// shows what it was given alone. Each returns its window, shown, deleted
// when closed.
//
// The customer display.
QWidget* cfdMain(const std::optional<QString>& channel = std::nullopt);
// A window's frame kept within the screen's free area: moved in, and made
// smaller only where the screen is smaller than it (a title bar off the
// screen cannot be reached to move the window back).
QRect secondaryFrameOnScreen(const QRect& wanted, const QRect& freeArea);

// The daily sales window, "Daily Sales Report" at (200, 200), 360 x 500
// (within the screen); its
// figures come as "dsr.push".
QWidget* dsrMain(const std::optional<QString>& channel, const std::optional<zt_core::Json>& initialState = std::nullopt);
// The API tester, 760 x 900 centred on its screen (within it); its seed comes as
// "api_tester.seed" on the channel, or as "seed" of `windowArguments` when
// started without one. A seed that cannot be read prints
// "ApiTester: failed to parse window seed: " and the reason; the page starts
// without it.
QWidget* runApiTesterWindow(const zt_core::Json& windowArguments, const std::optional<QString>& channel = std::nullopt);

// The program started for the API tester's windows (this one unless a test
// plays another).
QString& apiTesterWindowProgram();
// Where the tester windows' console lines go (a test reads them); none: this
// process's standard error.
std::function<void(const QString& line)>& apiTesterWindowConsole();

// Opens the API tester in a new window, each call one more, and hands it the
// session's seed over its channel; the till keeps no copy. A failure prints
// "ApiTester: failed to open window: " and the reason, nothing else.
QCoro::Task<void> openApiTesterWindow();
// The tester windows of this till that are up and were handed their seed.
int openApiTesterWindowCount();

}  // namespace rodi
