/*
 * Drives the staff sign-in, shift and logout screens through their real widgets and checks the
 * result in the router, the session, the local database and the requests received by a simulated
 * back office. The fixtures build on one another: the first brings the app to the staff login, the
 * next turns on shift management under a fixed clock, and the last signs a staff member in and
 * opens the logout dialog. Clicks start work that finishes later, so most checks wait for a page,
 * dialog or message before they read anything else. The clock and the currency hook are set
 * through static functions and have to be put back.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "rodi/app/ui/common/not_built_page.h"
#include "rodi/app/ui/batch_sift_cash_declaration/cash_declaration_dialog.h"
#include "rodi/app/ui/staff_login/shift_dialogs.h"
#include "rodi/app/ui/staff_login/user_login_page.h"
#include "rodi/app/ui/staff_login/user_logout_confirmation.h"
#include "sign_in_road_fixture.h"
#include "zt_auth/domain/sign_in_use_cases.h"
#include "zt_core/models/store/device_response.h"
#include "zt_data_source/repository/core_repository.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_database/daos/shift_dao.h"
#include "zt_sync/download/store_sync_steps.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/widget_support.h"
#include "tools/backoffice_sim/routes/routes.h"
#include "zt_widgets/textfields/form_elements.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_core/services/network_guard.h"

using namespace rodi;

// Starts with the staff downloaded and the first sign-in done, so that a test can go straight to
// the staff login. The base SetUp has to run first, since the steps here use what it prepares.
class StaffLoginPageTest : public SignInRoadTest {
protected:
    void SetUp() override {
        SignInRoadTest::SetUp();
        downloadStaff();
        auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
        prefs->putBool("initial_sync", true);
        signIn(true);
    }
    // Opens the staff login in a window of the given width. Returns null if another page ended up
    // on top, so callers check the pointer before using it.
    UserLoginPage* openStaffLogin(int width = 1280) {
        showSignInRoot(width, 800);
        rodiRouter()->go("/employee-login");
        // Lets the navigation's queued events run before the top page is looked up.
        QCoreApplication::processEvents();
        auto* page = qobject_cast<UserLoginPage*>(topPage());
        if (page) settle();  // the employee list
        return page;
    }
    // Returns right after the click. The outcome of a sign-in comes later and has to be waited
    // for, whereas the form's own refusal of an empty password can be read at once.
    void logIn(UserLoginPage* page, const QString& user, const QString& password) {
        page->userNameField()->lineEdit()->setText(user);
        page->passwordField()->lineEdit()->setText(password);
        page->logInButton()->click();
    }
    // Gives false when the location has not been reached within the limit, so the caller should
    // assert on the result.
    bool waitForLocation(const QString& location) {
        return zt_testing::spinUntil([&] { return rodiRouter()->location() == location; }, 5000);
    }
};

TEST_F(StaffLoginPageTest, ShowsTheFormBesideTheBrandAndSignsInWithoutShiftManagement) {
    UserLoginPage* page = openStaffLogin();
    ASSERT_NE(page, nullptr);
    // Widgets are found by object name. Renaming one in the page makes findChild return null here,
    // so names and tests have to change together.
    EXPECT_EQ(page->findChild<QLabel*>("staffInfo1")->text(), "Demo Retail");
    EXPECT_EQ(page->findChild<QLabel*>("staffInfo2")->text(), "Chain 3   •  Store ID: 11");
    EXPECT_EQ(page->findChild<QLabel*>("staffInfo3")->text(), "Device: 7");
    EXPECT_TRUE(page->findChild<QWidget*>("brandPanel")->isVisible());
    EXPECT_EQ(page->findChild<QWidget*>("staffLoginScroll")->width(), 500);
    // The fields' pictures: the user and the lock before the text, and the
    // toggle that shows what a press does.
    EXPECT_EQ(page->userNameField()->lineEdit()->actions().size(), 1);
    // One action is the lock picture alone: the show/hide toggle is a separate button and is not
    // counted.
    EXPECT_EQ(page->passwordField()->lineEdit()->actions().size(), 1);
    QPushButton* toggle = page->passwordField()->toggle();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->property("toggleImage").toString(), "show_toggle");
    EXPECT_FALSE(toggle->icon().isNull());
    // The picture names what the next press will do, so after the text is revealed it changes to
    // the hiding one. The second click below hides the text again before the screenshot.
    toggle->click();
    EXPECT_EQ(toggle->property("toggleImage").toString(), "hide_toggle");
    EXPECT_EQ(page->passwordField()->lineEdit()->echoMode(), QLineEdit::Normal);
    toggle->click();
    scope->grab().save(screenshotPath("staff_login.png"));

    // An empty password is refused at the form.
    logIn(page, "Anna", "");
    EXPECT_EQ(page->findChild<QLabel*>("staffPasswordError")->text(), "Please enter password");
    // Not loading shows that no sign-in was started for the empty password.
    EXPECT_FALSE(page->isLoading());

    // One digit off the password that is accepted below, so the user name is right and the
    // password alone causes the refusal.
    logIn(page, "Anna", "2469");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("Incorrect username or password."); }));
    EXPECT_EQ(rodiRouter()->location(), "/employee-login");
    EXPECT_EQ(page->userNameField()->lineEdit()->text(), "Anna");  // the fields keep their text

    // Spaces around both entries and the case of the name are ignored. The session afterwards
    // holds the stored name "Anna" and not the text typed here.
    logIn(page, "  ANNA", " 2468 ");
    ASSERT_TRUE(waitForLocation("/dashboard"));
    EXPECT_TRUE(snackBars().contains("Login Success"));
    EXPECT_EQ(loginStatusOf("Anna"), 1);
    // Signing Anna in leaves the status of the other staff member untouched.
    EXPECT_EQ(loginStatusOf("Admin"), 0);
    EXPECT_EQ(zt_auth::SessionManager::instance().userName(), QString("Anna"));
    EXPECT_EQ(zt_auth::SessionManager::instance().userId(), QString("2"));
    // The staff login is gone from under the home page.
    EXPECT_FALSE(navigator().canPop());
}

// The session's records come from the local database once the store's
// chain, store and device are there: the staff login names the chain, and
// prices read in the chain's currency.
TEST_F(StaffLoginPageTest, TheChainIsNamedAndPricesShowItsCurrency) {
    struct Row {
        const char* currency;
        const char* name;
        bool icon;           // the dirham is drawn as an icon beside the number
        const char* symbol;  // the naira as a sign in the text
    };
    // The hook asks the session at each call, so it serves both rows of the loop without being set
    // again.
    zt_widgets::sessionCurrencyHook() = [] { return zt_auth::SessionManager::instance().currencyCode(); };
    for (const Row& row : {Row{"AED", "Dirham Trading", true, ""}, Row{"NGN", "Naira Stores", false, "\u20A6"}}) {
        SCOPED_TRACE(row.currency);
        backoffice_sim::RouteTable table;
        // Added ahead of the standard routes, because the test relies on this answer for
        // getChainInfo and not on a standard one.
        table.add("GET", QStringLiteral("v1/merchant/*/getChainInfo"),
                  [row](const backoffice_sim::SimRequest&, const QStringList&, backoffice_sim::SimState&) {
                      const zt_core::Json chain{{"chainID", 3}, {"companyName", row.name}, {"countryCode", "AE"},
                                                {"currencyCode", row.currency}, {"timezone", "Asia/Dubai"}};
                      return backoffice_sim::jsonReply({{"status", 200}, {"data", zt_core::Json::array({chain})},
                                                        {"currency", zt_core::Json::array()},
                                                        {"countryList", zt_core::Json::array()}});
                  });
        backoffice_sim::registerAllRoutes(table);
        office->routes() = table;
        for (auto step : std::vector<std::shared_ptr<zt_sync::SyncUseCase>>{
                 zt_core::CoreDependencyInjection::inject<zt_sync::SyncChain>(),
                 zt_core::CoreDependencyInjection::inject<zt_sync::SyncStore>()}) {
            // Each step is awaited before the next begins, so the chain is stored before the
            // store.
            zt_testing::await(step->call());
        }
        // The session's device 7 as the device download stores it.
        zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_data_source::CoreRepository>()->insertDevice(
            zt_core::DeviceDTO::fromJson({{"deviceID", 7}, {"serialNumber", "SIM-11-7"}, {"deviceName", "Terminal 7"},
                                          {"storeID", 11}, {"chainID", 3}, {"isActive", 1}})));
        zt_auth::SessionManager::instance().setUserId("1");  // the merchant's own account
        // Runs after the chain, store and device have been saved, since the session's data is put
        // together from those records. FAIL ends the test with the error's own message.
        const auto meta = zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_auth::GetSessionMeta>()->call());
        if (const auto* failed = std::get_if<zt_core::Error<zt_core::SessionMeta>>(&meta)) {
            FAIL() << failed->message.toStdString();
        }
        UserLoginPage* page = openStaffLogin();
        ASSERT_NE(page, nullptr);
        // The label is filled after the page opens, so the test waits for the chain's name first
        // and compares the full text afterwards.
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            return page->findChild<QLabel*>("staffInfo2")->text().startsWith(QString::fromUtf8(row.name));
        })) << page->findChild<QLabel*>("staffInfo2")->text().toStdString();
        EXPECT_EQ(page->findChild<QLabel*>("staffInfo2")->text(), QString::fromUtf8(row.name) + "   •  Store ID: 11");
        EXPECT_EQ(zt_auth::SessionManager::instance().currencyCode(), row.currency);
        EXPECT_EQ(zt_widgets::sessionCurrencyCode(), row.currency);
        zt_widgets::PriceTextWrapper price(25.5);
        // Compares the presence of an icon with the row: AED expects one, NGN expects none and has
        // its sign in the text instead.
        EXPECT_EQ(price.currencyIcon() != nullptr, row.icon);
        EXPECT_TRUE(price.priceText()->text().contains(QString::fromUtf8(row.symbol)));
        EXPECT_FALSE(price.priceText()->text().contains(QString::fromUtf8("\u20B9")));  // no rupee sign
        scope->grab().save(screenshotPath(QStringLiteral("staff_login_%1.png").arg(row.currency)));
        // Closes the window so that the next currency starts with a fresh login page and not with
        // labels from this one.
        closeRoot();
    }
    // Takes the hook away again, as it would otherwise go on answering for tests that run later in
    // the same process.
    zt_widgets::sessionCurrencyHook() = nullptr;
    zt_core::NetworkGuard::setAlertHook(nullptr);
}

