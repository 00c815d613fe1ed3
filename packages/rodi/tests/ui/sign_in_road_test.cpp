#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <SQLiteCpp/Database.h>

#include <gtest/gtest.h>

#include "rodi/app/startup/run_rodi.h"
#include "rodi/domain/batch_sift_cash_declaration/cash_declaration_service.h"
#include "rodi/app/ui/first_sync/sync_page.h"
#include "rodi/app/ui/sign_in/login_page.h"
#include "rodi/app/ui/sign_in/sign_in_form.h"
#include "rodi/app/ui/sign_in/store_list_page.h"
#include "rodi/app/ui/batch_sift_cash_declaration/day_shift_dialogs.h"
#include "rodi/app/ui/staff_login/shift_dialogs.h"
#include "rodi/app/ui/staff_login/user_login_page.h"
#include "rodi/domain/config/rodi_use_case_module.h"
#include "sign_in_road_fixture.h"
#include "zt_app_shell/src/shell_auth_flow_page.h"
#include "zt_auth/domain/sign_in_use_cases.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/widgets/app_screen_hooks.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_database/daos/shift_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/form_elements.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_core/services/network_guard.h"

using namespace rodi;

// The whole road of a new terminal on the real pages, against the simulator
// and a real database file: the merchant's sign-in and store choice, the
// first sync, the staff login and the opening of a shift, ending on the home
// route. The program's screen hooks are set as its start-up sets them.
class SignInRoadEndToEnd : public SignInRoadTest {
protected:
    void SetUp() override {
        SignInRoadTest::SetUp();
        // A terminal nobody has signed in on: none of the fixture's session.
        zt_testing::await(zt_auth::SessionManager::instance().masterLogout());
        zt_core::DateTimeUtils::setClock([] { return QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0)); });
        // The store runs with shift management, and its business day is open.
        office->state().appSettings = zt_core::Json{{"enableShiftManagement", 1}};
        office->state().openDays[11] = "2026-03-01";
        // The program's use cases, which the shift dialog's password check uses.
        zt_testing::await(rodi::RodiUseCaseModule(zt_core::CoreDependencyInjection::locator()).provide());
        setRodiHooks();
    }
    void TearDown() override {
        clearStartUpHooks();
        zt_core::DateTimeUtils::setClock({});
        SignInRoadTest::TearDown();
    }
    // The route's page that is shown (a replaced page may wait for its deletion).
    template <typename T>
    T* signInRoadShown() const {
        for (T* child : scope->findChildren<T*>()) {
            if (child->isVisible()) return child;
        }
        return nullptr;
    }
    static void signInRoadType(SignInField* field, const QString& text) {
        field->lineEdit()->clear();
        QTest::keyClicks(field->lineEdit(), text);
    }
    bool signInRoadWaitFor(const QString& location, int limitMs = 20000) {
        return zt_testing::spinUntil([&] { return rodiRouter()->location() == location; }, limitMs);
    }
    // What the road has to say when a step does not come: the routes so far,
    // the alerts and an open dialog's text.
    std::string signInRoadTrace() const {
        QStringList lines{QStringLiteral("routes: ") + routes.join(QStringLiteral(" -> "))};
        lines << QStringLiteral("alerts: ") + snackBars().join(QStringLiteral(" | "));
        for (QLabel* label : scope->findChildren<QLabel*>(QStringLiteral("alertMessage"))) {
            if (label->isVisible()) lines << QStringLiteral("dialog: ") + label->text();
        }
        return lines.join(QLatin1Char('\n')).toStdString();
    }
    static int signInRoadRows(const std::string& table) {
        auto counting = zt_database::DbHelper::instance().db()->run(
            [table](SQLite::Database& db) { return db.execAndGet("SELECT COUNT(*) FROM \"" + table + "\"").getInt(); });
        return zt_testing::await(std::move(counting));
    }

    QStringList routes;
};

