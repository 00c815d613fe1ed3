#pragma once

// Every country with an international dial code, in the order of its English
// name, as the phone pickers list them. The rows are generated offline by
// scripts/gen-country-table from Debian's iso-codes and libphonenumber data
// and checked in (country_table_data.inc).

#include <span>

#include <QString>
#include <QStringView>

namespace zt_core {

struct CountryEntry {
    const char* englishName;  // UTF-8: "Åland Islands"
    const char* nativeName;   // UTF-8, in the country's own language: "Österreich"
    const char* alpha2;       // "AT"
    const char* alpha3;       // "AUT"
    const char* dialCode;     // "+43"; the shared North American code with the area code: "+1684"
    const char* flag;         // UTF-8 emoji

    QString english() const { return QString::fromUtf8(englishName); }
    QString native() const { return QString::fromUtf8(nativeName); }
    QString iso2() const { return QString::fromLatin1(alpha2); }
    QString iso3() const { return QString::fromLatin1(alpha3); }
    QString dial() const { return QString::fromLatin1(dialCode); }
    QString flagEmoji() const { return QString::fromUtf8(flag); }
};

std::span<const CountryEntry> countryTable();

// The entry of an upper-case two- or three-letter code; none for an unknown one.
const CountryEntry* countryByAlpha2(QStringView code);
const CountryEntry* countryByAlpha3(QStringView code);

// Whether the entry matches a search text: case and accents ignored, a
// substring of the own-language name, the English name or one of the codes,
// or of the dial code written with or without "+". A blank text matches all.
bool countryMatchesSearch(const CountryEntry& entry, const QString& text);

}  // namespace zt_core
