#pragma once

class QObject;
class QString;

namespace zt_core {

// The offline dialog of NetworkGuard: the shared confirm dialog with its one
// button (openAlertWindow), named "internetNotAvailableDialog", in a window of
// its own modal to the screen that asked, opened without blocking.
// installNetworkGuardDialog makes it the guard's alert hook.
void showNetworkGuardDialog(QObject* context, const QString& title, const QString& message, const QString& button);
void installNetworkGuardDialog();

}  // namespace zt_core
