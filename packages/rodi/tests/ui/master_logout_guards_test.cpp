/*
 * Drives the master logout bar through its chain of guards: running table orders, network,
 * permission, confirmation, and at last the device reset with the local wipe. A test arranges the
 * session, the stored rows and the connection, opens the bar, presses it and waits for the dialog
 * or snack bar of the guard that should speak. Later guards are then shown to have stayed silent,
 * and the recorded reset requests and the queued tasks tell whether anything was sent or wiped.
 * Two tests call the permission gate directly, and the last ones cover the confirmation's warning
 * text and the employee field's suggestions.
 */
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QCompleter>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "rodi/app/utils/helpers/permission_gate.h"
#include "rodi/app/ui/master_logout/master_logout.h"
#include "sign_in_road_fixture.h"
#include "zt_auth/staff/logout_cubit.h"
#include "zt_core/models/staff/permission_response.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/pending_payment_dao.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_widgets/textfields/form_elements.h"

using namespace rodi;

// The master logout's bar on a page of its own, over the store's downloaded
// staff (Admin holds the permissions 1-4, Anna 1, Meera is inactive) and a
// queued outbox task.
class MasterLogoutGuardsTest : public SignInRoadTest {
protected:
    void SetUp() override {
        SignInRoadTest::SetUp();
        downloadStaff();
        signIn(true);
        // The queued task goes in last, on a till that is already signed in. It is the baseline
        // for the tests: queued() stays at 1 as long as nothing was wiped, and the confirmation
        // reports 1 pending order.
        const auto outbox = zt_core::CoreDependencyInjection::inject<zt_database::SyncOutboxDao>();
        zt_testing::await(outbox->upsertTask("order", QStringLiteral("order-1"), zt_core::Json{{"orderID", 1}}, 100));
    }
    // The restriction under the permission id `id`; its own flag off, so the
    // grants decide who holds it.
    static void restrictMasterLogoutAs(qint64 id) {
        // The name stays the same while the id varies, and the id decides whom it hits through the
        // downloaded grants: 4 restricts Admin alone, 1 restricts both Admin and Anna.
        zt_core::PermissionDTO permission;
        permission.permissionID = id;
        permission.permissionName = QStringLiteral("DISABLE_MASTER_LOGOUT");
        permission.displayName = QStringLiteral("Disable master logout");
        permission.permissionForOrg = QStringLiteral("store");
        permission.isActive = 0;
        const auto users = zt_core::CoreDependencyInjection::inject<zt_data_source::UserRepository>();
        zt_testing::await(users->insertPermissions({permission}));
    }
    // Changes just the user's id and name in the session and leaves the rest of the sign-in as
    // SetUp made it. Empty strings stand for nobody signed in.
    static void signInStaff(const QString& id, const QString& name) {
        zt_auth::SessionManager::instance().setUserId(id);
        zt_auth::SessionManager::instance().setUserName(name);
    }
    // The running-orders guard depends on the industry held in the session. Tests that do not call
    // this run as a retail till, where the same stored order does not stop the logout.
    static void beARestaurantTill() {
        zt_core::Industry industry;
        industry.industryType = zt_core::IndustryType::food;
        industry.industrySubType = zt_core::IndustrySubType::dedododi;
        zt_auth::SessionManager::instance().setIndustry(industry);
    }
    // Stored straight through the DAO, so no sync task is queued with it and the expected queue
    // size stays at 1.
    static void storeRunningTableOrder() {
        zt_core::OrderDTO order;
        order.orderID = QStringLiteral("TABLE-5");
        order.tableID = 5;
        order.orderType = QStringLiteral("DINE_IN");
        order.orderStatus = QStringLiteral("ORDER_RUNNING");
        order.customerDetails = QStringLiteral("{}");
        order.creationTimeLocal = QStringLiteral("2026-12-16 10:00:00");
        zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_database::OrderDao>()->insertDto(order));
    }
    // The bar's page is pushed on top of the dashboard, and events are processed in between so
    // that the route change is handled before the push. Session and industry are set before this
    // call in most tests, but the guards run at the press.
    MasterLogoutBar* openBar() {
        showSignInRoot();
        rodiRouter()->go(QStringLiteral("/dashboard"));
        QCoreApplication::processEvents();
        auto* host = new QWidget;
        host->setObjectName(QStringLiteral("masterLogoutHost"));
        auto* column = new QVBoxLayout(host);
        column->addStretch(1);
        auto* bar = new MasterLogoutBar(host);
        column->addWidget(bar);
        navigator().pushPage(host, QStringLiteral("/business-profile"));
        QCoreApplication::processEvents();
        return bar;
    }
    // The click returns before the guards have finished, since they wait for asynchronous answers.
    // Callers therefore follow it with a waiting look-up and not with a direct check.
    static void press(MasterLogoutBar* bar) { qobject_cast<QPushButton*>(bar->button())->click(); }
    // Gives nullptr if no sheet turns up within ms, so callers assert on the result before using
    // it. With 0 it serves as a check that no sheet is there now, which has meaning only after the
    // flow has come to its expected stop.
    MasterLogoutConfirmationDialog* confirmation(int ms = 3000) {
        zt_testing::spinUntil([&] { return scope->findChild<MasterLogoutConfirmationDialog*>() != nullptr; }, ms);
        return scope->findChild<MasterLogoutConfirmationDialog*>();
    }
    PermissionAuthDialog* authorisation(int ms = 3000) {
        zt_testing::spinUntil([&] { return scope->findChild<PermissionAuthDialog*>() != nullptr; }, ms);
        return scope->findChild<PermissionAuthDialog*>();
    }
    // The star matches whichever merchant id is in the path, so a reset sent to a wrong id is
    // still counted.
    size_t resets() const { return office->requests("POST", "v1/merchant/*/resetDevice").size(); }
    // Counts the tasks still pending in the outbox; a task marked as synced is no longer among
    // them.
    size_t queued() const {
        const auto outbox = zt_core::CoreDependencyInjection::inject<zt_database::SyncOutboxDao>();
        return zt_testing::await(outbox->getPendingTasks()).size();
    }
};

