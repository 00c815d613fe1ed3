/*
 * Checks how a locale becomes a message catalogue. Only the language part counts, a language
 * outside the supported list is refused with an error, and a language counts as translated when
 * its message file holds texts. The direct lookup and the delegate's load are both tried, as
 * callers can take either way. What a catalogue is gets judged by its dynamic class or its
 * localeName.
 */
#include <algorithm>
#include <typeinfo>

#include <gtest/gtest.h>

#include "zt_core/locale/locale_util.h"
#include "zt_l10n/app_localizations_ar.h"
#include "zt_l10n/app_localizations_delegate.h"
#include "zt_l10n/app_localizations_en.h"
#include "zt_l10n/app_localizations_hi.h"
#include "zt_l10n/app_localizations_te.h"
#include "zt_l10n/unsupported_locale_error.h"
#include "message_files.h"

using namespace zt_l10n;

TEST(CatalogueLookup, CountryAndScriptDoNotMatter) {
    // std::type_info cannot be copied, so a row holds a reference; the objects typeid yields live
    // until the program ends.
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
        // Asserted, not expected, because the lookup below throws for a language that is not
        // supported.
        ASSERT_TRUE(AppLocalizationsDelegate::isSupported(locale));
        const auto catalogue = lookupAppLocalizations(locale);
        // typeid gives the dynamic class only for an object of polymorphic type, not for the
        // pointer to it, so the object is named first.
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
    // List equality includes the order, so moving a code in either list fails here even when the
    // same twelve are present.
    EXPECT_EQ(AppLocalizations::supportedLocales(), expected);
    // The locale state tests chosen codes against its own copy of the list.
    EXPECT_EQ(zt_core::LocaleUtil::defaultSupportedLocales(), expected);
    for (const QString& code : expected) {
        const auto catalogue = lookupAppLocalizations(QLocale(code));
        EXPECT_EQ(catalogue->localeName(), code);
        // Right to left only with texts of its own: until then it is English throughout.
        EXPECT_EQ(catalogue->isRightToLeft(), code == "ar" && AppLocalizations::hasTranslations(code)) << code.toStdString();
    }
}

TEST(CatalogueLookup, UnsupportedAndDeprecatedLanguagesAreRefused) {
    // "iw" is the withdrawn code of Hebrew: it reads as "he", which is not ours.
    for (const char* code : {"fr", "iw", "he", "id", "in", "de_DE"}) {
        SCOPED_TRACE(code);
        const QLocale locale{QString::fromLatin1(code)};
        EXPECT_FALSE(AppLocalizationsDelegate::isSupported(locale));
        // Caught by hand instead of with EXPECT_THROW, so that the text of the error can be
        // examined too.
        try {
            lookupAppLocalizations(locale);
            ADD_FAILURE() << "no error";
        } catch (const UnsupportedLocaleError& e) {
            const std::string message = e.what();
            // A search backwards from position 0 can match only at the very start, so the result 0
            // means that the message begins with this text.
            EXPECT_EQ(message.rfind("AppLocalizations.delegate failed to load unsupported locale \"", 0), 0u)
                << message;
        }
        EXPECT_THROW(AppLocalizationsDelegate::load(locale), UnsupportedLocaleError);
    }
}

// Only a language whose file holds texts counts as translated; the others are
// shown in English (their file is read, so adding one text changes the answer).
TEST(CatalogueLookup, OnlyLanguagesWithTextsOfTheirOwnCountAsTranslated) {
    EXPECT_TRUE(AppLocalizations::hasTranslations(QStringLiteral("en")));
    for (const QString& code : AppLocalizations::supportedLocales()) {
        if (code == QLatin1String("en")) continue;
        const QJsonObject file = zt_l10n::testing::messageFile(code);
        const QStringList keys = file.keys();
        // Entries such as "@@locale" are no texts, so a file holding nothing else counts as
        // untranslated. A file that cannot be read has no keys and gives false as well.
        const bool ownTexts = std::any_of(keys.begin(), keys.end(), zt_l10n::testing::isMessageKey);
        EXPECT_EQ(AppLocalizations::hasTranslations(code), ownTexts) << code.toStdString();
    }
    EXPECT_FALSE(AppLocalizations::hasTranslations(QStringLiteral("EN"))) << "codes are matched exactly";
    EXPECT_FALSE(AppLocalizations::hasTranslations(QStringLiteral("id")));
}
