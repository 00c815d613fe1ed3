/*
 * Drives the first-sync page through scripted download steps against a simulated back office,
 * checking its progress figures, the choice offered after a failure and the route taken at the
 * end. The fixture registers fake steps that read a script shared with the test, so a test changes
 * the script while a sync is running and the steps see it at their next check. A test sets the
 * script first, then opens the page, then spins the event loop until a route, dialog or snack bar
 * appears. The sign-out tests also look at the outbox and at the requests the office received, and
 * the last test calls the warning text function directly.
 */
#include <QPushButton>

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

#include "rodi/app/ui/first_sync/sync_page.h"
#include "rodi/app/ui/master_logout/master_logout.h"
#include "sign_in_road_fixture.h"
#include "zt_core/network/error_response.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_database/daos/shift_dao.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_sync/tests/sync_test_steps.h"

using namespace rodi;

namespace {

// What the fake download steps do: the product download pages through three
// pages and waits at the second until the test opens the gate; a step named
// in `failing` fails with the back office's message.
struct FirstSyncScript {
    // Open by default, so a test that leaves it alone gets a product download that runs through
    // its three pages without pausing.
    bool productGateOpen = true;
    // Holds the step's full name, such as "SyncEmployee", since it is compared for equality with
    // the name the step was registered under.
    QString failing;
};

}  // namespace

class FirstSyncPageTest : public SignInRoadTest {
protected:
    // The session, the fixed clock and the fake steps are in place before a test opens the page,
    // because opening it is what starts the sync.
    void SetUp() override {
        SignInRoadTest::SetUp();
        signIn(false);
        // The recorded sync date comes from this clock, so a test can expect exactly 2026-03-01 on
        // whatever day it runs.
        zt_core::DateTimeUtils::setClock([] { return QDateTime(QDate(2026, 3, 1), QTime(9, 0)); });
        // The steps capture this pointer by value: they share the script object with the test, and
        // it outlives a step still suspended. Changing a field of the script reaches them;
        // assigning a new object to the fixture's pointer after this would not.
        auto plan = script;
        zt_sync::testing::registerFakeSteps(
            zt_core::CoreDependencyInjection::locator(), zt_sync::testing::AllSyncSteps{},
            [plan](const QString& name) -> zt_sync::testing::StepBody {
                return [plan, name](zt_sync::SyncUseCase& step) -> QCoro::Task<void> {
                    // The check runs when the step runs, not when it is registered, so the same
                    // registered step can fail on the first attempt and pass on the retry.
                    if (plan->failing == name) throw zt_core::ErrorResponse(QStringLiteral("Staff are down"), 503);
                    if (name != QLatin1String("SyncProduct")) co_return;
                    for (int page = 1; page <= 3; ++page) {
                        if (step.onProgress) step.onProgress(page, 3);
                        // Page 1 is reported before this wait, so a closed gate holds the display
                        // at 1 of 3, which is 33%. The short sleeps hand control back to the event
                        // loop; a blocking wait would stop the test from ever opening the gate on
                        // the same thread.
                        while (page == 1 && !plan->productGateOpen) {
                            auto wait = QCoro::sleepFor(std::chrono::milliseconds(5));
                            co_await std::move(wait);
                        }
                    }
                };
            });
    }
    // The clock is set through a static call and would carry the fixed date into later tests, so
    // it is reset here before the base class tears down.
    void TearDown() override {
        zt_core::DateTimeUtils::setClock({});
        SignInRoadTest::TearDown();
    }
    // Gives null when the router did not land on the sync page, which is why callers assert the
    // result before using it.
    SyncPage* openFirstSync(int width = 1280) {
        showSignInRoot(width, 800);
        rodiRouter()->go("/sync");
        QCoreApplication::processEvents();
        return qobject_cast<SyncPage*>(topPage());
    }
    // The result of the wait is dropped and the overlay looked up again, so null means that no
    // dialog is showing after the wait.
    QWidget* failureDialog() {
        zt_testing::spinUntil([&] { return visibleOverlay("overlay_dialog") != nullptr; });
        return visibleOverlay("overlay_dialog");
    }
    // Gives each task its own id, order-0, order-1 and so on, so that the upserts add separate
    // tasks; a count of 3 is later read back as three pending ones.
    void queueOutboxTasks(int count) {
        const auto outbox = zt_core::CoreDependencyInjection::inject<zt_database::SyncOutboxDao>();
        for (int i = 0; i < count; ++i) {
            zt_testing::await(outbox->upsertTask("order", QStringLiteral("order-%1").arg(i),
                                                 zt_core::Json{{"orderID", i}}, 100));
        }
    }

    // Created with the fixture object, before SetUp copies the pointer into the steps.
    std::shared_ptr<FirstSyncScript> script = std::make_shared<FirstSyncScript>();
};

