#pragma once

#include <QString>

#include "zt_core/shortcuts/app_shortcut.h"

namespace zt_core {

// The text of a key combination: "Ctrl", "Alt", "Shift", the key, joined by " + ".
struct PlatformShortcutLabel {
    static QString format(const AppShortcut& shortcut) {
        return formatRaw(shortcut.alt, shortcut.key, shortcut.shift);
    }
    static QString formatRaw(bool alt, quint64 key, bool shift) {
        QStringList parts{QStringLiteral("Ctrl")};
        if (alt) parts << QStringLiteral("Alt");
        if (shift) parts << QStringLiteral("Shift");
        parts << LogicalKey::label(key);
        return parts.join(QStringLiteral(" + "));
    }
};

}  // namespace zt_core
