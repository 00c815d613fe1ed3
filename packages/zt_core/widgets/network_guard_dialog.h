#pragma once

class QObject;
class QString;

namespace zt_core {

// The offline dialog of NetworkGuard: a plain warning box with one button,
// opened without blocking over the screen that asked. installNetworkGuardDialog
// makes it the guard's alert hook; the shared confirm dialog may replace it.
void showNetworkGuardDialog(QObject* context, const QString& title, const QString& message, const QString& button);
void installNetworkGuardDialog();

}  // namespace zt_core
