#pragma once

#include <memory>

#include <QList>
#include <QString>

#include "zt_core/shortcuts/app_shortcut.h"
#include "zt_core/utils/enum_names.h"

namespace zt_core {
class AppPreference;
class AppShortcutManager;
}  // namespace zt_core

namespace rodi {

// The sixteen default shortcuts of the application, in the order of the
// settings list and of matching. Each id names its action (the screens that
// answer a shortcut switch on the id).
const QList<zt_core::AppShortcut>& rodiShortcutDefaults();

// The groups of the shortcut settings page, in the order it shows them.
enum class ShortcutGroup { cart, customer, payment, navigation };

}  // namespace rodi

namespace zt_core {
ZT_ENUM_NAMES(rodi::ShortcutGroup, "cart", "customer", "payment", "navigation")
}

namespace rodi {

// "ShortcutGroup." and the member's name.
QString shortcutGroupText(ShortcutGroup group);

// What the settings page shows beside a shortcut.
struct ShortcutCatalogueEntry {
    ShortcutGroup group = ShortcutGroup::navigation;
    QString description;
    QString icon;  // the stem of one of zt_widgets' SVG icons
};
// The entry of an id; an id the catalogue does not hold is shown under
// navigation, without a description or icon (the page draws the keyboard).
ShortcutCatalogueEntry shortcutCatalogueEntry(const QString& id);

// A manager over the defaults with the overrides stored in `preferences`
// applied; it becomes the core's current manager.
std::unique_ptr<zt_core::AppShortcutManager> makeRodiShortcutManager(std::shared_ptr<zt_core::AppPreference> preferences);

// The application's one shortcut manager: made at the first call over the
// preference store of the service locator, kept for the process.
zt_core::AppShortcutManager& rodiShortcutManager();

}  // namespace rodi
