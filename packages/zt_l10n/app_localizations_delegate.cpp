#include "zt_l10n/app_localizations_delegate.h"

namespace zt_l10n {

bool AppLocalizationsDelegate::isSupported(const QLocale& locale) {
    return AppLocalizations::supportedLocales().contains(QLocale::languageToCode(locale.language()));
}

std::unique_ptr<AppLocalizations> AppLocalizationsDelegate::load(const QLocale& locale) {
    return lookupAppLocalizations(locale);
}

}  // namespace zt_l10n
