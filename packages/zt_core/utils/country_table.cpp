/*
 * Holds the country rows as a compile-time array and answers code lookups and free-text searches
 * over it. Lookups scan the rows in order and return pointers into the static array, so callers
 * never own or free them. A search folds both the typed text and the entry's fields in the same
 * way before comparing.
 */
#include "zt_core/utils/country_table.h"

#include <array>

namespace zt_core {

namespace {

constexpr std::array kCountryRows = std::to_array<CountryEntry>({
#include "zt_core/utils/country_table_data.inc"
});

// Lower case without marks: "Österreich" reads "osterreich".
QString countrySearchFold(const QString& text) {
    // Compatibility decomposition splits "Ö" into "O" and a combining mark, which the loop can
    // then drop.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_SpacingCombining ||
            c.category() == QChar::Mark_Enclosing) {
            continue;
        }
        out += c.toCaseFolded();
    }
    return out;
}

}  // namespace

std::span<const CountryEntry> countryTable() { return kCountryRows; }

// The comparison is case-sensitive: "AT" can match where "at" gives nullptr.
const CountryEntry* countryByAlpha2(QStringView code) {
    for (const CountryEntry& entry : kCountryRows)
        if (code == QLatin1String(entry.alpha2)) return &entry;
    return nullptr;
}

const CountryEntry* countryByAlpha3(QStringView code) {
    for (const CountryEntry& entry : kCountryRows)
        if (code == QLatin1String(entry.alpha3)) return &entry;
    return nullptr;
}

bool countryMatchesSearch(const CountryEntry& entry, const QString& text) {
    const QString wanted = countrySearchFold(text.trimmed());
    // Text made up only of spaces or combining marks also folds to nothing and matches.
    if (wanted.isEmpty()) return true;
    const QString dial = entry.dial();
    for (const QString& field : {entry.native(), entry.english(), entry.iso2(), entry.iso3(), dial, dial.mid(1)}) {
        if (countrySearchFold(field).contains(wanted)) return true;
    }
    return false;
}

}  // namespace zt_core
