#pragma once

#include <QList>
#include <QString>

#include "zt_core/shortcuts/logical_key.h"

namespace zt_core {

// One keyboard action: a stable id, its settings label and its combination.
// Ctrl belongs to every combination and is not stored.
struct AppShortcut {
    QString id;
    QString label;
    quint64 key = LogicalKey::unknown;
    bool shift = false;
    bool alt = false;

    AppShortcut copyWith(bool newAlt, quint64 newKey, bool newShift) const {
        return AppShortcut{id, label, newKey, newShift, newAlt};
    }
    bool sameCombination(quint64 otherKey, bool otherShift, bool otherAlt) const {
        return key == otherKey && shift == otherShift && alt == otherAlt;
    }
};

// The sixteen actions in the order of the settings list and of matching.
QList<AppShortcut> defaultAppShortcuts();

}  // namespace zt_core
