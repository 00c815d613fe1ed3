/*
 * Checks on a shown main window that a new locale turns the layout direction of the window and of
 * a label inside it, and that the localization looked up from that label follows.
 */
#include <QLabel>

#include <gtest/gtest.h>

#include "rodi/app/main_window.h"
#include "zt_l10n/app_localizations.h"
#include "zt_l10n/localization_scope.h"

TEST(MainWindowLocalization, ArabicTurnsTheWindowRightToLeft) {
    rodi::MainWindow window;
    auto* label = new QLabel(&window);
    window.setCentralWidget(label);
    window.show();
    EXPECT_EQ(window.layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(zt_l10n::AppLocalizations::of(label)->localeName(), "en");

    ASSERT_TRUE(window.localization().setLocale(QLocale("ar")));
    EXPECT_EQ(window.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(label->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(zt_l10n::AppLocalizations::of(label)->localeName(), "ar");

    // Hindi after Arabic shows that the direction is also turned back.
    ASSERT_TRUE(window.localization().setLocale(QLocale("hi")));
    EXPECT_EQ(window.layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(label->layoutDirection(), Qt::LeftToRight);
}
