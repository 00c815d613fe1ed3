#pragma once

class QObject;
class QString;

namespace zt_core {

// The offline dialog of NetworkGuard, opened without blocking: over a screen
// inside a navigator the shared confirm dialog (alertDialog) with the one
// button, else a plain warning box of its own. Either is named
// "internetNotAvailableDialog". installNetworkGuardDialog makes it the guard's
// alert hook.
void showNetworkGuardDialog(QObject* context, const QString& title, const QString& message, const QString& button);
void installNetworkGuardDialog();

}  // namespace zt_core
