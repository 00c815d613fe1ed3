#pragma once

// The system tray as the daily sales host uses it; the program gives the
// desktop's (QSystemTrayIcon and QMenu), tests a recording one.

#include <functional>
#include <vector>

#include <QString>

namespace rodi {

struct TrayMenuItem {
    QString label;  // empty for a separator
    std::function<void()> action;

    bool isSeparator() const { return label.isEmpty(); }
};

class TrayIcon {
public:
    virtual ~TrayIcon() = default;
    // Shows the icon; may throw when the tray refuses it.
    virtual void create(const QString& title, const QString& tooltip) = 0;
    virtual void setToolTip(const QString& tooltip) = 0;
    virtual void setMenu(std::vector<TrayMenuItem> items) = 0;
    virtual void popUpMenu() = 0;
    // Removes the icon; may throw.
    virtual void destroy() = 0;
    // Icon events as text ("click", "right-click", ...).
    virtual void onEvent(std::function<void(const QString& event)> handler) = 0;
    // False where the desktop has no tray (the home's account pop-up then
    // offers the window instead).
    virtual bool isShownBySystem() const = 0;
};

}  // namespace rodi
