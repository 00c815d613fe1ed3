#include "zt_core/widgets/network_guard_dialog.h"

#include <QMessageBox>
#include <QString>

#include "zt_core/navigation/navigator.h"
#include "zt_core/services/network_guard.h"
#include "zt_core/widgets/core_dialogs.h"

namespace zt_core {

void showNetworkGuardDialog(QObject* context, const QString& title, const QString& message, const QString& button) {
    // Over a screen: the shared confirm dialog with its one button, as every
    // other question of the till looks.
    auto* screen = qobject_cast<QWidget*>(context);
    if (screen && Navigator::of(screen)) {
        AlertDialogOptions options;
        options.message = message;
        options.showNegativeButton = false;
        openAlertDialog(screen, button, title, options)->setObjectName(QStringLiteral("internetNotAvailableDialog"));
        return;
    }
    // No screen to lay it over: a window of its own.
    auto* box = new QMessageBox(QMessageBox::Warning, title, message, QMessageBox::NoButton, screen);
    box->setObjectName(QStringLiteral("internetNotAvailableDialog"));
    box->addButton(button, QMessageBox::AcceptRole);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void installNetworkGuardDialog() { NetworkGuard::setAlertHook(&showNetworkGuardDialog); }

}  // namespace zt_core