TEST_F(StaffLoginPageTest, ANarrowWindowShowsTheFormAloneAndTheSuggestionsHoldEveryMatch) {
    UserLoginPage* page = openStaffLogin(500);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->findChild<QWidget*>("brandPanel")->isVisible());
    // Here the form is 48 narrower than the window, whereas in the 1280 window it has its full
    // width of 500.
    EXPECT_EQ(page->findChild<QWidget*>("staffLoginScroll")->width(), 452);
    scope->grab().save(screenshotPath("staff_login_mobile.png"));
    const auto names = [](const std::vector<zt_core::UserInfo>& users) {
        QStringList out;
        for (const auto& u : users) out << u.userName;
        return out;
    };
    const std::vector<zt_core::UserInfo> staff{{1, "Anna"}, {2, "Joanne"}, {3, "Ravi"}, {4, "Mary Ann"}};
    // The text is matched anywhere in the name and without regard to case: at the start of Anna,
    // inside Joanne and in the second word of Mary Ann. Ravi has no "an". The matches keep the
    // order of the list.
    EXPECT_EQ(names(UserLoginPage::suggestionsFor(staff, "an")), QStringList({"Anna", "Joanne", "Mary Ann"}));
    // The query is not trimmed: the leading space has to match too, which leaves just the name
    // with a space before "Ann".
    EXPECT_EQ(names(UserLoginPage::suggestionsFor(staff, " an")), QStringList({"Mary Ann"}));
    // An empty query suggests nobody, not the whole staff.
    EXPECT_TRUE(UserLoginPage::suggestionsFor(staff, "").empty());
    EXPECT_EQ(names(UserLoginPage::suggestionsFor(page->employees(), "a")), QStringList({"Admin", "Anna", "Meera"}));
}