TEST_F(SignInRoadEndToEnd, TheMerchantSignsInTheFirstSyncFillsTheDatabaseAndTheStaffOpensAShift) {
    QObject::connect(rodiRouter(), &RodiRouter::locationChanged, rodiRouter(),
                     [this](const QString& location) { routes << location; });
    showSignInRoot(1280, 800);
    clock.advance(1000);  // the splash's session check

    // The merchant's sign-in and the store.
    ASSERT_EQ(rodiRouter()->location(), "/login") << signInRoadTrace();
    auto* flow = qobject_cast<zt_app_shell::ShellAuthFlowPage*>(topPage());
    ASSERT_NE(flow, nullptr);
    QCoreApplication::processEvents();
    if (!flow->loginPage()) flow->getStartedButton()->click();
    QCoreApplication::processEvents();
    LoginPage* login = signInRoadShown<LoginPage>();
    ASSERT_NE(login, nullptr);
    signInRoadType(login->userField(), "Admin");
    signInRoadType(login->passwordField(), "1234");
    for (auto* button : login->findChildren<zt_core::PrimaryButton*>()) {
        if (button->property("ztAction").toString() == QLatin1String("loginButton")) button->click();
    }
    ASSERT_TRUE(zt_testing::spinUntil([&] { return signInRoadShown<StoreListPage>() != nullptr; }, 5000))
        << signInRoadTrace();
    StoreListPage* stores = signInRoadShown<StoreListPage>();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return stores->tiles().size() == 2; }, 5000));
    QTest::mouseClick(stores->tiles()[0], Qt::LeftButton);  // Demo Retail
    QCoreApplication::processEvents();
    ASSERT_TRUE(stores->continueButton()->isEnabled());
    // Each product page takes a moment, so the progress is there to be seen.
    ASSERT_TRUE(office->addFault(QStringLiteral("GET v1/merchant/*/productsTest=delay:400")));
    stores->continueButton()->click();

    // The first sync, with its progress.
    ASSERT_TRUE(signInRoadWaitFor("/sync", 5000)) << signInRoadTrace();
    auto& session = zt_auth::SessionManager::instance();
    EXPECT_EQ(session.storeID(), std::optional<qint64>(11));
    EXPECT_EQ(session.deviceId(), std::optional<QString>("1101"));
    auto* sync = qobject_cast<SyncPage*>(topPage());
    ASSERT_NE(sync, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sync->labelText() == "Product"; }, 10000)) << signInRoadTrace();
    EXPECT_GT(sync->mainValue(), 1.0);
    EXPECT_LT(sync->mainValue(), 100.0);
    scope->grab().save(screenshotPath("sign_in_road_first_sync.png"));
    office->clearFaults();

    // The staff login, once the database holds the store's data.
    ASSERT_TRUE(signInRoadWaitFor("/employee-login")) << signInRoadTrace();
    const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    EXPECT_TRUE(prefs->getBool("initial_sync"));
    EXPECT_EQ(prefs->getString("lastMandatorySyncDate"), QString("2026-03-01"));
    EXPECT_EQ(prefs->getInt("enableShiftManagement"), 1);
    // Ten demo products (two size variants share one id), the gift card its
    // voucher brings and the products of its three combos that name one.
    EXPECT_EQ(signInRoadRows("product_entity"), 13);
    EXPECT_EQ(signInRoadRows("employee_entity"), 3);
    EXPECT_EQ(signInRoadRows("days_info_entity"), 1);
    EXPECT_EQ(loginStatusOf("Anna"), 0);
    EXPECT_EQ(loginStatusOf("Admin"), 1);  // the merchant's own account, still without a shift
    auto* staffLogin = qobject_cast<UserLoginPage*>(topPage());
    ASSERT_NE(staffLogin, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return staffLogin->employees().size() == 3; }, 5000));
    EXPECT_EQ(staffLogin->findChild<QLabel*>("staffInfo1")->text(), "Demo Retail");
    EXPECT_EQ(staffLogin->findChild<QLabel*>("staffInfo3")->text(), "Device: 1101");
    // The chain's name, as the first sync stored it from the chain record.
    EXPECT_TRUE(zt_testing::spinUntil(
        [&] { return staffLogin->findChild<QLabel*>("staffInfo2")->text().startsWith("Sellory Demo Chain"); }, 5000))
        << staffLogin->findChild<QLabel*>("staffInfo2")->text().toStdString() << " / " << [] {
               const auto meta = zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_auth::GetSessionMeta>()->call());
               const auto* error = std::get_if<zt_core::Error<zt_core::SessionMeta>>(&meta);
               return error ? error->message.toStdString() : std::string("meta loaded");
           }();
    scope->grab().save(screenshotPath("sign_in_road_staff_login.png"));

    // A cashier signs in and opens a shift.
    staffLogin->userNameField()->lineEdit()->setText("Anna");
    staffLogin->passwordField()->lineEdit()->setText("2468");
    staffLogin->logInButton()->click();
    // The business day's shift dialog, through the hook: the cashier confirms
    // with the password.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<ShiftOpenCloseDialog*>() != nullptr; }, 5000))
        << signInRoadTrace();
    auto* opening = scope->findChild<ShiftOpenCloseDialog*>();
    EXPECT_EQ(opening->findChild<QLabel*>("shiftDialogUser")->text(), "Anna");
    EXPECT_TRUE(opening->isOpenMode());
    opening->findChild<QLineEdit*>("shiftDialogPassword")->setText("2468");
    opening->findChild<QPushButton*>("shiftDialogDone")->click();

    // The road ends on the home route.
    ASSERT_TRUE(signInRoadWaitFor("/dashboard", 5000)) << signInRoadTrace();
    EXPECT_EQ(routes, QStringList({"/", "/login", "/sync", "/employee-login", "/dashboard"})) << signInRoadTrace();
    EXPECT_TRUE(snackBars().contains("The shift was opened successfully.")) << signInRoadTrace();
    EXPECT_EQ(session.userName(), std::optional<QString>("Anna"));
    EXPECT_EQ(session.userId(), std::optional<QString>("2"));
    EXPECT_EQ(loginStatusOf("Anna"), 1);
    EXPECT_EQ(loginStatusOf("Admin"), 0);  // the merchant's account the staff download had marked
    const QString batch = zt_auth::shiftBatchId("2026-03-01 10:00:00", "1101");
    EXPECT_EQ(session.batchId(), batch);
    const auto open = zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_database::ShiftDao>()->getOpenShiftInfo());
    ASSERT_TRUE(open.has_value());
    EXPECT_EQ(open->batchID, batch);
    // The back office keeps the shift open under the cashier.
    ASSERT_EQ(office->state().openShifts.count(11), 1u);
    const zt_core::Json& remembered = office->state().openShifts.at(11);
    EXPECT_EQ(remembered.value("batchID", ""), batch.toStdString());
    EXPECT_EQ(remembered.value("userName", ""), "Anna");
    EXPECT_EQ(remembered.value("deviceID", ""), "1101");
}