TEST_F(MasterLogoutGuardsTest, AFreeEmployeeOfARetailTillIsAskedOnlyToConfirmAndAConfirmationResetsTheDevice) {
    // Anna has grant 1 but not 4, so the restriction does not touch her and the press goes
    // straight to the confirmation.
    restrictMasterLogoutAs(4);
    signInStaff("2", "Anna");
    storeRunningTableOrder();  // a retail till never asks for running orders
    MasterLogoutBar* bar = openBar();
    press(bar);
    MasterLogoutConfirmationDialog* sheet = confirmation();
    ASSERT_NE(sheet, nullptr);
    // Asked once the confirmation is up: the permission guard comes before it, so by now an
    // authorisation dialog would have been shown.
    EXPECT_EQ(authorisation(0), nullptr);
    EXPECT_TRUE(sheet->findChild<QLabel*>("masterLogoutText")->text().startsWith("You have 1 pending offline orders that haven't"));

    // Cancelled: nothing sent, nothing wiped.
    sheet->findChild<QPushButton*>("masterLogoutCancel")->click();
    // Something that must not happen cannot be waited for, so pending events get time to run
    // before the counts are read.
    settle();
    EXPECT_EQ(resets(), 0u);
    EXPECT_EQ(queued(), 1u);
    EXPECT_TRUE(zt_auth::SessionManager::instance().clientInfo().has_value());

    // Every press runs the guards again; "Reset Device" releases and wipes.
    press(bar);
    // Looked up anew because the press opens a new sheet; the pointer to the cancelled one must
    // not be used again.
    sheet = confirmation();
    ASSERT_NE(sheet, nullptr);
    sheet->findChild<QPushButton*>("masterLogoutReset")->click();
    // Arriving at the login page marks the end of the whole chain of request, wipe and navigation,
    // which is why the wait is longer here and the state is read only afterwards.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return rodiRouter()->location() == "/login"; }, 5000));
    EXPECT_EQ(resets(), 1u);
    // The reset is addressed to id 11, which the star in the count above would not have verified.
    EXPECT_EQ(office->requests("POST", "v1/merchant/*/resetDevice").back().path, "v1/merchant/11/resetDevice");
    EXPECT_EQ(queued(), 0u);
    EXPECT_FALSE(zt_auth::SessionManager::instance().clientInfo().has_value());
}

