#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "zt_core/preference/app_preference.h"

namespace shared_preference_viewer {

// One stored preference as the viewer lists it.
struct PrefEntry {
    QString key;
    zt_core::PrefValue value;
};

// The type chips, in the order they are shown; "All" lets every type pass.
inline const QStringList kTypeOptions = {QStringLiteral("All"),    QStringLiteral("String"), QStringLiteral("int"),
                                         QStringLiteral("double"), QStringLiteral("bool"),   QStringLiteral("List<String>")};

// "String", "int", "double", "bool" or "List<String>".
QString typeName(const zt_core::PrefValue& value);

// A key ending in "_access_code_hash" holds a gate's code: deleting it would
// bring the developer gate back to its built-in code, so the viewer neither
// deletes it nor clears it.
bool isKeptKey(const QString& key);
// Whether the value is shown, copied and searched as "***" only: a
// secret-named key (tokens, passwords, partner credentials) or a kept key.
bool isMaskedKey(const QString& key);

// The value's text form as the viewer shows, copies and searches it: "true",
// 42, 2.5 ("2.0" for a whole real), a text as it is, a list as "[a, b]";
// "***" for a masked key.
QString shownValue(const PrefEntry& entry);

// Shown when the search text is empty or found, in any letter case, in the
// key or the shown value, and the type filter is empty, "All" or the value's
// type name.
bool passesFilter(const PrefEntry& entry, const QString& search, const QString& typeFilter);

// Every key of the store with its value, in the store's order.
std::vector<PrefEntry> readEntries(const zt_core::AppPreference& store);

}  // namespace shared_preference_viewer
