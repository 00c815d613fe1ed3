/*
 * Turns a requested language code into a supported one, saves it through LocaleUtil and then
 * announces it.
 */
#include "zt_core/locale/locale_cubit.h"

#include "zt_core/locale/locale_util.h"

namespace zt_core {

LocaleCubit::LocaleCubit(QObject* parent) : QObject(parent), state_{LocaleUtil::instance().languageCode()} {}

void LocaleCubit::change(const QString& code) { change(code, {}); }

void LocaleCubit::change(const QString& code, std::vector<std::pair<QString, PrefValue>> alongside) {
    auto& util = LocaleUtil::instance();
    const QString chosen = util.isSupported(code) ? code : QStringLiteral("en");
    util.saveLocale(chosen, std::move(alongside));
    // Set before the emit because the signal carries no value: slots learn the new code from
    // state().
    state_ = LocaleState{chosen};
    emit stateChanged();
}

}  // namespace zt_core

#include "moc_locale_cubit.cpp"