// Adds shift management to the login: the setting is on, the time stands at 10:00:00 on
// 2026-03-01, and the back office has that same day open for store 11. A test that moves the clock
// to another date has to move the open day with it.
class StaffShiftTest : public StaffLoginPageTest {
protected:
    void SetUp() override {
        StaffLoginPageTest::SetUp();
        zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->putInt("enableShiftManagement", 1);
        zt_core::DateTimeUtils::setClock([] { return QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0)); });
        office->state().openDays[11] = "2026-03-01";
    }
    // Drops the fixed clock before the base cleans up. gtest runs TearDown even when an assertion
    // has ended the test early, so the clock does not leak into later tests.
    void TearDown() override {
        zt_core::DateTimeUtils::setClock({});
        StaffLoginPageTest::TearDown();
    }
    // Puts a shift into the local database without telling the back office. It begins two hours
    // before the fixed clock and has no closing date, so it counts as open. Tests that also need
    // it in the back office set `openShifts` themselves.
    void storeShift(const QString& user, const QString& batch) {
        zt_core::StoreShiftRequest shift;
        shift.batchID = batch;
        shift.userName = user;
        shift.startDateLocal = "2026-03-01 08:00:00";
        shift.deviceID = "7";
        shift.posDate = "2026-03-01";
        zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_database::ShiftDao>()->insertShift(shift));
    }
};