TEST_F(MasterLogoutGuardsTest, ARestaurantTillWithARunningOrderShowsOnlyTheActiveOrdersDialog) {
    // All the later guards are given a reason to act too: Admin holds restriction 4 and the till
    // goes offline. That only the orders dialog appears shows that this guard runs first and ends
    // the flow.
    restrictMasterLogoutAs(4);
    signInStaff("1", "Admin");
    beARestaurantTill();
    storeRunningTableOrder();
    MasterLogoutBar* bar = openBar();
    setOnline(false);
    press(bar);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleOverlay("overlay_dialog") != nullptr; }));
    QWidget* dialog = visibleOverlay("overlay_dialog");
    EXPECT_EQ(dialog->findChild<QLabel*>("alertTitle")->text(), "Master Logout");
    EXPECT_EQ(dialog->findChild<QLabel*>("alertMessage")->text(), kMasterLogoutActiveOrdersText);
    EXPECT_EQ(dialog->findChild<QPushButton*>("alertPositiveButton")->text(), "OK");
    auto* negative = dialog->findChild<QPushButton*>("alertNegativeButton");
    // Either form is accepted, no second button at all or one that is hidden, since the user sees
    // a single OK in both cases.
    EXPECT_TRUE(negative == nullptr || !negative->isVisible());
    scope->grab().save(screenshotPath("master_logout_active_orders.png"));
    settle();
    // Neither the network, nor the permission, nor the confirmation was asked.
    EXPECT_FALSE(snackBars().contains("Internet not available. Please connect to internet to perform Master Logout."));
    EXPECT_EQ(authorisation(0), nullptr);
    EXPECT_EQ(confirmation(0), nullptr);
    // OK just closes the dialog. It must not carry the logout on, so there is still no reset and
    // the task is still queued.
    dialog->findChild<QPushButton*>("alertPositiveButton")->click();
    settle();
    EXPECT_EQ(visibleOverlay("overlay_dialog"), nullptr);
    EXPECT_EQ(resets(), 0u);
    EXPECT_EQ(queued(), 1u);
}

// The counterpart of the test before: the same kind of till without a stored order passes the
// first guard, and being offline then stops it at the second.
TEST_F(MasterLogoutGuardsTest, ARestaurantTillWithoutRunningOrdersGoesOnToTheNetworkCheck) {
    beARestaurantTill();
    signInStaff("2", "Anna");
    MasterLogoutBar* bar = openBar();
    setOnline(false);
    press(bar);
    // The network message is the expected stop, so once it is shown neither the password dialog
    // nor the confirmation may follow.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return snackBars().contains("Internet not available. Please connect to internet to perform Master Logout.");
    }));
    EXPECT_EQ(authorisation(0), nullptr);
    EXPECT_EQ(confirmation(0), nullptr);
    EXPECT_EQ(resets(), 0u);
}

