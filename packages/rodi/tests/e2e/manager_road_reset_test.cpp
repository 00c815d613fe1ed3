// The manager's end of the day at the same till, walked from the real
// sign-in: the daily sales window (a process of its own, opened from the
// home's account pop-up where the desktop shows no tray) following a sale,
// the business profile's two tabs, and the master logout of a till with one
// sale still unsent, to "Reset Device" and a sign-in that starts as a new
// terminal. Results are read from the simulator's records, the window's own
// lines and the database file. Pictures "retail_road_mgr5<step>.png".

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "customer_display_road_window.h"
#include "retail_road_fixture.h"
#include "rodi/app/ui/business_profile/business_profile_page.h"
#include "rodi/app/ui/master_logout/master_logout.h"
#include "rodi/app/ui/settings/hardware/hardware_setting_page.h"
#include "rodi/app/utils/helpers/permission_gate.h"
#include "rodi/domain/daily_sales/dsr_desktop_host.h"
#include "rodi/domain/daily_sales/dsr_manager.h"
#include "zt_core/preference/setting_helper.h"

using namespace rodi;

namespace {

// The shared daily sales host runs this build's program as its window and
// hands its lines to the road. The host is the process's: it keeps the last
// figures it was given (an empty answer keeps them), so a road of the same
// binary before this one would leave its own store's sales in it. Each road
// starts and leaves it without figures, as a program just started has it.
struct ManagerRoadDailySalesWindow {
    ManagerRoadDailySalesWindow() {
        host.setWindowProgram(QStringLiteral(CFD_WINDOW_PROGRAM));
        host.setWindowConsole([this](const QString& line) { lines.push_back(line); });
        zt_testing::await(host.updateState(DsrWidgetState{}));
    }
    ~ManagerRoadDailySalesWindow() {
        zt_testing::await(host.hideWindow());
        zt_testing::await(host.updateState(DsrWidgetState{}));
        host.setWindowConsole({});
    }
    // The figures the window received last, as it prints them; empty when none.
    QString lastNetSales() const {
        const QString prefix = QStringLiteral("DSR: desktop push received, netSales=");
        for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
            if (line->startsWith(prefix)) return line->mid(prefix.size());
        }
        return {};
    }
    DsrDesktopHost& host = DsrDesktopHost::instance();
    std::vector<QString> lines;
};

// The grid's first product sold by the piece at a price.
qint64 managerRoadPricedProduct(BillingStateHolders& holders) {
    for (const zt_core::Product& product : *holders.products().products()) {
        if (product.price > 0) return product.id;
    }
    ADD_FAILURE() << "no priced product on the grid";
    return holders.products().products()->front().id;
}

}  // namespace

class ManagerRoadResetTest : public RetailRoadTest {
protected:
    // The account pop-up from the home's store chip (the wide home's way to it).
    QWidget* openAccountPopUp() {
        QWidget* chip = roadWaitNamed("homeStoreChip");
        if (!chip) return nullptr;
        QTest::mouseClick(chip, Qt::LeftButton, {}, QPoint(chip->width() / 2, chip->height() / 2));
        return roadWaitNamed("optionDropdownHome");
    }
    static QPushButton* popUpEntry(QWidget* popup, const QString& entry) {
        for (auto* button : popup->findChildren<QPushButton*>()) {
            if (button->property("entry").toString() == entry) return button;
        }
        return nullptr;
    }
    // A cash sale of one priced product from the billing page, to its success page.
    void sellOne(BillingPage* billing) {
        BillingStateHolders& holders = billing->pageState().holders();
        const qint64 id = managerRoadPricedProduct(holders);
        QTest::mouseClick(billing->findChild<ProductTile*>(QStringLiteral("productTile_%1").arg(id)), Qt::LeftButton);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return holders.calculateCart().state().amountDetail.total() > 0; }))
            << roadTrace();
        PaymentPage* payment = roadProceedToPayment(billing);
        ASSERT_NE(payment, nullptr) << roadTrace();
        ASSERT_NO_FATAL_FAILURE(roadPayCash(payment));
    }
    static qint64 unsent() { return roadCount("SELECT COUNT(*) FROM sync_outbox_entity WHERE is_synced = 0"); }
    static std::shared_ptr<zt_core::AppPreference> preferences() {
        return zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    }
};

