/*
 * Offers the stored languages that the message catalogue can show and saves the one picked. select
 * ends in load, so listeners receive a fresh LanguageLoaded with the choice read back from the
 * preferences.
 */
#include "rodi/domain/settings/language/language_cubit.h"

#include <QSet>

#include "zt_core/locale/locale_cubit.h"
#include "zt_l10n/app_localizations.h"

namespace rodi {

bool isSupportedLanguageCode(const QString& code) {
    static const QSet<QString> codes = [] {
        QSet<QString> out;
        for (const QString& locale : zt_l10n::AppLocalizations::supportedLocales()) {
            // Keeps the part before the first underscore: "en_GB" gives "en", and a locale without
            // one is taken whole.
            out.insert(locale.section(QLatin1Char('_'), 0, 0));
        }
        return out;
    }();
    return codes.contains(code);
}

LanguageCubit::LanguageCubit(zt_core::LanguagePrefs prefs, zt_core::LocaleCubit* locale, QObject* parent)
    : Cubit(LanguageLoading{}, parent), prefs_(std::move(prefs)), locale_(locale) {}

void LanguageCubit::load() {
    LanguageLoaded loaded;
    for (zt_core::LanguageOption& option : prefs_.getList()) {
        // The normalised code serves the check alone; the option keeps its code as stored.
        if (isSupportedLanguageCode(zt_core::LanguagePrefs::normalizeCode(option.code))) {
            loaded.options.push_back(std::move(option));
        }
    }
    loaded.selectedCode = prefs_.getSelectedCode();
    emitState(std::move(loaded));
}

void LanguageCubit::select(const QString& code) {
    const QString normalized = zt_core::LanguagePrefs::normalizeCode(code);
    // Both keys in one write: a restart never finds the choice and the locale disagreeing.
    if (locale_) {
        locale_->change(normalized, {zt_core::LanguagePrefs::selectedCodeEntry(code)});
    } else {
        // Without a locale holder, or once it is destroyed, the choice is stored and no locale is
        // switched.
        prefs_.setSelectedCode(code);
    }
    load();
}

}  // namespace rodi

#include "moc_language_cubit.cpp"