TEST_F(MasterLogoutGuardsTest, AnEmployeeHoldingTheRestrictionNeedsAnotherEmployeesPassword) {
    restrictMasterLogoutAs(4);
    signInStaff("1", "Admin");
    MasterLogoutBar* bar = openBar();
    press(bar);
    PermissionAuthDialog* dialog = authorisation();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>("permissionAuthTitle")->text(), "Additional Authentication");
    EXPECT_EQ(dialog->findChild<QLabel*>("permissionAuthMessage")->text(),
              "Master Logout is restricted for this account. Please authenticate with an authorised employee to "
              "continue.");
    // Offered: those free of the key who can sign in (not Admin, not the inactive Meera).
    QAbstractItemModel* offered = dialog->employeeField()->lineEdit()->completer()->model();
    // The restriction is inverted: those who lack it may authorise. Of the three employees Admin
    // holds it and Meera is inactive, which leaves one row.
    ASSERT_EQ(offered->rowCount(), 1);
    EXPECT_EQ(offered->index(0, 0).data().toString(), "Anna");

    // A part of a name selects nobody.
    dialog->employeeField()->lineEdit()->setText("An");
    // The password is already the right one, so the refusal that follows can come only from the
    // incomplete name.
    dialog->passwordField()->lineEdit()->setText("2468");
    dialog->findChild<QPushButton*>("permissionAuthConfirm")->click();
    EXPECT_TRUE(snackBars().contains("A valid employee must be selected to continue."));

    // Blanks around the name and its case do not matter, so this selects Anna and the check moves
    // on to the password. Three blanks count as no password, giving a message other than the one
    // for a wrong password.
    dialog->employeeField()->lineEdit()->setText(" ANNA ");
    dialog->passwordField()->lineEdit()->setText("   ");
    dialog->findChild<QPushButton*>("permissionAuthConfirm")->click();
    EXPECT_TRUE(snackBars().contains("A password is required to continue."));

    // One digit off the accepted 2468, so this attempt gets past the local checks and is refused
    // as incorrect.
    dialog->passwordField()->lineEdit()->setText("2469");
    scope->grab().save(screenshotPath("master_logout_authorisation.png"));
    dialog->findChild<QPushButton*>("permissionAuthConfirm")->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("Incorrect username or password."); }));
    // The very same dialog must still be open after the refusal, so the employee can correct the
    // password without starting again.
    EXPECT_EQ(scope->findChild<PermissionAuthDialog*>(), dialog);
    EXPECT_EQ(confirmation(0), nullptr);

    // Accepted with a blank on either side, so the blanks are dropped before the password is
    // compared. Only now does the flow reach the confirmation.
    dialog->passwordField()->lineEdit()->setText(" 2468 ");
    dialog->findChild<QPushButton*>("permissionAuthConfirm")->click();
    MasterLogoutConfirmationDialog* sheet = confirmation();
    ASSERT_NE(sheet, nullptr);
    // The signed-in user stays Admin.
    EXPECT_EQ(zt_auth::SessionManager::instance().userId(), QString("1"));
    sheet->findChild<QPushButton*>("masterLogoutCancel")->click();
    settle();

    // Cancelling the authorisation stops the logout before the confirmation.
    press(bar);
    // The dialog comes up again although Anna authorised the previous press: an authorisation
    // holds for one run and is not remembered.
    dialog = authorisation();
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QPushButton*>("permissionAuthCancel")->click();
    settle(100);
    EXPECT_EQ(confirmation(0), nullptr);
    EXPECT_EQ(resets(), 0u);
    EXPECT_EQ(queued(), 1u);
}

TEST_F(MasterLogoutGuardsTest, NobodyFreeOfTheRestrictionIsSaidSoWithoutADialog) {
    restrictMasterLogoutAs(1);  // every active employee holds it
    signInStaff("2", "Anna");
    MasterLogoutBar* bar = openBar();
    press(bar);
    // With Admin and Anna both restricted and Meera inactive, the list of authorisers would be
    // empty. The gate says so in a snack bar, as a dialog without names could not be completed.
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return snackBars().contains("No employee is authorised to perform Master Logout."); }));
    EXPECT_EQ(authorisation(0), nullptr);
    EXPECT_EQ(confirmation(0), nullptr);
    EXPECT_EQ(resets(), 0u);
}

