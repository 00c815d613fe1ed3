/*
 * Walks from a signed-in home page through the access dialog to the developer page, then works the
 * page's rows by keyboard. SetUp builds the state both tests lean on: a live session token, the
 * program's hooks, a stored access code and one queued order. The exit hook is swapped for a
 * recorder, so ending the program becomes a number in a vector and the test run goes on. One test
 * shows that entering the code once is enough for the tools; the other follows the data wipe up to
 * the exit.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "rodi/app/startup/run_rodi.h"
#include "rodi/app/utils/database_viewer.h"
#include "sign_in_road_fixture.h"
#include "zt_app_shell/src/developer/developer_page.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/services/platform_files.h"
#include "zt_core/widgets/developer_access_code.h"
#include "zt_core/widgets/developer_trigger.h"
#include "zt_data_source/repository/outbox_queue.h"
#include "zt_database/database/db_helper.h"

// The developer page as the program opens it: a signed-in terminal with a
// sale waiting in the outbox, the program's hooks, the access code asked
// first.
class DeveloperPageRoadTest : public SignInRoadTest {
protected:
    void SetUp() override {
        SignInRoadTest::SetUp();
        signIn(true);
        // The first test uses this text twice: its length for the masked label, its full value in
        // the API tester.
        useLiveSession(QStringLiteral("developer-road-token"));
        rodi::setRodiHooks();
        // Set after the program's hooks, so this recorder is the one in force. It captures the
        // fixture, which is why TearDown clears it before the fixture goes.
        zt_core::PlatformFiles::exitHook() = [this](int code) { exitCodes.push_back(code); };
        const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
        zt_core::DeveloperAccessCode::storeCode(*prefs, QStringLiteral("qa@2468"));
        // Reset here and again in TearDown, so no state of the shared access check passes from one
        // test to the next.
        zt_core::DeveloperAccessCode::resetSharedForTesting();
        // A sale saved while the terminal was offline, not sent yet.
        setOnline(false);
        // Waited for, so the order is in the queue before a test body runs; the wipe test expects
        // exactly one.
        zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_data_source::OutboxQueue>()->enqueue(
            QStringLiteral("ORD-DEV-1"), false, zt_core::Json{{"orderID", "ORD-DEV-1"}}));
    }
    void TearDown() override {
        zt_core::PlatformFiles::exitHook() = nullptr;
        zt_core::DeveloperAccessCode::resetSharedForTesting();
        SignInRoadTest::TearDown();
    }
    // The access dialog over the home page; the code typed and sent.
    void enterCode(const char* code) {
        QWidget* host = &navigator();
        // The callback runs after this function has returned, so it holds its own copy of the host
        // pointer.
        zt_core::DeveloperPasswordDialog::show(host, [host] { zt_core::developerPageHook()(host); });
        auto* field = shown<QLineEdit>("developerPasswordField");
        // A fatal assertion leaves this helper only, so the calling test has to check for the page
        // itself.
        ASSERT_NE(field, nullptr);
        field->clear();
        QTest::keyClicks(field, code);
        QTest::keyClick(field, Qt::Key_Return);
    }
    zt_app_shell::DeveloperPage* page() { return shown<zt_app_shell::DeveloperPage>("developerPage", 10000); }
    void enter(const char* row) {
        QWidget* widget = shown<QWidget>(row);
        ASSERT_NE(widget, nullptr) << row;
        // The key is sent straight to the row, with the focus reason a Tab press would give.
        widget->setFocus(Qt::TabFocusReason);
        QTest::keyClick(widget, Qt::Key_Return);
    }

    // Filled by the exit hook; empty means that nothing has asked the program to end.
    std::vector<int> exitCodes;
};

TEST_F(DeveloperPageRoadTest, TheCodeOpensThePageWhoseToolsOpenWithoutAskingAgain) {
    showSignInRoot();
    rodi::rodiRouter()->go(QStringLiteral("/dashboard"));
    QCoreApplication::processEvents();
    enterCode("wrong-code");
    // Gives a page opened by mistake the time to appear; checked at once, its absence would prove
    // little.
    settle(200);
    EXPECT_EQ(scope->findChild<zt_app_shell::DeveloperPage*>(), nullptr);
    // The dialog stays for another try.
    auto* field = shown<QLineEdit>("developerPasswordField");
    ASSERT_NE(field, nullptr);
    // Removes whatever the first try left, or the right code would be typed on the end of it.
    field->clear();
    QTest::keyClicks(field, "qa@2468");
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_NE(page(), nullptr);
    // The token of the session, masked.
    auto* token = page()->findChild<QWidget*>("developerApiToken")->findChild<QLabel*>("developerRowSubtitle");
    // One star for each character, so the 20 characters of this token give 20 stars.
    EXPECT_EQ(token->text(), QString(QStringLiteral("developer-road-token").size(), QLatin1Char('*')));
    shoot("developer_page_road.png");

    enter("developerViewDatabase");
    auto* viewer = shown<rodi::SpecificSqlDbViewer>("databaseViewer", 10000);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(shown<QWidget>("developerPasswordDialog", 0), nullptr);
    // The table list is filled after the viewer opens, hence the wait. On a timeout the message
    // lists the tables that were found.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return viewer->tables().contains("sync_outbox_entity"); }, 10000))
        << viewer->tables().join(",").toStdString();
    // Takes the viewer away again, so the next row is entered from the developer page.
    zt_core::AppNavigator::pop(viewer);

    // The API tester, with the session's values, the token hidden.
    enter("developerApiTester");
    auto* tester = shown<QWidget>("apiTesterPage", 2000);
    ASSERT_NE(tester, nullptr);
    EXPECT_EQ(shown<QWidget>("developerPasswordDialog", 0), nullptr);
    auto* testerToken = tester->findChild<QLineEdit*>("apiTesterToken");
    ASSERT_NE(testerToken, nullptr);
    EXPECT_EQ(testerToken->text(), QStringLiteral("developer-road-token"));
    // text() returns the real value whatever the echo mode, so the hiding needs a check of its
    // own.
    EXPECT_EQ(testerToken->echoMode(), QLineEdit::Password);
}

TEST_F(DeveloperPageRoadTest, TheWipeNamesTheUnsentSaleDeletesTheTerminalsDataAndEnds) {
    showSignInRoot();
    rodi::rodiRouter()->go(QStringLiteral("/dashboard"));
    QCoreApplication::processEvents();
    enterCode("qa@2468");
    ASSERT_NE(page(), nullptr);
    const QString folder = zt_database::DbHelper::dataFolder();
    // Without the file in place beforehand, its absence after the wipe would show nothing.
    ASSERT_TRUE(QFile::exists(QDir(folder).filePath("db.sqlite")));
    enter("developerDeleteData");
    auto* unsent = shown<QLabel>("deleteDataUnsent");
    ASSERT_NE(unsent, nullptr);
    EXPECT_EQ(unsent->text(), "1 pending offline order hasn't been synced yet and will be deleted.");
    shoot("developer_page_road_delete.png");
    auto* confirm = shown<QPushButton>("deleteDataConfirm");
    confirm->setFocus(Qt::TabFocusReason);
    // Space is the key a QPushButton answers by itself.
    QTest::keyClick(confirm, Qt::Key_Space);
    auto* ok = shown<QPushButton>("dataDeletedOk", 10000);
    ASSERT_NE(ok, nullptr);
    // The "OK" button appears once the work is done, so folder, session token and preferences can
    // be checked without more waiting.
    EXPECT_FALSE(QDir(folder).exists());
    EXPECT_FALSE(zt_auth::SessionManager::instance().token().has_value());
    EXPECT_FALSE(zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->containKey("initial_sync"));
    // The program ends on the "OK", not when the data is gone.
    EXPECT_TRUE(exitCodes.empty());
    // Enter presses the focused "OK", as the program's keys do.
    ok->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ok, Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !exitCodes.empty(); }));
    // Compares the whole vector, so a second exit or a code other than 0 fails too.
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}
