#pragma once

// The desktop's tray for the daily sales host: a QSystemTrayIcon with the
// application's icon and a QMenu. Where the desktop has no tray (a bare X
// server) nothing is shown and the home's account pop-up carries the entries.

#include <memory>

#include "rodi/domain/daily_sales/tray_icon.h"

class QMenu;
class QSystemTrayIcon;

namespace rodi {

class QtTrayIcon : public TrayIcon {
public:
    QtTrayIcon();
    ~QtTrayIcon() override;

    void create(const QString& title, const QString& tooltip) override;
    void setToolTip(const QString& tooltip) override;
    void setMenu(std::vector<TrayMenuItem> items) override;
    void popUpMenu() override;
    void destroy() override;
    void onEvent(std::function<void(const QString& event)> handler) override;
    bool isShownBySystem() const override;

    QMenu* menu() const { return menu_.get(); }

private:
    std::unique_ptr<QSystemTrayIcon> icon_;
    std::unique_ptr<QMenu> menu_;
    std::function<void(const QString&)> handler_;
};

}  // namespace rodi
