#include "zt_core/widgets/network_guard_dialog.h"

#include <QDialog>
#include <QString>

#include "zt_core/services/network_guard.h"
#include "zt_core/widgets/core_dialogs.h"

namespace zt_core {

void showNetworkGuardDialog(QObject* context, const QString& title, const QString& message, const QString& button) {
    // The shared confirm dialog with its one button, in a window of its own:
    // it comes from a check that a page's own flow awaits, and that flow goes
    // on under it with its pages as they were.
    AlertDialogOptions options;
    options.message = message;
    options.showNegativeButton = false;
    openAlertWindow(qobject_cast<QWidget*>(context), button, title, options)
        ->setObjectName(QStringLiteral("internetNotAvailableDialog"));
}

void installNetworkGuardDialog() { NetworkGuard::setAlertHook(&showNetworkGuardDialog); }

}  // namespace zt_core