namespace {

// A key as a keyboard sends it: to the widget that has the focus.
void signInRoadKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << "nothing has the focus";
    QTest::keyClick(focused, key, modifiers);
    QCoreApplication::processEvents();
}

void signInRoadKeys(const QString& text) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << "nothing has the focus";
    QTest::keyClicks(focused, text);
    QCoreApplication::processEvents();
}

// Tab until the widget has the focus; false when it never gets it.
bool signInRoadTabTo(QWidget* target, int most = 12) {
    for (int i = 0; i < most && QApplication::focusWidget() != target; ++i) signInRoadKey(Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

QString signInRoadFocusName() {
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() + " (" + focused->metaObject()->className() + ")" : QStringLiteral("none");
}

}  // namespace

// The same road with no mouse at all: every step is a key sent to the widget
// that has the focus (Tab, the arrows, Space, Enter, Escape and text).
TEST_F(SignInRoadEndToEnd, TheWholeRoadIsCompletedByKeysAlone) {
    showSignInRoot(1280, 800);
    QApplication::setActiveWindow(scope);
    clock.advance(1000);
    ASSERT_EQ(rodiRouter()->location(), "/login") << signInRoadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }));
    LoginPage* login = signInRoadShown<LoginPage>();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), login->userField()->lineEdit());
    signInRoadKeys("Admin");
    signInRoadKey(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), login->passwordField()->lineEdit());
    signInRoadKeys("1234");
    signInRoadKey(Qt::Key_Return);

    // The store list: the search has the focus; Enter goes to the first
    // store, Escape would close the list, Space chooses, the arrows move.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return signInRoadShown<StoreListPage>() != nullptr; }, 5000))
        << signInRoadTrace();
    StoreListPage* stores = signInRoadShown<StoreListPage>();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return stores->tiles().size() == 2; }, 5000));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return QApplication::focusWidget() == stores->searchField(); }))
        << signInRoadFocusName().toStdString();
    signInRoadKey(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), stores->tiles()[0]) << signInRoadFocusName().toStdString();
    signInRoadKey(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), stores->tiles()[1]);
    signInRoadKey(Qt::Key_Up);
    signInRoadKey(Qt::Key_Space);  // Demo Retail
    ASSERT_TRUE(stores->tiles()[0]->isSelectedMark());
    EXPECT_EQ(QApplication::focusWidget(), stores->tiles()[0]) << "the chosen store keeps the focus";
    ASSERT_TRUE(signInRoadTabTo(stores->continueButton())) << signInRoadFocusName().toStdString();
    signInRoadKey(Qt::Key_Return);

    // The first sync runs by itself.
    ASSERT_TRUE(signInRoadWaitFor("/sync", 5000)) << signInRoadTrace();
    ASSERT_TRUE(signInRoadWaitFor("/employee-login")) << signInRoadTrace();

    // The staff login: the user name by its suggestion (Down, Enter), then
    // the password, then the shift dialog's "Yes".
    auto* staffLogin = qobject_cast<UserLoginPage*>(topPage());
    ASSERT_NE(staffLogin, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return staffLogin->employees().size() == 3; }, 5000));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return QApplication::focusWidget() == staffLogin->userNameField()->lineEdit(); }))
        << signInRoadFocusName().toStdString();
    signInRoadKeys("ann");
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        QListWidget* box = staffLogin->userNameField()->suggestionBox();
        return box && box->isVisible() && box->count() == 1;
    }));
    signInRoadKey(Qt::Key_Down);
    signInRoadKey(Qt::Key_Return);
    EXPECT_EQ(staffLogin->userNameField()->lineEdit()->text(), "Anna");
    EXPECT_EQ(QApplication::focusWidget(), staffLogin->userNameField()->lineEdit());
    signInRoadKey(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), staffLogin->passwordField()->lineEdit());
    signInRoadKeys("2468");
    signInRoadKey(Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<ShiftOpenCloseDialog*>() != nullptr; }, 5000))
        << signInRoadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return QApplication::focusWidget() == scope->findChild<QLineEdit*>("shiftDialogPassword");
    })) << signInRoadFocusName().toStdString();
    signInRoadKeys("2468");
    signInRoadKey(Qt::Key_Return);

    ASSERT_TRUE(signInRoadWaitFor("/dashboard", 5000)) << signInRoadTrace();
    EXPECT_EQ(zt_auth::SessionManager::instance().userName(), std::optional<QString>("Anna"));
}