TEST_F(ManagerRoadResetTest, TheDailySalesWindowFollowsASaleAndTheMasterLogoutResetsTheTillToANewTerminal) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    ManagerRoadDailySalesWindow dsr;
    // The program's start sets the daily sales host up once signed in.
    zt_testing::await(dsr.host.updateVisibility());
    ASSERT_TRUE(dsr.host.offersInAppMenu()) << "signed in, and no tray under this platform";

    // 1. The account pop-up offers the window; Space on its entry opens it.
    QWidget* popup = openAccountPopUp();
    ASSERT_NE(popup, nullptr) << roadTrace();
    QPushButton* open = popUpEntry(popup, QStringLiteral("Daily Sales Report"));
    ASSERT_NE(open, nullptr);
    ASSERT_NE(popUpEntry(popup, QStringLiteral("Close Widget")), nullptr);
    expectLabelsWhole(popup, "the account pop-up");
    // The header's chain name on one line, not a word a line.
    if (auto* chain = scope->findChild<QLabel*>(QStringLiteral("homeChainName")); chain && chain->isVisible()) {
        EXPECT_EQ(chain->text(), QStringLiteral("Sellory Demo Chain"));
        EXPECT_GE(chain->width(), chain->fontMetrics().horizontalAdvance(chain->text()));
        EXPECT_LT(chain->height(), 2 * chain->fontMetrics().lineSpacing()) << "one line";
    } else {
        ADD_FAILURE() << "the home header names no chain at 1280";
    }
    roadShot("mgr5a_account_popup");
    QSignalSpy ready(&dsr.host, &DsrDesktopHost::windowReady);
    open->setFocus();
    QTest::keyClick(open, Qt::Key_Space);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ready.count() == 1; }, 30000)) << roadTrace();
    ASSERT_TRUE(dsr.host.isWindowOpen());
    const qint64 windowPid = dsr.host.windowProcessId();
    EXPECT_GT(windowPid, 0);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return dsr.lastNetSales() == QLatin1String("0.0"); }))
        << "nothing sold yet today: " << dsr.lastNetSales().toStdString();

    // 2. The display on from the settings hub, then a sale: the window follows it.
    BillingPage* billing = openBillingThroughCounter();
    ASSERT_NE(billing, nullptr) << roadTrace();
    rodi_road::CustomerDisplayRoadWindow display;
    roadDrawerEntry("billingDrawerButton", "Settings", QStringLiteral("General Settings"));
    auto* hub = roadWaitFor<HardwareSettingPage>();
    ASSERT_NE(hub, nullptr) << roadTrace();
    QTest::mouseClick(hub->displaySwitch(), Qt::LeftButton);
    ASSERT_TRUE(display.shows("welcome")) << roadTrace();
    roadClick("appBarBack");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return topPage() == billing; })) << roadTrace();
    ASSERT_NO_FATAL_FAILURE(sellOne(billing));
    ASSERT_TRUE(roadWaitSaved(billing->pageState().holders().createOrder()))
        << roadSaveFailure(billing->pageState().holders().createOrder());
    ASSERT_NE(roadWaitFor<OrderSuccessPage>(), nullptr) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return office->state().orders.size() == 1u; }, 30000)) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return dsr.host.lastState() && dsr.host.lastState()->transactionCount == 1;
    }, 30000)) << "the window's figures: " << dsr.lastNetSales().toStdString();
    const double netSales = dsr.host.lastState()->netSales;
    EXPECT_GT(netSales, 0.0);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return dsr.lastNetSales().toDouble() == netSales; }))
        << "the window shows " << dsr.lastNetSales().toStdString() << ", the back office sums " << netSales;
    EXPECT_EQ(dsr.host.windowProcessId(), windowPid) << "the same window followed the sale";
    ASSERT_TRUE(zt_testing::spinUntil([&] { return printer->closedCount() == static_cast<int>(printer->connections().size()); }));
    roadShot("mgr5b_sale_followed");

    // 3. The next sale's post refused by the back office: kept in the outbox, unsent.
    billing = nextSale(billing);
    ASSERT_NE(billing, nullptr) << roadTrace();
    office->addFault(QStringLiteral("POST v1/merchant/*/order=status:500"));
    ASSERT_NO_FATAL_FAILURE(sellOne(billing));
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return roadShown<OrderCreationErrorDialog>() != nullptr || roadShown<OrderSuccessPage>() != nullptr;
    }, 30000)) << roadTrace();
    roadShot("mgr5c_sale_refused");
    if (auto* failure = roadShown<OrderCreationErrorDialog>()) {
        QTest::keyClick(failure, Qt::Key_Escape);  // back: the sale is kept for the outbox
        ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<OrderCreationErrorDialog>() == nullptr; })) << roadTrace();
    }
    ASSERT_TRUE(zt_testing::spinUntil([&] { return unsent() == 1; })) << unsent();
    EXPECT_EQ(office->state().orders.size(), 1u) << "the refused sale is not booked";

    // 4. The home's "Business Setup": the store's and the chain's tabs.
    if (topPage() != billing && !roadWaitRoute(QStringLiteral("/billing"), 5000)) {
        roadClick("orderSuccessMainButton");
    }
    roadClick("billingDrawerButton");
    ASSERT_NE(roadWaitNamed("navigationDrawer"), nullptr) << roadTrace();
    roadClick("drawerHome");
    ASSERT_TRUE(roadWaitRoute(QStringLiteral("/dashboard"))) << roadTrace();
    QWidget* setup = roadWaitNamed("homeTileBusinessSetup");
    ASSERT_NE(setup, nullptr) << roadTrace();
    QTest::mouseClick(setup, Qt::LeftButton);
    auto* profile = roadWaitFor<BusinessProfilePage>();
    ASSERT_NE(profile, nullptr) << roadTrace();
    const auto rowValue = [](QWidget* page, const QString& label) -> QString {
        for (auto* item : page->findChildren<DetailItem*>()) {
            if (item->labelText()->text() == label) return item->valueText()->text();
        }
        return QStringLiteral("<none>");
    };
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !profile->storePage()->findChildren<DetailItem*>().empty(); }))
        << roadTrace();
    EXPECT_EQ(profile->tab(0)->text(), "Store");
    EXPECT_EQ(profile->tab(1)->text(), "Chain");
    EXPECT_EQ(rowValue(profile->storePage(), QStringLiteral("Store ID")), "11");
    EXPECT_EQ(rowValue(profile->storePage(), QStringLiteral("Store Name")), "Demo Retail");
    expectLabelsWhole(profile, "the store tab");
    roadShot("mgr5d_profile_store");
    // The chain by the keyboard: Tab reaches its tab, Space selects it.
    profile->tab(1)->setFocus();
    QTest::keyClick(profile->tab(1), Qt::Key_Space);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return profile->pager()->currentIndex() == 1 && !profile->pager()->isSliding() &&
               !profile->chainPage()->findChildren<DetailItem*>().empty();
    })) << roadTrace();
    EXPECT_EQ(rowValue(profile->chainPage(), QStringLiteral("Chain ID")), "3");
    roadExpectLabelsWholeAcross(profile->chainPage(), "the chain tab");
    roadShot("mgr5e_profile_chain");

    // 5. Master logout: the warning counts the one unsent sale.
    office->clearRequests();
    QTest::mouseClick(profile->logoutBar()->button(), Qt::LeftButton);
    if (auto* gate = roadWaitFor<PermissionAuthDialog>(3000)) {
        // The signed-in account is kept from it: another employee authorises.
        gate->employeeField()->lineEdit()->setText(QStringLiteral("Anna"));
        gate->passwordField()->lineEdit()->setText(QStringLiteral("2468"));
        QTest::mouseClick(gate->findChild<QPushButton*>(QStringLiteral("permissionAuthConfirm")), Qt::LeftButton);
    }
    MasterLogoutConfirmationDialog* sheet = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (sheet = roadShown<MasterLogoutConfirmationDialog>()) != nullptr; }))
        << roadTrace();
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("masterLogoutText"))->text(),
              "You have 1 pending offline orders that haven't been synced yet. Logging out will prevent them from "
              "syncing until you log back in. Do you still want to log out?");
    expectLabelsWhole(sheet, "the master logout's warning");
    roadShot("mgr5f_master_logout_warning");

    // 6. "Reset Device" by the keyboard: the device released, everything of the old store gone.
    auto* reset = sheet->findChild<QPushButton*>(QStringLiteral("masterLogoutReset"));
    ASSERT_NE(reset, nullptr);
    reset->setFocus();
    QTest::keyClick(reset, Qt::Key_Space);
    ASSERT_TRUE(roadWaitRoute(QStringLiteral("/login"), 30000)) << roadTrace();
    ASSERT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/resetDevice")).size(), 1u);
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/resetDevice")).front().path,
              "v1/merchant/11/resetDevice");
    EXPECT_FALSE(dsr.host.isWindowOpen());
    EXPECT_FALSE(dsr.host.isSetUp());
    EXPECT_FALSE(dsr.host.offersInAppMenu()) << "the account pop-up's entries go with the icon";
    EXPECT_TRUE(zt_testing::spinUntil([&] { return !QFile::exists(QStringLiteral("/proc/%1").arg(windowPid)); }))
        << "the window's process ends";
    EXPECT_FALSE(display.display.isEnabled());
    EXPECT_FALSE(display.host->isWindowOpen()) << "the customer display is off";
    for (const char* table : {"sync_outbox_entity", "product_entity", "order_entity", "store_entity", "employee_entity"}) {
        EXPECT_EQ(roadCount(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
    }
    for (const char* key : {"initial_sync", "store_id", "cached_sales_summary"}) {
        EXPECT_FALSE(preferences()->containKey(QString::fromLatin1(key))) << key;
    }
    EXPECT_FALSE(zt_auth::SessionManager::instance().token().has_value());
    EXPECT_EQ(office->state().orders.size(), 1u) << "the unsent sale went with the device, never sent";
    roadShot("mgr5g_login_after_reset");

    // 7. The next sign-in starts as a new terminal: the store chosen and the data downloaded again.
    office->clearFaults();
    office->clearRequests();
    auto* flow = qobject_cast<zt_app_shell::ShellAuthFlowPage*>(topPage());
    ASSERT_NE(flow, nullptr) << roadTrace();
    if (!flow->loginPage()) flow->getStartedButton()->click();
    QCoreApplication::processEvents();
    auto* login = roadWaitFor<LoginPage>();
    ASSERT_NE(login, nullptr) << roadTrace();
    login->userField()->lineEdit()->setText("Admin");
    login->passwordField()->lineEdit()->setText("1234");
    for (auto* button : login->findChildren<zt_core::PrimaryButton*>()) {
        if (button->property("ztAction").toString() == QLatin1String("loginButton")) button->click();
    }
    auto* stores = roadWaitFor<StoreListPage>();
    ASSERT_NE(stores, nullptr) << "a new terminal chooses its store again\n" << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return stores->tiles().size() == 2; }, 5000));
    QTest::mouseClick(stores->tiles()[0], Qt::LeftButton);
    QCoreApplication::processEvents();
    stores->continueButton()->click();
    ASSERT_TRUE(roadWaitRoute(QStringLiteral("/dashboard"), 60000)) << roadTrace();
    const auto productReads = [&] {
        std::size_t reads = 0;
        for (const auto& request : office->requests("GET")) reads += request.path.contains(QStringLiteral("/products")) ? 1 : 0;
        return reads;
    };
    EXPECT_GE(productReads(), 1u) << "the catalogue is downloaded again";
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM product_entity WHERE product_i_d = 9001"), 1);
    EXPECT_TRUE(preferences()->containKey(QStringLiteral("initial_sync")));
    EXPECT_EQ(unsent(), 0) << "nothing of the old device is sent by the new one";
    EXPECT_EQ(office->state().orders.size(), 1u);
    roadShot("mgr5h_new_terminal_home");
}