TEST_F(MasterLogoutGuardsTest, ARefusedResetShowsTheProgressThenTheFailureAndKeepsTheTill) {
    signInStaff("2", "Anna");
    restrictMasterLogoutAs(4);
    MasterLogoutBar* bar = openBar();
    // Makes the simulator answer the reset with status 500, so the request is really sent and
    // refused, unlike the offline case where a guard stops it earlier.
    office->addFault(QStringLiteral("POST v1/merchant/*/resetDevice=status:500"));
    press(bar);
    MasterLogoutConfirmationDialog* sheet = confirmation();
    ASSERT_NE(sheet, nullptr);
    bool sawProgress = false;
    // The loading state is short and would be over by the time the failure text is seen, so
    // progress is recorded at the moment of the state change. The lambda holds references to
    // locals and is meant for this test's run alone.
    QObject::connect(&bar->logoutCubit(), &zt_auth::LogoutCubit::stateChanged, bar, [&] {
        if (std::holds_alternative<zt_auth::LogoutLoading>(bar->logoutCubit().state())) {
            // isVisibleTo judges visibility relative to the bar, so the result does not depend on
            // whether the windows above it are shown.
            sawProgress = bar->findChild<QWidget*>("masterLogoutProgress")->isVisibleTo(bar);
        }
    });
    sheet->findChild<QPushButton*>("masterLogoutReset")->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("We couldn't log you out."); }));
    EXPECT_TRUE(sawProgress);
    // After the failure the button is back and the task, session and route are untouched, so the
    // user can simply press again. The wipe must therefore come after the reset has succeeded, not
    // before.
    EXPECT_TRUE(bar->button()->isVisibleTo(bar));
    EXPECT_EQ(queued(), 1u);
    EXPECT_TRUE(zt_auth::SessionManager::instance().clientInfo().has_value());
    EXPECT_NE(rodiRouter()->location(), "/login");
}

// The gate's own rules, beyond the master logout.
TEST_F(MasterLogoutGuardsTest, TheGateReadsMissingAndDirectKeysAsThePermissionRulesSay) {
    signInStaff("2", "Anna");
    MasterLogoutBar* bar = openBar();
    // Awaits the gate at once, so it suits only questions that are settled without a dialog; with
    // one open, nobody here would answer it.
    const auto ask = [&](const QString& key, PermissionGateOptions options) {
        auto gate = PermissionGate::ensure(bar, QStringLiteral("Authorise"), key, std::move(options));
        return zt_testing::await(std::move(gate));
    };
    // A key missing from the table counts as held: a direct key passes.
    EXPECT_TRUE(ask(QStringLiteral("ENABLE_STOCK_OUT"), {.enforceWhenMissing = true}));
    // Anna lacks Admin's restriction 4 and holds 1.
    restrictMasterLogoutAs(4);
    // Inverted means that holding the key blocks. Anna has 1 and not 4, so she passes, while Admin
    // would be asked for another employee.
    EXPECT_TRUE(ask(QStringLiteral("DISABLE_MASTER_LOGOUT"), {.inverted = true}));
    // A direct key she lacks, without enforcement, never opens the dialog.
    EXPECT_TRUE(ask(QStringLiteral("DISABLE_MASTER_LOGOUT"), {}));
    // Checked once after the three questions, so it covers all of them.
    EXPECT_EQ(authorisation(0), nullptr);
}

