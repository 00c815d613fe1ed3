#include <QCoreApplication>

#include <gtest/gtest.h>

#include "rodi/app/ui/splash/entry_point.h"
#include "rodi_ui_fixture.h"
#include "zt_core/locale/locale_cubit.h"
#include "zt_l10n/app_localizations.h"

class RootNavigatorTest : public RodiUiTest {};

TEST_F(RootNavigatorTest, TheFirstPageIsTheSplashAndTheRootFollowsTheLanguage) {
    zt_app_shell::AppScope& root = showRoot(900, 600);
    auto* splash = qobject_cast<rodi::EntryPoint*>(topPage());
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(zt_l10n::AppLocalizations::of(splash)->localeName(), "en");

    root.localeCubit().change("ar");
    EXPECT_EQ(root.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(splash->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(zt_l10n::AppLocalizations::of(splash)->localeName(), "ar");
    root.localeCubit().change("hi");
    EXPECT_EQ(splash->layoutDirection(), Qt::LeftToRight);
}
