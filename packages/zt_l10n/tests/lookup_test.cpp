#include <typeinfo>

#include <gtest/gtest.h>

#include "zt_core/locale/locale_util.h"
#include "zt_l10n/app_localizations_ar.h"
#include "zt_l10n/app_localizations_delegate.h"
#include "zt_l10n/app_localizations_en.h"
#include "zt_l10n/app_localizations_hi.h"
#include "zt_l10n/app_localizations_te.h"
#include "zt_l10n/unsupported_locale_error.h"

using namespace zt_l10n;

TEST(CatalogueLookup, CountryAndScriptDoNotMatter) {
    const struct {
        const char* locale;
        const std::type_info& type;
        const char* localeName;
    } cases[] = {
        {"en", typeid(AppLocalizationsEn), "en"},
        {"en_IN", typeid(AppLocalizationsEn), "en"},
        {"en_US", typeid(AppLocalizationsEn), "en"},
        {"hi", typeid(AppLocalizationsHi), "hi"},
        {"hi_IN", typeid(AppLocalizationsHi), "hi"},
        {"te", typeid(AppLocalizationsTe), "te"},
        {"ar_AE", typeid(AppLocalizationsAr), "ar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const QLocale locale{QString::fromLatin1(c.locale)};
        ASSERT_TRUE(AppLocalizationsDelegate::isSupported(locale));
        const auto catalogue = lookupAppLocalizations(locale);
        const auto& looked = *catalogue;
        EXPECT_EQ(typeid(looked), c.type);
        EXPECT_EQ(catalogue->localeName(), c.localeName);
        const auto loaded = AppLocalizationsDelegate::load(locale);
        const auto& loadedRef = *loaded;
        EXPECT_EQ(typeid(loadedRef), c.type);
    }
}

TEST(CatalogueLookup, EveryLanguageInListOrderGivesItsOwnClass) {
    const QStringList expected{"ar", "bn", "en", "gu", "hi", "kn", "ml", "mr", "or", "pa", "ta", "te"};
    EXPECT_EQ(AppLocalizations::supportedLocales(), expected);
    // The locale state tests chosen codes against its own copy of the list.
    EXPECT_EQ(zt_core::LocaleUtil::defaultSupportedLocales(), expected);
    for (const QString& code : expected) {
        const auto catalogue = lookupAppLocalizations(QLocale(code));
        EXPECT_EQ(catalogue->localeName(), code);
        EXPECT_EQ(catalogue->isRightToLeft(), code == "ar") << code.toStdString();
    }
}

TEST(CatalogueLookup, UnsupportedAndDeprecatedLanguagesAreRefused) {
    // "iw" is the withdrawn code of Hebrew: it reads as "he", which is not ours.
    for (const char* code : {"fr", "iw", "he", "id", "in", "de_DE"}) {
        SCOPED_TRACE(code);
        const QLocale locale{QString::fromLatin1(code)};
        EXPECT_FALSE(AppLocalizationsDelegate::isSupported(locale));
        try {
            lookupAppLocalizations(locale);
            ADD_FAILURE() << "no error";
        } catch (const UnsupportedLocaleError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("AppLocalizations.delegate failed to load unsupported locale \"", 0), 0u)
                << message;
        }
        EXPECT_THROW(AppLocalizationsDelegate::load(locale), UnsupportedLocaleError);
    }
}
