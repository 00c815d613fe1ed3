/*
 * Turns the contents of a preference store into entries and answers the viewer's questions about
 * each one: its type name, its text and whether it passes the filter. Masking is decided by the
 * key alone and sits inside shownValue, so whoever takes the text from there, passesFilter
 * included, gets the mask and not the stored value.
 */
#include "shared_preference_viewer/src/pref_entry.h"

#include <type_traits>

#include "zt_core/network/http_masking.h"
#include "zt_core/utils/number_text.h"

namespace shared_preference_viewer {

QString typeName(const zt_core::PrefValue& value) {
    return std::visit(
        [](const auto& v) -> QString {
            using V = std::decay_t<decltype(v)>;
            // These names have to match kTypeOptions letter for letter, since passesFilter
            // compares them with the chosen chip. The last branch takes whatever is left, the text
            // list.
            if constexpr (std::is_same_v<V, bool>) return QStringLiteral("bool");
            else if constexpr (std::is_same_v<V, qint64>) return QStringLiteral("int");
            else if constexpr (std::is_same_v<V, double>) return QStringLiteral("double");
            else if constexpr (std::is_same_v<V, QString>) return QStringLiteral("String");
            else return QStringLiteral("List<String>");
        },
        value);
}

bool isKeptKey(const QString& key) { return key.endsWith(QLatin1String("_access_code_hash")); }

bool isMaskedKey(const QString& key) { return isKeptKey(key) || zt_core::isSecretName(key); }

QString shownValue(const PrefEntry& entry) {
    if (isMaskedKey(entry.key)) return zt_core::kMaskedValue;
    return std::visit(
        [](const auto& v) -> QString {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>) return v ? QStringLiteral("true") : QStringLiteral("false");
            else if constexpr (std::is_same_v<V, qint64>) return QString::number(v);
            else if constexpr (std::is_same_v<V, double>) return zt_core::doubleToQString(v);
            else if constexpr (std::is_same_v<V, QString>) return v;
            else return QLatin1Char('[') + v.join(QStringLiteral(", ")) + QLatin1Char(']');
        },
        entry.value);
}

bool passesFilter(const PrefEntry& entry, const QString& search, const QString& typeFilter) {
    // The search runs over the shown text, so typing part of a masked value does not find its
    // entry, while "*" finds every masked one.
    const bool found = search.isEmpty() || entry.key.contains(search, Qt::CaseInsensitive) ||
                       shownValue(entry).contains(search, Qt::CaseInsensitive);
    const bool typed = typeFilter.isEmpty() || typeFilter == QLatin1String("All") || typeFilter == typeName(entry.value);
    return found && typed;
}

std::vector<PrefEntry> readEntries(const zt_core::AppPreference& store) {
    std::vector<PrefEntry> entries;
    for (const QString& key : store.keys()) {
        // A key for which the store returns no value is left out, so there can be fewer entries
        // than keys.
        if (auto value = store.getDynamic(key)) entries.push_back({key, std::move(*value)});
    }
    return entries;
}

}  // namespace shared_preference_viewer