TEST_F(StaffShiftTest, WithoutAnOpenShiftTheStaffMemberOpensOneAndGoesOn) {
    UserLoginPage* page = openStaffLogin();
    ASSERT_NE(page, nullptr);
    logIn(page, "anna", "2468");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<OpenShiftDialog*>() != nullptr; }));
    auto* dialog = scope->findChild<OpenShiftDialog*>();
    // The dialog shows the name as it was typed, here in lower case.
    EXPECT_EQ(dialog->findChild<QLabel*>("openShiftUser")->text(), "Username : anna");
    EXPECT_EQ(dialog->findChild<QLabel*>("openShiftTime")->text(), "Open Time : 2026-03-01 10:00:00");
    scope->grab().save(screenshotPath("staff_login_open_shift.png"));
    dialog->findChild<QPushButton*>("openShiftYes")->click();
    ASSERT_TRUE(waitForLocation("/dashboard"));
    EXPECT_TRUE(snackBars().contains("Shift Open Successfully"));
    // Depends on the fixed clock and the device number, so changing either calls for a new
    // expected value.
    const QString batch = "52866d0d07c2854292b475adff5ee1b3";  // start "2026-03-01 10:00:00", device "7"
    EXPECT_EQ(zt_auth::SessionManager::instance().batchId(), batch);
    // The same batch id has to be in the session and in the local database, and the back office
    // must have received exactly one request to open it.
    const auto open = zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_database::ShiftDao>()->getOpenShiftInfo());
    ASSERT_TRUE(open.has_value());
    EXPECT_EQ(open->batchID, batch);
    EXPECT_EQ(office->requests("POST", "v1/merchant/11/batch/open").size(), 1u);
}

TEST_F(StaffShiftTest, ADuplicateAnswerIsOnlyShiftAlreadyOpenAndNothingIsSaved) {
    // An entry for store 11 is enough to make the back office refuse, even an empty object. The
    // local database has no shift, so the login still offers to open one and the refusal comes
    // after "Yes".
    office->state().openShifts[11] = zt_core::Json::object();  // the back office has one already
    UserLoginPage* page = openStaffLogin();
    ASSERT_NE(page, nullptr);
    logIn(page, "Anna", "2468");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<OpenShiftDialog*>() != nullptr; }));
    scope->findChild<OpenShiftDialog*>()->findChild<QPushButton*>("openShiftYes")->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("Shift Already Open"); }));
    // Gives a late success message the time to appear, so that the check for its absence means
    // something.
    settle();
    EXPECT_FALSE(snackBars().contains("Shift Open Successfully"));
    EXPECT_NE(scope->findChild<OpenShiftDialog*>(), nullptr);  // still open with its buttons
    // The local database must not record a shift that the back office did not accept, or the next
    // login would find one to continue.
    EXPECT_FALSE(zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_database::ShiftDao>()->checkIsShiftAlreadyOpen()));
    EXPECT_EQ(rodiRouter()->location(), "/employee-login");
    // "No" leaves the staff member on the sign-in screen without a shift.
    scope->findChild<OpenShiftDialog*>()->findChild<QPushButton*>("openShiftNo")->click();
    // The dialog is looked up again after pending work has run, since closing a widget need not
    // delete it at once.
    settle();
    EXPECT_EQ(scope->findChild<OpenShiftDialog*>(), nullptr);
    EXPECT_EQ(rodiRouter()->location(), "/employee-login");
}

