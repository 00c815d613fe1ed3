// The home screen's till money movement and chat support, offscreen, against
// the simulator on loopback with the database in a real SQLite file.

#include <QDesktopServices>
#include <QLineEdit>
#include <QRadioButton>

#include "rodi/app/ui/batch_sift_cash_declaration/cash_declaration_dialog.h"
#include "rodi/app/ui/common/not_built_page.h"
#include "rodi/app/ui/home/home_actions.h"
#include "use_cases_fixture.h"
#include "zt_auth/staff/shift_cubits.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_data_source/repository/day_shift_repository.h"

class HomeActionsTest : public UseCaseTest {
protected:
    void TearDown() override {
        // The opener is shared beyond one test, and the chat test's replacement captures its local
        // list by reference. TearDown also runs after a failed assertion, so no lambda with a dead
        // reference is left behind.
        rodi::homeUrlOpener() = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
        closeRoot();
        UseCaseTest::TearDown();
    }
    // A root holding the app-wide open-shift holder over a plain navigator
    // whose page stands for the home screen.
    QWidget* showHome() {
        showScope({zt_app_shell::ztBlocFactory<zt_auth::OpenShiftCubit>([] { return new zt_auth::OpenShiftCubit(); })},
                  homeStandIn());
        return scope->navigator();
    }
    // A shift open on this terminal, as the shift dialog records it.
    void openShift(const QString& deviceId) {
        const QString today = zt_core::DateTimeUtils::getCurrentDateOnly();
        const zt_core::StoreShiftRequest open =
            zt_auth::newShiftRequest("Anna", zt_core::DateTimeUtils::getCurrentDate(), deviceId, "Asia/Kolkata", today);
        // The row must be stored before the cubit is asked, as getOpenShiftInfo() turns the stored
        // shift into the OpenShiftInfo state asserted below.
        zt_testing::await(use<zt_data_source::ShiftInfoRepository>()->setShiftOpenInLocalDb(open));
        auto* shifts = scope->holder<zt_auth::OpenShiftCubit>();
        zt_testing::await(shifts->getOpenShiftInfo());
        ASSERT_TRUE(std::holds_alternative<zt_auth::OpenShiftInfo>(shifts->state()));
    }
    QWidget* waitForNamed(const char* name) {
        QWidget* found = nullptr;
        zt_testing::spinUntil([&] {
            found = visibleOverlay(name);
            return found != nullptr;
        });
        // Null when spinUntil gave up before such an overlay showed, so the caller checks it
        // before use.
        return found;
    }
    // Withdraws 200 in the till dialog.
    void withdraw200() {
        rodi::CashDeclarationDialog* dialog = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            // Hidden dialogs are passed over, since a closed one may still be a child of the
            // scope.
            for (auto* candidate : scope->findChildren<rodi::CashDeclarationDialog*>()) {
                if (candidate->isVisible()) dialog = candidate;
            }
            return dialog != nullptr;
        }));
        auto* amount = dialog->findChild<QLineEdit*>(QStringLiteral("cashDeclarationAmount"));
        amount->insert(QStringLiteral("200"));
        // Raised by hand with the field's full text, so a slot on textEdited has seen 200 before
        // the direction is chosen and Done is clicked.
        emit amount->textEdited(amount->text());
        dialog->findChild<QRadioButton*>(QStringLiteral("cashDeclarationWithdrawMoney"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("cashDeclarationDone"))->click();
        // Done does not finish the movement: a second dialog asks again, and its own Done has to
        // be clicked too.
        QWidget* confirm = waitForNamed("cashConfirmDialog");
        ASSERT_NE(confirm, nullptr);
        confirm->findChild<QPushButton*>(QStringLiteral("cashConfirmDone"))->click();
    }
    void waitSnack(const QString& text) {
        // The list compares whole texts, so a bar that merely includes the text does not count.
        EXPECT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains(text); }))
            << text.toStdString() << " among " << snackBars().join('|').toStdString();
    }
};

