#pragma once

// The settings hub's list of store flags and terminal values: which keys it
// reads, how a stored value is read and shown, their names and descriptions,
// the order and the search. Headless: the page only lays them out.

#include <map>
#include <optional>

#include <QString>
#include <QStringList>

#include "zt_core/models/catalogue/industry.h"
#include "zt_core/preference/app_preference.h"

namespace zt_core {
class LanguagePrefs;
}

namespace rodi {

using HardwareSettingValue = std::optional<zt_core::PrefValue>;
using HardwareSettingValues = std::map<QString, HardwareSettingValue>;

// The 48 keys in their reading order.
const QStringList& hardwareSettingReadKeys();

// A stored value as the hub reads it: a text that reads as a whole number
// becomes that number, "true"/"false" (any case) the bool, any other value
// stays; nothing stored is no value, except "enableManualCardPayment" (0).
HardwareSettingValue hardwareSettingValueOf(const QString& key, const HardwareSettingValue& stored);
// Every key of the list; a key that cannot be read has no value. Each read
// is written to the debug log ("Pref read: key=…, value=…").
HardwareSettingValues readHardwareSettingValues(const zt_core::AppPreference& preferences);

enum class ShownSettingKind { enabled, disabled, number, notSet, text };
struct ShownSettingValue {
    ShownSettingKind kind = ShownSettingKind::notSet;
    QString text;  // "Enabled", "Disabled", the number, "Not set" or the value's text
};
ShownSettingValue shownSettingValue(const HardwareSettingValue& value);
// The value's own text for the search: "true"/"false", the number, the text.
QString settingValueText(const HardwareSettingValue& value);

struct SettingCatalogueEntry {
    QString name;
    QString description;
};
// The name and description of a listed key; none for "customerDisplayEnabled"
// (shown by its key) and for keys the list does not show.
std::optional<SettingCatalogueEntry> settingCatalogueEntry(const QString& key);
// The name shown: the catalogue's, else the key.
QString settingDisplayName(const QString& key);

// The query as typed, trimmed and in lower case.
QString settingsSearchQuery(const QString& typed);
// The listed keys (all but "enableOnlineOrder") by code point, those matching
// `query` (key, name, description and value text, joined by blanks, in lower
// case), without "enableScanModeUI" when scan mode is not available.
QStringList listedSettingKeys(const HardwareSettingValues& values, const QString& query, bool scanModeAvailable);

// Scan-mode billing is offered on a large window outside restaurants.
bool isScanModeAvailable(bool largeWindow, zt_core::IndustrySubType subType);

// The language line: "Not selected", the code when it is not in the list,
// the native name, or "native (English)".
QString currentLanguageText(const zt_core::LanguagePrefs& prefs);

// Reads can overlap (a switch's and "Refresh preferences"); the values of a
// read started earlier never replace those of one started later.
class HardwareSettingReads {
public:
    // A new read's number.
    int begin() { return ++started_; }
    // Whether the read numbered `read` may set the values now.
    bool accept(int read) {
        if (read < applied_) return false;
        applied_ = read;
        return true;
    }

private:
    int started_ = 0;
    int applied_ = 0;
};

}  // namespace rodi
