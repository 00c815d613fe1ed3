#include "zt_core/widgets/network_guard_dialog.h"

#include <QMessageBox>
#include <QString>

#include "zt_core/services/network_guard.h"

namespace zt_core {

void showNetworkGuardDialog(QObject* context, const QString& title, const QString& message, const QString& button) {
    auto* box = new QMessageBox(QMessageBox::Warning, title, message, QMessageBox::NoButton,
                                qobject_cast<QWidget*>(context));
    box->setObjectName(QStringLiteral("internetNotAvailableDialog"));
    box->addButton(button, QMessageBox::AcceptRole);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void installNetworkGuardDialog() { NetworkGuard::setAlertHook(&showNetworkGuardDialog); }

}  // namespace zt_core