TEST_F(HomeActionsTest, TillManagementNeedsAnActiveShiftAndSaysWhatTheServiceRefuses) {
    QWidget* home = showHome();
    // No shift known: said, no dialog.
    zt_logging::runGuarded(rodi::openTillManagement(home), "test");
    waitSnack("Open shift details are unavailable.");
    EXPECT_EQ(visibleOverlay("cashDeclarationDialog"), nullptr);
    // Looks at hidden children as well, so a dialog built but not shown would fail here.
    EXPECT_TRUE(scope->findChildren<rodi::CashDeclarationDialog*>().isEmpty());

    // A shift whose device is blank: the service refuses the movement, and
    // the cashier is told instead of the error going unseen.
    openShift(QString());
    zt_logging::runGuarded(rodi::openTillManagement(home), "test");
    withdraw200();
    // The first part of the test already left one bar with this same text, so waiting for the text
    // alone would succeed at once. The count has to go from one to two.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().count("Open shift details are unavailable.") == 2; }))
        << snackBars().join('|').toStdString();
    EXPECT_TRUE(office->requests("POST", "v1/merchant/3/postBankTransaction").empty());
}

TEST_F(HomeActionsTest, APostedTillMovementIsSaidAndRefreshesTheHome) {
    QWidget* home = showHome();
    openShift(QStringLiteral("7"));
    int refreshed = 0;
    rodi::TillManagementOptions options;
    options.refreshed = [&] { ++refreshed; };
    zt_logging::runGuarded(rodi::openTillManagement(home, options), "test");
    withdraw200();
    waitSnack("Transaction posted");
    // Checked without a wait, so the callback has to have run by the time the bar is seen.
    EXPECT_EQ(refreshed, 1);
    const auto sent = office->requests("POST", "v1/merchant/3/postBankTransaction");
    // Fatal because front() below needs an element. Exactly one also rules out a double posting.
    ASSERT_EQ(sent.size(), 1u);
    const auto body = zt_core::Json::parse(sent.front().body.toStdString());
    // The withdraw button decides this type. The amount stays a positive 200, so the type carries
    // the direction.
    EXPECT_EQ(body["transactionType"], "TRN_CASH_DRAWN");
    EXPECT_EQ(body["deviceID"], "7");
    EXPECT_DOUBLE_EQ(body["amount"].get<double>(), 200);
    // No printer is set up: the slip's failure is said too.
    EXPECT_TRUE(zt_testing::spinUntil([&] { return snackBars().size() >= 2; })) << snackBars().join('|').toStdString();
    scope->grab().save(screenshotPath(QStringLiteral("home_till_movement_posted.png")));
}

TEST_F(HomeActionsTest, ChatSupportTriesTheAppThenTheWebThenTheHelpPage) {
    const rodi::ChatSupportLinks links = rodi::chatSupportLinks(
        QStringLiteral("+91 80000 00000"), QStringLiteral("Demo & Retail"), QStringLiteral("3"), QStringLiteral("11"),
        QStringLiteral("7"));
    EXPECT_EQ(links.message.split('\n'),
              (QStringList{"Hi Sellory Team!", "Here are my store details", "Company Name: Demo & Retail", "Chain ID: 3",
                           "Store ID: 11", "Device ID: 7"}));
    EXPECT_EQ(links.app.scheme(), "whatsapp");
    EXPECT_EQ(links.app.host(), "send");
    // An & in the name has to travel as %26. Left bare, it would end the text value after "Demo "
    // and the decoded value would no longer equal the message.
    const QUrlQuery query(links.app);
    // The store's name cannot break out of its query value.
    EXPECT_EQ(query.queryItemValue("text", QUrl::FullyDecoded), links.message);
    EXPECT_FALSE(links.app.toString(QUrl::FullyEncoded).contains("& Retail"));
    EXPECT_EQ(links.web.scheme(), "https");

    QWidget* home = showHome();
    QStringList opened;
    for (const bool appOpens : {true, false}) {
        opened.clear();
        // When the app opens, the list must stop at "whatsapp". When it does not, the web link is
        // tried second and accepted, giving "whatsapp" then "https".
        rodi::homeUrlOpener() = [&, appOpens](const QUrl& url) {
            opened << url.scheme();
            return url.scheme() == "whatsapp" ? appOpens : !appOpens;
        };
        zt_testing::await(rodi::openChatSupport(home));
        EXPECT_EQ(opened, appOpens ? QStringList{"whatsapp"} : (QStringList{"whatsapp", "https"}));
    }
    // Neither opens: the help page.
    rodi::homeUrlOpener() = [](const QUrl&) { return false; };
    // Started rather than awaited, and the page is polled for while the task may still be running.
    zt_logging::runGuarded(rodi::openChatSupport(home), "test");
    EXPECT_TRUE(zt_testing::spinUntil([&] {
        for (auto* page : scope->findChildren<QWidget*>(QStringLiteral("helpSupportPage"))) {
            if (page->isVisible()) return true;
        }
        return false;
    }));
}