TEST_F(StaffShiftTest, TheSameUsersShiftIsContinuedAndAnotherUsersRefusesTheSignIn) {
    // The spaces around the name are deliberate: the owner is shown as "Admin", and the login as
    // "admin" further down still counts as the same user.
    storeShift(" Admin ", "admin-batch");
    UserLoginPage* page = openStaffLogin();
    ASSERT_NE(page, nullptr);
    logIn(page, "Anna", "2468");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<ShiftAlreadyOpenDialog*>() != nullptr; }));
    auto* refusal = scope->findChild<ShiftAlreadyOpenDialog*>();
    EXPECT_EQ(refusal->findChild<QLabel*>("shiftOwnerName")->text(), "Admin");
    EXPECT_TRUE(refusal->findChild<QLabel*>("shiftAlreadyOpenAdvice")->text().startsWith("Please ask Admin to log in"));
    scope->grab().save(screenshotPath("staff_login_shift_refused.png"));
    // A refusal has to undo the sign-in: Anna's status returns to 0 and the session keeps neither
    // her id nor her name. The status is waited for because it is not bound to the moment the
    // dialog appears.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return loginStatusOf("Anna") == 0; }));
    EXPECT_FALSE(zt_auth::SessionManager::instance().userId().has_value());
    EXPECT_FALSE(zt_auth::SessionManager::instance().userName().has_value());
    refusal->findChild<QPushButton*>("shiftAlreadyOpenOkay")->click();
    settle();
    EXPECT_EQ(rodiRouter()->location(), "/employee-login");

    logIn(page, "admin", "1234");
    ASSERT_TRUE(waitForLocation("/dashboard"));
    // The batch and its day are taken over from the stored shift, and no request to open one is
    // sent.
    EXPECT_EQ(zt_auth::SessionManager::instance().batchId(), "admin-batch");
    EXPECT_EQ(zt_auth::SessionManager::instance().posDate(), "2026-03-01");
    EXPECT_TRUE(office->requests("POST", "v1/merchant/11/batch/open").empty());
}

// Covers logging out, with a helper that signs Anna in and one that opens the confirmation. A test
// that needs an open shift stores it before signing in.
class StaffLogoutTest : public StaffShiftTest {
protected:
    // Anna signed in on the home page.
    void signInAnna() {
        UserLoginPage* page = openStaffLogin();
        ASSERT_NE(page, nullptr);
        // Turned off before the login click so that no shift dialog comes between the login and
        // the home page. The logout's box for closing a shift still appears with this setting off,
        // as it follows from the stored open shift.
        zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->putInt("enableShiftManagement", 0);
        logIn(page, "Anna", "2468");
        ASSERT_TRUE(waitForLocation("/dashboard"));
    }
    // Starts the confirmation without waiting for its answer, since the answer comes from a click
    // made later by the test. If the dialog does not show up in time the result is null, which the
    // callers check.
    QWidget* openLogout() {
        zt_logging::runGuarded(UserLogoutConfirmation::navigate(topPage(), [](QWidget*) {
            rodiRouter()->go("/dashboard");
        }), QStringLiteral("test"));
        zt_testing::spinUntil([&] { return scope->findChild<UserLogoutConfirmation*>() != nullptr; });
        return scope->findChild<UserLogoutConfirmation*>();
    }
};

TEST_F(StaffLogoutTest, WithoutAnOpenShiftThereIsNoBoxAndYesLogsOut) {
    signInAnna();
    auto* dialog = qobject_cast<UserLogoutConfirmation*>(openLogout());
    ASSERT_NE(dialog, nullptr);
    // With no shift stored there is nothing to close, so the box is absent altogether and not
    // merely unticked or disabled.
    EXPECT_EQ(dialog->closeShiftBox(), nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>("logoutQuestion")->text(), "Are you sure you want to logout?");
    dialog->findChild<QPushButton*>("logoutYes")->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return qobject_cast<UserLoginPage*>(topPage()) != nullptr; }));
    EXPECT_EQ(scope->findChild<UserLogoutConfirmation*>(), nullptr);
    EXPECT_EQ(loginStatusOf("Anna"), 0);
    EXPECT_FALSE(zt_auth::SessionManager::instance().userId().has_value());
    // The home page is gone from the stack, so there is no way back to it after logging out.
    EXPECT_FALSE(navigator().canPop());
}