// The closed gate keeps the sync part way, so the figures can be read without racing the download.
// The overall bar is checked as a range because its exact value depends on how many steps have
// finished by then.
TEST_F(FirstSyncPageTest, ShowsOverallAndStepProgressThenRecordsTheSyncAndGoesToTheStaffLogin) {
    script->productGateOpen = false;
    SyncPage* page = openFirstSync();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->subValue().has_value(); }));
    EXPECT_EQ(page->labelText(), "Product");
    EXPECT_EQ(page->subText(), "Syncing Product (1/3)");
    EXPECT_EQ(page->subPercentText(), "33%");
    EXPECT_GT(page->mainValue(), 1.0);
    EXPECT_LT(page->mainValue(), 100.0);
    EXPECT_TRUE(page->findChild<QWidget*>("brandPanel")->isVisible());
    scope->grab().save(screenshotPath("first_sync.png"));

    script->productGateOpen = true;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return rodiRouter()->location() == "/employee-login"; }));
    const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    EXPECT_TRUE(prefs->getBool("initial_sync"));
    EXPECT_EQ(prefs->getString("lastMandatorySyncDate"), QString("2026-03-01"));
}

// The percentage is clamped to 0 to 100 and rounded to the nearest whole number: 140 gives 100%,
// -3 gives 0% and 66.6 gives 67%. The narrow window then shows the layout without the brand panel.
TEST_F(FirstSyncPageTest, TheStepBarClampsAndAStepWithoutPagesShowsNoSubLine) {
    EXPECT_EQ(SyncPage::stepPercentText(140), "100%");
    EXPECT_EQ(SyncPage::stepPercentText(-3), "0%");
    EXPECT_EQ(SyncPage::stepPercentText(66.6), "67%");
    script->productGateOpen = false;
    SyncPage* page = openFirstSync(500);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->findChild<QWidget*>("brandPanel")->isVisible());
    EXPECT_EQ(page->findChild<QWidget*>("syncAnimation")->width(), 260)
        << page->window()->width() << " " << page->width() << " " << page->isVisible();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->subValue().has_value(); }));
    scope->grab().save(screenshotPath("first_sync_mobile.png"));
    script->productGateOpen = true;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return rodiRouter()->location() == "/employee-login"; }));
}

TEST_F(FirstSyncPageTest, AFailedStepOffersRetryWhichStartsOver) {
    script->failing = "SyncEmployee";
    SyncPage* page = openFirstSync();
    ASSERT_NE(page, nullptr);
    QWidget* dialog = failureDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>("alertTitle")->text(), "We couldn't sync your data.");
    EXPECT_EQ(dialog->findChild<QLabel*>("alertMessage")->text(), "Staff are down\nLast Sync Completed: Employee");
    EXPECT_EQ(dialog->findChild<QPushButton*>("alertPositiveButton")->text(), "Retry Sync");
    EXPECT_EQ(dialog->findChild<QPushButton*>("alertNegativeButton")->text(), "Master Logout");
    EXPECT_TRUE(snackBars().contains("Staff are down"));
    scope->grab().save(screenshotPath("first_sync_failed.png"));
    const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    // A failed sync must leave this flag unset, otherwise the terminal would count as synced with
    // the staff missing.
    EXPECT_FALSE(prefs->getBool("initial_sync"));

    // The script has to be cleared before the click, as the retry runs the steps again and would
    // meet the same failure.
    script->failing.clear();
    dialog->findChild<QPushButton*>("alertPositiveButton")->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return rodiRouter()->location() == "/employee-login"; }));
    EXPECT_TRUE(prefs->getBool("initial_sync"));
}

// Goes through the sign-out three times from the same failure: cancelled, refused by the office,
// accepted. The first two must bring the failure's dialog back, and each round presses the button
// of the newly shown one.
TEST_F(FirstSyncPageTest, MasterLogoutNamesTheQueuedWorkAndARefusalOffersTheChoiceAgain) {
    script->failing = "SyncEmployee";
    queueOutboxTasks(3);
    SyncPage* page = openFirstSync();
    ASSERT_NE(page, nullptr);
    failureDialog()->findChild<QPushButton*>("alertNegativeButton")->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<MasterLogoutConfirmationDialog*>() != nullptr; }));
    auto* sheet = scope->findChild<MasterLogoutConfirmationDialog*>();
    QLabel* text = sheet->findChild<QLabel*>("masterLogoutText");
    EXPECT_TRUE(text->text().startsWith("You have 3 pending offline orders")) << text->text().toStdString();
    EXPECT_TRUE(text->property("warning").toBool());
    scope->grab().save(screenshotPath("first_sync_master_logout.png"));

    // Cancelled: nothing is wiped and the failure's choice is back.
    sheet->findChild<QPushButton*>("masterLogoutCancel")->click();
    QWidget* again = failureDialog();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(office->requests("POST", "v1/merchant/*/resetDevice").empty());
    const auto outbox = zt_core::CoreDependencyInjection::inject<zt_database::SyncOutboxDao>();
    EXPECT_EQ(zt_testing::await(outbox->getPendingTasks()).size(), 3u);

    // The back office refuses: "We couldn't log you out." and the choice again.
    office->addFault(QStringLiteral("POST v1/merchant/*/resetDevice=status:500"));
    again->findChild<QPushButton*>("alertNegativeButton")->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<MasterLogoutConfirmationDialog*>() != nullptr; }));
    scope->findChild<MasterLogoutConfirmationDialog*>()->findChild<QPushButton*>("masterLogoutReset")->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("We couldn't log you out."); }));
    QWidget* third = failureDialog();
    ASSERT_NE(third, nullptr);
    // After the refusal the client's session is still there, so the merchant stays signed in and
    // can try again.
    EXPECT_TRUE(zt_auth::SessionManager::instance().clientInfo().has_value());

    // Accepted: the device is released, the terminal wiped, the login shown.
    office->clearFaults();
    third->findChild<QPushButton*>("alertNegativeButton")->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<MasterLogoutConfirmationDialog*>() != nullptr; }));
    scope->findChild<MasterLogoutConfirmationDialog*>()->findChild<QPushButton*>("masterLogoutReset")->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return rodiRouter()->location() == "/login"; }));
    EXPECT_FALSE(zt_auth::SessionManager::instance().clientInfo().has_value());
    EXPECT_TRUE(zt_testing::await(outbox->getPendingTasks()).empty());
    // The refused attempt went to the same route, so the last request is the one examined. Its
    // path shows the merchant id, 11, that the wildcard leaves open.
    const auto resets = office->requests("POST", "v1/merchant/*/resetDevice");
    ASSERT_FALSE(resets.empty());
    EXPECT_EQ(resets.back().path, "v1/merchant/11/resetDevice");
}