// Nobody signed in holds no right of their own: the guarded action asks.
TEST_F(MasterLogoutGuardsTest, WithNobodySignedInAnEnforcedOrAnInvertedKeyAsksAnotherEmployee) {
    restrictMasterLogoutAs(4);
    // The user is removed before the bar is opened, leaving the gate without any employee whose
    // grants it could read.
    signInStaff("", "");
    MasterLogoutBar* bar = openBar();
    // The gate is kept and not awaited yet, because it completes only when its dialog is answered.
    // Awaiting it here would block before Cancel could be pressed.
    auto inverted = PermissionGate::ensure(bar, QStringLiteral("Authorise"), QStringLiteral("DISABLE_MASTER_LOGOUT"),
                                           {.inverted = true});
    PermissionAuthDialog* asked = authorisation();
    ASSERT_NE(asked, nullptr);
    asked->findChild<QPushButton*>("permissionAuthCancel")->click();
    // Cancel must complete the gate with false; the guarded action then does not run.
    EXPECT_FALSE(zt_testing::await(std::move(inverted)));
    // Lets the first dialog go away, since the next look-up takes the first dialog it finds and
    // could otherwise return the cancelled one.
    settle();
    // Granted to Admin (1-4): an enforced direct key offers its holders.
    auto enforced = PermissionGate::ensure(bar, QStringLiteral("Authorise"), QStringLiteral("DISABLE_MASTER_LOGOUT"),
                                           {.enforceWhenMissing = true});
    PermissionAuthDialog* dialog = authorisation();
    ASSERT_NE(dialog, nullptr);
    // The offer turns round with the kind of key: a direct key lists those who hold it, so Admin
    // with grant 4 comes first, whereas an inverted one lists those who lack it.
    EXPECT_EQ(dialog->employeeField()->lineEdit()->completer()->model()->index(0, 0).data().toString(), "Admin");
    dialog->findChild<QPushButton*>("permissionAuthCancel")->click();
    EXPECT_FALSE(zt_testing::await(std::move(enforced)));
    // A direct key without enforcement stops nobody.
    EXPECT_TRUE(zt_testing::await(
        PermissionGate::ensure(bar, QStringLiteral("Authorise"), QStringLiteral("DISABLE_MASTER_LOGOUT"), {})));
}

// The reset's warning counts the card recovery's rows beside the unsent
// tasks: an open refund marks its sale's task sent, and an unsettled card
// start has no task at all, yet the reset wipes the rows that tie that money
// to its sale. Each row says what the till holds and what the warning says;
// Cancel keeps the rows.
TEST_F(MasterLogoutGuardsTest, TheResetWarningCountsOpenCardPaymentsBesideUnsentTasks) {
    using zt_database::PendingPaymentEntityCompanion;
    const QString question = QStringLiteral("Do you still want to log out?");
    const struct {
        const char* what;
        // Whether order-1 is still pending in the outbox when the bar is pressed.
        bool taskUnsent;
        // The pending-payment rows stored for the case. The loyalty entry is stored like the
        // others but must not count as card money, so its case expects the plain question.
        std::vector<PendingPaymentEntityCompanion> open;
        const char* warningStart;  // none: the plain question
    } rows[] = {
        {"nothing open, nothing queued", false, {}, nullptr},
        {"only a loyalty revert queued, no terminal's money", false,
         {PendingPaymentEntityCompanion::insert("LR-1", "loyalty", "nector", 10, "OR-LOYALTY-1", "{\"orderId\":\"OR-LOYALTY-1\"}")},
         nullptr},
        {"an open refund, its sale's task marked sent", false,
         {PendingPaymentEntityCompanion::insert("RF-1", "card", "OpenRefund", 150, "OR-REFUND-1")},
         "1 card or UPI payment on this till is not settled yet"},
        {"an unsettled card start and an unsent task", true,
         {PendingPaymentEntityCompanion::insert("TX-7", "card", "network", 99.5, "OR-CARD-7")},
         "1 card or UPI payment on this till is not settled yet"},
    };
    restrictMasterLogoutAs(4);
    signInStaff("2", "Anna");
    const auto outbox = zt_core::CoreDependencyInjection::inject<zt_database::SyncOutboxDao>();
    const auto pending = zt_core::CoreDependencyInjection::inject<zt_database::PendingPaymentDao>();
    // One bar serves all cases, which works because a press runs the guards and counts afresh. In
    // return each case has to set up both the payments and the task itself.
    MasterLogoutBar* bar = openBar();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Cancel keeps the rows, so those of the case before are still there and would be added to
        // the next count.
        for (const auto& kept : zt_testing::await(pending->getAllPendingPayments())) {
            zt_testing::await(pending->deletePendingPayment(kept.id));
        }
        // An earlier case may have marked the task as synced, and SetUp queued it to begin with,
        // so both directions are set explicitly. The upsert under the same key makes it pending
        // again.
        if (row.taskUnsent) {
            zt_testing::await(outbox->upsertTask("order", QStringLiteral("order-1"), zt_core::Json{{"orderID", 1}}, 100));
        } else {
            zt_testing::await(outbox->markSynced(QStringLiteral("order-1")));
        }
        for (const auto& entry : row.open) zt_testing::await(pending->insertPendingPayment(entry));
        press(bar);
        MasterLogoutConfirmationDialog* sheet = confirmation();
        ASSERT_NE(sheet, nullptr);
        auto* text = sheet->findChild<QLabel*>("masterLogoutText");
        // The property tells a warning from the plain question independently of the wording.
        if (!row.warningStart) {
            EXPECT_FALSE(text->property("warning").toBool()) << text->text().toStdString();
        } else {
            EXPECT_TRUE(text->property("warning").toBool());
            EXPECT_TRUE(text->text().startsWith(QLatin1String(row.warningStart))) << text->text().toStdString();
            EXPECT_TRUE(text->text().endsWith(question)) << text->text().toStdString();
            // The two reasons are joined into one text. In the last case it starts with the card
            // payment, also contains the pending order and ends with the question; in the refund
            // case the order sentence must be absent.
            EXPECT_EQ(text->text().contains(QStringLiteral("You have 1 pending offline orders that haven't")), row.taskUnsent)
                << text->text().toStdString();
        }
        sheet->findChild<QPushButton*>("masterLogoutCancel")->click();
        // The old sheet must be gone before the next case, or confirmation() would find it at once
        // and the text of the previous case would be read.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<MasterLogoutConfirmationDialog*>() == nullptr; }));
        // Compared with all stored rows and not with the number in the warning: the loyalty case
        // keeps 1 row although its text mentions none.
        EXPECT_EQ(zt_testing::await(pending->getAllPendingPayments()).size(), row.open.size()) << "Cancel keeps them";
        EXPECT_EQ(resets(), 0u);
    }
}

