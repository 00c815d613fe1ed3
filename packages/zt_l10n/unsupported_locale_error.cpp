/*
 * Builds the text of the error thrown for a language without a catalogue, quoting the locale by
 * its BCP 47 name.
 */
#include "zt_l10n/unsupported_locale_error.h"

#include <QString>

namespace zt_l10n {

namespace {
std::string unsupportedLocaleMessage(const QLocale& locale) {
    return QStringLiteral(
               "AppLocalizations.delegate failed to load unsupported locale \"%1\". This is likely an issue "
               "with the catalogue generator (packages/zt_l10n/generator/gen_l10n.py); please report it with "
               "a reproducible sample and the generator's configuration (the message files it was run on).")
        .arg(locale.bcp47Name())
        .toStdString();
}
}  // namespace

// The text is made by a free function because std::invalid_argument needs it before this object
// exists.
UnsupportedLocaleError::UnsupportedLocaleError(const QLocale& locale)
    : std::invalid_argument(unsupportedLocaleMessage(locale)) {}

}  // namespace zt_l10n
