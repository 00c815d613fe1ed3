/*
 * Drives the splash page through the real root widget: which picture it shows for the window's
 * width, when it hands over to the login page, and what it does when the session's token cannot be
 * renewed. Each test brings up the root first, takes the top page as the splash and then acts from
 * outside, by moving the fixture's clock, resizing the window or setting an error on the session
 * cubit. The results are read back from the router, the console and the session manager.
 */
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "rodi/app/ui/common/not_built_page.h"
#include "rodi/app/ui/splash/entry_point.h"
#include "rodi_ui_fixture.h"
#include "zt_app_shell/src/shell_auth_flow_page.h"

using namespace rodi;

namespace {

// Hidden overlays are passed over, so nullptr means that no dialog is on screen, even if a closed
// one is still a child of the root.
QWidget* splashTestDialog(QWidget* root) {
    for (QWidget* overlay : root->findChildren<QWidget*>("overlay_dialog")) {
        if (overlay->isVisible()) return overlay;
    }
    return nullptr;
}

}  // namespace

class SplashTest : public RodiUiTest {};

TEST_F(SplashTest, WithEmptyPreferencesTheLoginPageFollowsAfterOneSecond) {
    zt_app_shell::AppScope& root = showRoot(1280, 800);
    auto* splash = qobject_cast<EntryPoint*>(topPage());
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->pictureKind(), "raster");
    EXPECT_TRUE(splash->picturePath().endsWith("assets/images/splash_landscape.png"));
    // For a look: the splash, then the first page after it.
    root.grab().save(screenshotPath("splash_landscape.png"));

    // One millisecond short of the second the router must still be at the splash, and the next one
    // moves it: 999 + 1 = 1000. Checking both sides catches a delay that is too short as well as
    // one too long.
    clock.advance(999);
    EXPECT_EQ(rodiRouter()->location(), "/");
    clock.advance(1);
    EXPECT_EQ(rodiRouter()->location(), "/login");
    auto* login = qobject_cast<zt_app_shell::ShellAuthFlowPage*>(topPage());
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isVisible());
    EXPECT_TRUE(consoleHas("EntryPoint: sTAT SessionNavigateLogin"));
    root.grab().save(screenshotPath("after_splash_login.png"));
}

TEST_F(SplashTest, ANarrowWindowShowsTheMobilePicture) {
    zt_app_shell::AppScope& root = showRoot(500, 800);
    auto* splash = qobject_cast<EntryPoint*>(topPage());
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->pictureKind(), "raster");
    EXPECT_TRUE(splash->picturePath().endsWith("assets/images/splash_mobile.png"));
    root.grab().save(screenshotPath("splash_mobile.png"));
    // Widened to the large layout it takes the landscape picture.
    root.resize(1300, 800);
    // Lets posted layout events run before the picture is read again.
    QCoreApplication::processEvents();
    EXPECT_TRUE(splash->picturePath().endsWith("assets/images/splash_landscape.png"));
}

TEST_F(SplashTest, AFailedTokenRenewalAsksAndOnlyLogoutEndsTheSession) {
    signIn(true);
    zt_app_shell::AppScope& root = showRoot();
    ASSERT_NE(qobject_cast<EntryPoint*>(topPage()), nullptr);

    root.sessionCubit().setTokenError("The refresh was refused");
    QCoreApplication::processEvents();
    QWidget* dialog = splashTestDialog(&root);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>("alertTitle")->text(), "Your session has expired.");
    EXPECT_EQ(dialog->findChild<QLabel*>("alertMessage")->text(), "The refresh was refused");
    EXPECT_EQ(dialog->findChild<QPushButton*>("alertNegativeButton")->text(), "Cancel");
    EXPECT_TRUE(consoleHas("EntryPoint: TOKEN ERR: The refresh was refused"));
    root.grab().save(screenshotPath("splash_session_expired.png"));

    // Cancel only takes the dialog away: the splash stays and the client info is kept.
    dialog->findChild<QPushButton*>("alertNegativeButton")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(splashTestDialog(&root), nullptr);
    EXPECT_NE(qobject_cast<EntryPoint*>(topPage()), nullptr);
    EXPECT_TRUE(zt_auth::SessionManager::instance().clientInfo().has_value());

    // A second error after Cancel must ask again, with a dialog looked up anew.
    root.sessionCubit().setTokenError("The refresh was refused again");
    QCoreApplication::processEvents();
    dialog = splashTestDialog(&root);
    ASSERT_NE(dialog, nullptr);
    auto* logout = dialog->findChild<QPushButton*>("alertPositiveButton");
    ASSERT_NE(logout, nullptr);
    EXPECT_EQ(logout->text(), "Logout");
    logout->click();
    // The session ends some time after the click, so the test waits for the client info to go
    // before it reads the preferences.
    ASSERT_TRUE(zt_testing::spinUntil([] { return !zt_auth::SessionManager::instance().clientInfo().has_value(); }));
    EXPECT_FALSE(zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->containKey("client_id"));
    EXPECT_NE(qobject_cast<EntryPoint*>(topPage()), nullptr);  // no navigation follows
    EXPECT_EQ(rodiRouter()->location(), "/");
}