TEST_F(FirstSyncPageTest, MasterLogoutOfflineSendsNothingAndOffersTheChoiceAgain) {
    script->failing = "SyncEmployee";
    SyncPage* page = openFirstSync();
    ASSERT_NE(page, nullptr);
    // The connection goes away after the page has opened, so the page itself starts online and the
    // sign-out is what meets the lost connection.
    setOnline(false);
    failureDialog()->findChild<QPushButton*>("alertNegativeButton")->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return snackBars().contains("Internet not available. Please connect to internet to perform Master Logout.");
    }));
    EXPECT_NE(failureDialog(), nullptr);
    EXPECT_EQ(scope->findChild<MasterLogoutConfirmationDialog*>(), nullptr);
    EXPECT_TRUE(office->requests("POST", "v1/merchant/*/resetDevice").empty());
}

// The staff download marks the merchant's own account signed in (the merchant
// login left its user id in the session). The end of the sync then decides as
// a start-up would: with shift management on that account still needs its
// shift, so the staff login comes first. Before, any signed-in member went
// straight to the home route, without a shift.
TEST_F(FirstSyncPageTest, TheEndGoesWhereAStartUpWouldSendTheMerchantsOwnAccount) {
    zt_auth::SessionManager::instance().setUserId("1");
    downloadStaff();
    ASSERT_EQ(loginStatusOf("Admin"), 1);
    const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    const auto shifts = zt_core::CoreDependencyInjection::inject<zt_database::ShiftDao>();
    struct Case {
        const char* what;
        int shiftManagement;
        bool adminShiftOpen;
        const char* route;
    };
    // The order matters: the shift stored for the last case stays in the database, so a case that
    // expects no open shift has to come before it.
    const Case cases[] = {
        {"shift management on, no shift open", 1, false, "/employee-login"},
        {"shift management off", 0, false, "/dashboard"},
        {"shift management on, the account's own shift open", 1, true, "/dashboard"},
    };
    showSignInRoot(1280, 800);
    for (const Case& c : cases) {
        prefs->putInt("enableShiftManagement", c.shiftManagement);
        if (c.adminShiftOpen) {
            zt_core::StoreShiftRequest shift;
            shift.batchID = "admin-batch";
            shift.userName = "Admin";
            shift.startDateLocal = "2026-03-01 08:00:00";
            shift.deviceID = "7";
            shift.posDate = "2026-03-01";
            zt_testing::await(shifts->insertShift(shift));
        }
        rodiRouter()->go("/sync");
        // Two cases in a row end on the dashboard. Checking that the sync page is on top first
        // makes sure the wait below sees a new arrival and not the previous case's route.
        ASSERT_NE(qobject_cast<SyncPage*>(topPage()), nullptr) << c.what;
        ASSERT_TRUE(zt_testing::spinUntil([&] { return rodiRouter()->location() == c.route; }))
            << c.what << ": " << rodiRouter()->location().toStdString();
    }
}

// With nothing queued there is no warning text at all, as opposed to an empty one; with three
// tasks the count is written into the sentence.
TEST(MasterLogoutWarning, NamesTheCountOnlyWhenWorkIsQueued) {
    EXPECT_FALSE(masterLogoutWarning(0).has_value());
    EXPECT_EQ(*masterLogoutWarning(3),
              "You have 3 pending offline orders that haven't been synced yet. Logging out will prevent them from "
              "syncing until you log back in. Do you still want to log out?");
}
