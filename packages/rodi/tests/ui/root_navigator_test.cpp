/*
 * Drives a real root through language changes and checks that the new language and its layout
 * direction reach the splash page, the root, the application and a dialog in a window of its own.
 * Both tests begin with showRoot, change the language through the root's locale cubit and read the
 * result straight back, so the change has to take effect before change() returns. The second test
 * also alters the application-wide direction, which outlives a root, and puts English back at its
 * end.
 */
#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include "rodi/app/ui/splash/entry_point.h"
#include "rodi_ui_fixture.h"
#include "zt_core/locale/locale_cubit.h"
#include "zt_core/widgets/network_guard_dialog.h"
#include "zt_l10n/app_localizations.h"

class RootNavigatorTest : public RodiUiTest {};

TEST_F(RootNavigatorTest, TheFirstPageIsTheSplashAndTheRootFollowsTheLanguage) {
    zt_app_shell::AppScope& root = showRoot(900, 600);
    auto* splash = qobject_cast<rodi::EntryPoint*>(topPage());
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(zt_l10n::AppLocalizations::of(splash)->localeName(), "en");

    // Arabic reads right to left once it has texts of its own; until then it shows English, laid out as English.
    const Qt::LayoutDirection arabic =
        zt_l10n::AppLocalizations::hasTranslations("ar") ? Qt::RightToLeft : Qt::LeftToRight;
    root.localeCubit().change("ar");
    EXPECT_EQ(root.layoutDirection(), arabic);
    EXPECT_EQ(splash->layoutDirection(), arabic);
    // The name follows the choice even where Arabic has no texts yet; just the direction depends
    // on hasTranslations.
    EXPECT_EQ(zt_l10n::AppLocalizations::of(splash)->localeName(), "ar");
    // A left-to-right language after Arabic shows that the direction is set anew on each change
    // and does not stick.
    root.localeCubit().change("hi");
    EXPECT_EQ(splash->layoutDirection(), Qt::LeftToRight);
}

// The direction is the application's: a dialog in a window of its own (the
// network guard's, opened for a context that is no widget) reads right to left too.
TEST_F(RootNavigatorTest, ArabicTurnsEveryWindowRightToLeft) {
    zt_app_shell::AppScope& root = showRoot(900, 600);
    if (!zt_l10n::AppLocalizations::hasTranslations("ar")) GTEST_SKIP() << "Arabic has no texts yet: it is laid out as English";
    root.localeCubit().change("ar");
    EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
    QObject context;
    zt_core::showNetworkGuardDialog(&context, QString::fromUtf8("\u0644\u0627 \u064a\u0648\u062c\u062f \u0627\u062a\u0635\u0627\u0644"),
                                    QString::fromUtf8("\u0627\u0644\u0625\u0646\u062a\u0631\u0646\u062a \u063a\u064a\u0631 \u0645\u062a\u0648\u0641\u0631. "
                                                      "\u064a\u0631\u062c\u0649 \u0627\u0644\u0627\u062a\u0635\u0627\u0644 \u0628\u0627\u0644\u0625\u0646\u062a\u0631\u0646\u062a."),
                                    QString::fromUtf8("\u062d\u0633\u0646\u0627\u064b"));
    QWidget* box = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // The context is a plain QObject, so the dialog is looked for among the top-level
            // windows; one that exists but is still hidden does not count.
            if (w->objectName() == "internetNotAvailableDialog" && w->isVisible()) box = w;
        }
        return box != nullptr;
    }));
    EXPECT_EQ(box->layoutDirection(), Qt::RightToLeft);
    box->grab().save(screenshotPath("network_guard_arabic.png"));
    box->close();
    root.localeCubit().change("en");
    EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
}