// The employee field typed into by keys, as a person picks the authoriser:
// the completer's list shows the names that contain what is typed, and goes
// away once nothing does (a name not offered, such as the signed-in Admin),
// never left open as an empty box.
TEST_F(MasterLogoutGuardsTest, TypingANameNotOfferedLeavesNoEmptyListOpen) {
    restrictMasterLogoutAs(4);
    // Signed in as the restricted Admin, so the dialog opens and offers Anna alone. This is what
    // makes "Ad" a name without a match.
    signInStaff("1", "Admin");
    press(openBar());
    PermissionAuthDialog* dialog = authorisation();
    ASSERT_NE(dialog, nullptr);
    QLineEdit* field = dialog->employeeField()->lineEdit();
    // A line edit works with its completer while it has the focus, so without this the typing
    // might open no list.
    field->setFocus();
    const struct {
        const char* typed;
        // The match is by content: "A" and "An" both occur in "Anna" and give 1 row, while "Ad"
        // and "Admin" occur in no offered name and give 0.
        int rows;  // the rows offered; 0: no list shown
    } cases[] = {{"A", 1}, {"An", 1}, {"Ad", 0}, {"Admin", 0}};
    for (const auto& c : cases) {
        // Keys are added to what is already there, so without clearing the second case would type
        // "An" after "A" and search for "AAn".
        field->clear();
        // Real key events are needed, because text set by setText does not count as an edit by the
        // user and does not open the completer's list.
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        // Gives the list time to open or close, which matters most for the cases that expect it to
        // be hidden.
        settle(50);
        QAbstractItemView* list = field->completer()->popup();
        if (c.rows == 0) {
            EXPECT_FALSE(list->isVisible()) << c.typed << ": an empty list left open";
        } else {
            ASSERT_TRUE(zt_testing::spinUntil([&] { return list->isVisible(); })) << c.typed;
            // The completer's own number of matches is checked beside the visible list, and the
            // height after it rules out a list that is open but has no room for its row.
            EXPECT_EQ(field->completer()->completionCount(), c.rows) << c.typed;
            EXPECT_GT(list->height(), 0) << c.typed;
        }
        // The screen as a person sees it, the list's own window included.
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            screenshotPath(QStringLiteral("master_logout_typed_%1.png").arg(c.typed)));
    }
}
