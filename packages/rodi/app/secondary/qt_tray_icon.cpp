/*
 * Puts the host's entry in the system tray and turns the tray's activations into event names for
 * one handler. The icon and the menu are separate objects: setMenu fills the menu, but nothing
 * ties it to the icon, so it opens when popUpMenu is called. The icon is shown from create, and
 * only where the desktop reports a tray.
 */
#include "rodi/app/secondary/qt_tray_icon.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>

namespace rodi {

QtTrayIcon::QtTrayIcon() : icon_(std::make_unique<QSystemTrayIcon>()), menu_(std::make_unique<QMenu>()) {
    menu_->setObjectName(QStringLiteral("dsrTrayMenu"));
    QObject::connect(icon_.get(), &QSystemTrayIcon::activated, icon_.get(),
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         // Activations that come before onEvent has set a handler are dropped, not
                         // kept for later.
                         if (!handler_) return;
                         switch (reason) {
                             case QSystemTrayIcon::Trigger: handler_(QStringLiteral("click")); break;
                             case QSystemTrayIcon::Context: handler_(QStringLiteral("right-click")); break;
                             case QSystemTrayIcon::DoubleClick: handler_(QStringLiteral("double-click")); break;
                             case QSystemTrayIcon::MiddleClick: handler_(QStringLiteral("middle-click")); break;
                             default: handler_(QStringLiteral("unknown")); break;
                         }
                     });
}

QtTrayIcon::~QtTrayIcon() = default;

void QtTrayIcon::create(const QString& title, const QString& tooltip) {
    // The application's own icon: the tray shows the program it belongs to.
    icon_->setIcon(QApplication::windowIcon());
    // With the title "Sales" and an empty tooltip, the icon's tip reads "Sales".
    icon_->setToolTip(tooltip.isEmpty() ? title : tooltip);
    if (isShownBySystem()) icon_->show();
}

void QtTrayIcon::setToolTip(const QString& tooltip) { icon_->setToolTip(tooltip); }

void QtTrayIcon::setMenu(std::vector<TrayMenuItem> items) {
    // Clearing also deletes the actions the menu owns, and the callbacks held by their connections
    // go with them.
    menu_->clear();
    for (TrayMenuItem& item : items) {
        if (item.isSeparator()) {
            menu_->addSeparator();
            continue;
        }
        QAction* action = menu_->addAction(item.label);
        action->setEnabled(true);
        // The callback moves into the connection, so it outlives `items`, which ends with this
        // call.
        QObject::connect(action, &QAction::triggered, menu_.get(), [run = std::move(item.action)] {
            if (run) run();
        });
    }
    // The menu pops up from our own handler on a left click as well, so the
    // system's own context menu stays unset.
}

void QtTrayIcon::popUpMenu() { menu_->popup(QCursor::pos()); }

void QtTrayIcon::destroy() {
    menu_->hide();
    icon_->hide();
}

void QtTrayIcon::onEvent(std::function<void(const QString&)> handler) { handler_ = std::move(handler); }

bool QtTrayIcon::isShownBySystem() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

}  // namespace rodi