TEST_F(StaffLogoutTest, TheTickedBoxClosesTheShiftWithNothingDeclaredThenLogsOut) {
    // The shift is made known to both sides, locally here and in the back office on the next line,
    // because closing it involves both.
    storeShift("Anna", "anna-batch");
    office->state().openShifts[11] = zt_core::Json::object();
    signInAnna();
    auto* dialog = qobject_cast<UserLogoutConfirmation*>(openLogout());
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->closeShiftBox(), nullptr);
    EXPECT_EQ(dialog->closeShiftBox()->text(), "Do you also want to close shift for: Anna");
    // Closing the shift is a choice: unless the box is ticked, it starts out as not wanted.
    EXPECT_FALSE(dialog->closeShiftBox()->isChecked());
    dialog->closeShiftBox()->click();
    scope->grab().save(screenshotPath("staff_logout_close_shift.png"));
    dialog->findChild<QPushButton*>("logoutYes")->click();
    // The login page marks the end of the whole logout, so the requests are read after it has
    // appeared.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return qobject_cast<UserLoginPage*>(topPage()) != nullptr; }));
    const auto closes = office->requests("POST", "v1/merchant/11/batch/close");
    ASSERT_EQ(closes.size(), 1u);
    const auto body = zt_core::Json::parse(closes[0].body.toStdString());
    EXPECT_EQ(body.value("batchID", std::string()), "anna-batch");
    // The fallback of -1 differs from the expected 0, so a field missing from the request fails
    // the check and cannot pass for a declared amount of nothing.
    EXPECT_EQ(body.value("batchCloseTenderAmount", -1.0), 0.0);
    EXPECT_EQ(body.value("batchVariance", -1.0), 0.0);
    EXPECT_EQ(body.value("isActive", -1), 1);
    // Comes from the fixed clock, like the opening time in the login tests.
    EXPECT_EQ(body.value("closeDateLocal", std::string()), "2026-03-01 10:00:00");
    EXPECT_FALSE(zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_database::ShiftDao>()->checkIsShiftAlreadyOpen()));
    EXPECT_EQ(loginStatusOf("Anna"), 0);
}

TEST_F(StaffLogoutTest, CancellingTheCashDeclarationLeavesTheDialogAndTheShiftOpen) {
    storeShift("Anna", "anna-batch");
    // Puts the cash declaration between "Yes" and the closing of the shift, which gives the user a
    // last point at which to turn back.
    zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->putInt("enableCashDeclarationOnBatch", 1);
    signInAnna();
    auto* dialog = qobject_cast<UserLogoutConfirmation*>(openLogout());
    ASSERT_NE(dialog, nullptr);
    dialog->closeShiftBox()->click();
    dialog->findChild<QPushButton*>("logoutYes")->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<CashDeclarationDialog*>() != nullptr; }));
    scope->findChild<CashDeclarationDialog*>()->findChild<QPushButton*>("cashDeclarationCancel")->click();
    // Lets pending work finish first, so that a close request or logout started by mistake would
    // be seen by the checks below.
    settle();
    EXPECT_NE(scope->findChild<UserLogoutConfirmation*>(), nullptr);
    // Cancelling stops the whole chain: no request goes out, the local shift stays open and Anna
    // remains signed in, with the dialog still there for another answer.
    EXPECT_TRUE(office->requests("POST", "v1/merchant/11/batch/close").empty());
    EXPECT_TRUE(zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_database::ShiftDao>()->checkIsShiftAlreadyOpen()));
    EXPECT_EQ(loginStatusOf("Anna"), 1);
    // "No" closes it and changes nothing.
    scope->findChild<UserLogoutConfirmation*>()->findChild<QPushButton*>("logoutNo")->click();
    settle();
    EXPECT_EQ(scope->findChild<UserLogoutConfirmation*>(), nullptr);
    EXPECT_EQ(loginStatusOf("Anna"), 1);
}
