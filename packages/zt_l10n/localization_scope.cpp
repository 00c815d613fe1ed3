#include "zt_l10n/localization_scope.h"

#include "zt_core/locale/locale_cubit.h"
#include "zt_l10n/app_localizations_delegate.h"

namespace zt_l10n {

LocalizationScope::LocalizationScope(QObject* parent)
    : QObject(parent), localizations_(AppLocalizationsDelegate::load(QLocale(QLocale::English))) {}

bool LocalizationScope::setLocale(const QLocale& locale) {
    if (!AppLocalizationsDelegate::isSupported(locale)) return false;
    if (QLocale::languageToCode(locale.language()) == localizations_->localeName()) return true;
    localizations_ = AppLocalizationsDelegate::load(locale);
    emit localeChanged();
    return true;
}

void LocalizationScope::follow(const zt_core::LocaleCubit& cubit) {
    setLocale(QLocale(cubit.state().locale));
    connect(&cubit, &zt_core::LocaleCubit::stateChanged, this,
            [this, &cubit] { setLocale(QLocale(cubit.state().locale)); });
}

std::shared_ptr<const AppLocalizations> AppLocalizations::of(const QObject* context) {
    for (const QObject* at = context; at; at = at->parent()) {
        if (const auto* scope = qobject_cast<const LocalizationScope*>(at)) return scope->localizations();
        if (const auto* scope = at->findChild<const LocalizationScope*>(QString(), Qt::FindDirectChildrenOnly))
            return scope->localizations();
    }
    return nullptr;
}

}  // namespace zt_l10n

#include "moc_localization_scope.cpp"
