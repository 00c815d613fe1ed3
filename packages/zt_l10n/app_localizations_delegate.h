#pragma once

#include <memory>

#include <QLocale>

#include "zt_l10n/app_localizations.h"

namespace zt_l10n {

// How the localisation scope gets a catalogue. Stateless: every instance is
// equal, so a rebuilt root never reloads the catalogue of an unchanged locale.
class AppLocalizationsDelegate {
public:
    // True when the locale's language is one of AppLocalizations::supportedLocales();
    // country and script do not matter, and a deprecated code ("iw") is not supported.
    static bool isSupported(const QLocale& locale);
    // The catalogue of lookupAppLocalizations, made at once: the first frame
    // after a change of language already has it. Throws UnsupportedLocaleError.
    static std::unique_ptr<AppLocalizations> load(const QLocale& locale);
    static bool shouldReload(const AppLocalizationsDelegate&) { return false; }
};

}  // namespace zt_l10n
