/*
 * Tests how a scope supplies a catalogue to the objects below it and what happens when its
 * language changes. A scope applies through its place in the QObject tree, and its language comes
 * from setLocale or from a LocaleCubit it follows.
 */
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "zt_core/locale/locale_cubit.h"
#include "zt_core/locale/locale_util.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_l10n/localization_scope.h"
#include "zt_testing/test_support.h"

using namespace zt_l10n;

TEST(LocalizationScope, NearestScopeAboveTheContext) {
    // Parents are declared before their children: locals are destroyed in reverse order, so each
    // child leaves its parent before the parent deletes the children it still has.
    QObject window;
    QObject page(&window);
    QObject label(&page);
    QObject elsewhere;
    EXPECT_EQ(AppLocalizations::of(&label), nullptr);
    EXPECT_EQ(AppLocalizations::of(nullptr), nullptr);

    // The parent owns the scope, so neither scope is deleted here.
    auto* outer = new LocalizationScope(&window);
    ASSERT_TRUE(outer->setLocale(QLocale("hi")));
    EXPECT_EQ(AppLocalizations::of(&label)->localeName(), "hi");
    EXPECT_EQ(AppLocalizations::of(&window)->localeName(), "hi");
    EXPECT_EQ(AppLocalizations::of(outer)->localeName(), "hi");
    EXPECT_EQ(AppLocalizations::of(&elsewhere), nullptr);

    // A scope nearer to the context wins: a secondary area in another language.
    auto* inner = new LocalizationScope(&page);
    ASSERT_TRUE(inner->setLocale(QLocale("ta")));
    EXPECT_EQ(AppLocalizations::of(&label)->localeName(), "ta");
    EXPECT_EQ(AppLocalizations::of(&window)->localeName(), "hi");
}

TEST(LocalizationScope, ChangeOfLanguage) {
    LocalizationScope scope;
    EXPECT_EQ(scope.localizations()->localeName(), "en");
    EXPECT_EQ(scope.layoutDirection(), Qt::LeftToRight);
    QSignalSpy changed(&scope, &LocalizationScope::localeChanged);
    // Held across the change to show that switching the language neither alters nor destroys a
    // catalogue in use.
    const auto english = scope.localizations();

    EXPECT_TRUE(scope.setLocale(QLocale("ar")));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(scope.localizations()->localeName(), "ar");
    // Depends on hasTranslations, so the check holds both before and after Arabic gets texts.
    EXPECT_EQ(scope.layoutDirection(),
              AppLocalizations::hasTranslations("ar") ? Qt::RightToLeft : Qt::LeftToRight);
    // A catalogue taken before the change is still usable by whoever holds it.
    EXPECT_EQ(english->localeName(), "en");

    EXPECT_TRUE(scope.setLocale(QLocale("ar_EG")));  // same language: nothing to reload
    // A refused language leaves the scope as it was: no signal, and still Arabic.
    EXPECT_FALSE(scope.setLocale(QLocale("fr")));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(scope.localizations()->localeName(), "ar");
}

TEST(LocalizationScope, FollowsTheLocaleState) {
    using namespace zt_core;
    zt_testing::TempFolder folder;
    SharedPrefImpl::initSync(folder.file("prefs.json"));
    auto prefs = std::make_shared<SharedPrefImpl>();
    // The function passed last supplies "bn", the language expected before any change.
    LocaleUtil::init(prefs, LocaleUtil::defaultSupportedLocales(), [] { return QStringLiteral("bn"); });
    {
        // The inner block ends the scope first, then the cubit, both before the preferences are
        // closed.
        LocaleCubit cubit;
        LocalizationScope scope;
        scope.follow(cubit);
        // follow takes over the current state at once, without waiting for a change.
        EXPECT_EQ(scope.localizations()->localeName(), "bn");
        cubit.change("ar");
        EXPECT_EQ(scope.localizations()->localeName(), "ar");
        EXPECT_EQ(scope.localizations()->isRightToLeft(), zt_l10n::AppLocalizations::hasTranslations("ar"));
    }
    SharedPrefImpl::close();
}
