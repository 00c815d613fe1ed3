// The drawer's and the account pop-up's real buttons, clicked offscreen on
// the home and the billing page at a large and a medium width, and the home
// following what changed while it was behind; against the simulator on
// loopback with a real database file.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "home_page_fixture.h"
#include "rodi/app/startup/run_rodi.h"
#include "rodi/app/ui/expense_management/expense_list_page.h"
#include "rodi/app/ui/master_logout/master_logout.h"
#include "rodi/domain/expense_management/expense_management_gate.h"
#include "rodi/app/ui/report/report_page.h"
#include "rodi/app/ui/catalog/catalog_page.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "socket_engine_fixture.h"
#include "tools/backoffice_sim/core/realtime_hub.h"
#include "rodi/app/ui/batch_sift_cash_declaration/day_shift_dialogs.h"
#include "rodi/app/ui/billing/widgets/billing_tiles.h"
#include "rodi/app/ui/common/not_built_page.h"
#include "rodi/app/ui/home/home_drawer.h"
#include "rodi/app/ui/home/home_navigation.h"
#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/manual_sync/backup_status_badge.h"
#include "rodi/domain/models/billing_param.h"
#include "rodi/app/ui/order_success_page/order_success_page.h"
#include "rodi/app/ui/orders/detail/order_detail_page.h"
#include "rodi/app/utils/helpers/permission_gate.h"
#include "rodi/domain/home/home_menu.h"
#include "zt_auth/session/session_cubit.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/config/app_config.h"
#include "zt_core/widgets/developer_access_code.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/theme/button_styles.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/cart/cart_actions.h"
#include "zt_widgets/common/tap_label.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_sync/download/store_sync_steps.h"
#include "zt_sync/download/sync_steps.h"
#include "zt_data_source/repository/day_shift_repository.h"
#include "zt_data_source/repository/user_repository.h"
#include "zt_logging/engine/guarded_zone.h"

namespace {

const QString kNotOpened = QStringLiteral("This page could not be opened.");

class HomeDrawerTapsTest : public HomePageTest {
protected:
    zt_core::Navigator* rootNavigator() const { return scope->findChild<zt_core::Navigator*>(); }
    zt_core::Route* top() const { return rootNavigator()->topRoute(); }
    QString topName() const { return top() ? top()->name() : QString(); }
    // In the drawer shown now, not in one closed and still to be deleted.
    QPushButton* drawerEntry(const QString& title) const {
        QWidget* drawer = visibleNamed("navigationDrawer");
        if (!drawer) return nullptr;
        for (auto* button : drawer->findChildren<QPushButton*>("drawerEntry")) {
            if (button->property("entryTitle").toString() == title) return button;
        }
        return nullptr;
    }
    QPushButton* popupEntry(const QString& entry) const {
        for (auto* button : scope->findChildren<QPushButton*>("optionEntry")) {
            if (button->isVisible() && button->property("entry").toString() == entry) return button;
        }
        return nullptr;
    }
    // Clicks the real button, through the event queue.
    static void tap(QWidget* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 2, button->height() / 2));
    }
    // Opens the drawer from `openButton` and taps the entry of `section`.
    void tapDrawerEntry(const QString& openButton, const QString& section, const QString& title) {
        tap(visibleNamed(openButton));
        ASSERT_TRUE(waitVisible("navigationDrawer"));
        QPushButton* entry = drawerEntry(title);
        ASSERT_NE(entry, nullptr) << title.toStdString();
        QPointer<QPushButton> shown(entry);
        if (!entry->isVisible()) tap(visibleNamed(QStringLiteral("drawerSection_") + rodi::homeObjectKey(section)));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return shown && shown->isVisible(); }));
        tap(entry);
    }
    // Pops what came over `base`.
    void backTo(const zt_core::Route* base) {
        while (rootNavigator()->canPop() && top() != base) rootNavigator()->pop();
        settle(30);
    }
    void SetUp() override {
        HomePageTest::SetUp();
        zt_core::snackBarAlertHook() = [this](QWidget*, const QString& title, const QString&, zt_core::AlertType, bool,
                                              bool, int) { said << title; };
        // The user guide fetches its manual as it opens, the video guide its
        // playlists: from loopback, where nothing answers, never the outside
        // addresses of the configuration (whose name lookup alone would leave
        // the machine).
        config = zt_core::CoreDependencyInjection::inject<zt_core::AppConfig>();
        keptConfig = *config;
        config->userManualPdf = QStringLiteral("https://127.0.0.1:1/user-manual.pdf");
        config->youtubeApiBaseUrl = QStringLiteral("https://127.0.0.1:1/");
    }
    void TearDown() override {
        *config = keptConfig;
        zt_core::snackBarAlertHook() = nullptr;
        HomePageTest::TearDown();
    }
    QStringList said;
    std::shared_ptr<zt_core::AppConfig> config;
    zt_core::AppConfig keptConfig;
};

// Every entry of the menu, tapped in the home's drawer, opens its page, its
// gate or its dialog, at 1280 and at 800 wide.
TEST_F(HomeDrawerTapsTest, EachDrawerEntryOpensItsPageFromTheHomeAtBothWidths) {
    for (const int width : {1280, 800}) {
        SCOPED_TRACE(width);
        showHome(width, 800);
        ASSERT_TRUE(waitVisible("homeTileBilling"));
        settle(100);
        const zt_core::Route* home = top();
        int opened = 0;
        for (const rodi::DrawerItemsData& section : rodi::getHomeMenuItems(rodi::HomeMenuInputs::fromSession())) {
            for (const rodi::SubMenu& entry : section.subMenus) {
                if (entry.destination != rodi::HomePageNavigation::addNewCustomer &&
                    rodi::homeDestinationPath(entry.destination, width).isEmpty()) {
                    continue;  // opens nothing without its integration
                }
                SCOPED_TRACE(entry.title.toStdString());
                tapDrawerEntry("homeMenuButton", section.title, entry.title);
                ASSERT_TRUE(zt_testing::spinUntil([&] { return top() != home; }, 5000)) << "nothing opened";
                EXPECT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("navigationDrawer") == nullptr; }));
                EXPECT_FALSE(said.contains(kNotOpened));
                ++opened;
                backTo(home);
            }
        }
        EXPECT_GT(opened, 10);
        // Logout and its confirmation.
        tap(visibleNamed("homeMenuButton"));
        ASSERT_TRUE(waitVisible("navigationDrawer"));
        tap(visibleNamed("drawerLogout"));
        ASSERT_TRUE(waitVisible("userLogoutConfirmation"));
        EXPECT_EQ(visibleNamed("navigationDrawer"), nullptr);
        backTo(home);
    }
}

// From the billing page's own drawer button: an entry opens its page over
// billing, Logout its confirmation, "Back to Home" the home; and with a
// counter held, Close asks before it lets go of the counter.
TEST_F(HomeDrawerTapsTest, TheBillingPagesDrawerOpensPagesDialogsAndHome) {
    auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    for (const int width : {1280, 800}) {
        SCOPED_TRACE(width);
        showHome(width, 800);
        ASSERT_TRUE(waitVisible("homeTileBilling"));
        tap(visibleNamed("homeTileBilling"));
        ASSERT_TRUE(waitVisible("billingPage"));
        const zt_core::Route* billing = top();
        tapDrawerEntry("billingDrawerButton", "Transactions", "All Orders");
        ASSERT_TRUE(zt_testing::spinUntil([&] { return top() != billing; }, 5000));
        EXPECT_EQ(topName(), "/orders") << "the order history on every window";
        EXPECT_FALSE(said.contains(kNotOpened));
        backTo(billing);

        tap(visibleNamed("billingDrawerButton"));
        ASSERT_TRUE(waitVisible("navigationDrawer"));
        tap(visibleNamed("drawerLogout"));
        ASSERT_TRUE(waitVisible("userLogoutConfirmation"));
        backTo(billing);

        tap(visibleNamed("billingDrawerButton"));
        ASSERT_TRUE(waitVisible("navigationDrawer"));
        tap(visibleNamed("drawerHome"));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return rootNavigator()->routes().size() == 1; }));
        EXPECT_TRUE(waitVisible("homeTileBilling"));
    }

    // A counter held: the drawer's Close asks first, above the page.
    setFlag("enableCounterManagement", 1);
    prefs->putInt(QStringLiteral("counterID"), 5);
    prefs->putString(QStringLiteral("counterName"), QStringLiteral("Front Desk"));
    showHome(800, 800);
    ASSERT_TRUE(waitVisible("homeTileBilling"));
    tap(visibleNamed("homeMenuButton"));
    ASSERT_TRUE(waitVisible("drawerCloseCounter"));
    tap(visibleNamed("drawerCloseCounter"));
    ASSERT_TRUE(waitVisible("alertPositiveButton"));
    EXPECT_EQ(visibleNamed("navigationDrawer"), nullptr) << "the drawer makes way for the question";
    EXPECT_EQ(qobject_cast<QLabel*>(visibleNamed("alertTitle"))->text(), "Close Counter?");
    shoot("home_drawer_close_counter.png");
    tap(visibleNamed("alertPositiveButton"));
    EXPECT_TRUE(zt_testing::spinUntil(
        [&] { return zt_auth::SessionManager::instance().counterName().value_or(QString()).isEmpty(); }));
}

// The account pop-up: from the store chip on a large window, from the
// more-options icon below it; each entry opens its page or the confirmation.
TEST_F(HomeDrawerTapsTest, ThePopUpsEntriesOpenTheirPagesAtBothWidths) {
    const struct {
        const char* entry;
        const char* opens;  // the route, or the confirmation's object name
    } rows[] = {{"Change language", "languageSelectionDialog"},
                {"Help & support", "/help-support"},
                {"Support", "developerPasswordDialog"},  // the support gate
                {"Log out", "userLogoutConfirmation"}};
    // The support gate shows its dialog once a support code is set.
    zt_core::DeveloperAccessCode::storeCode(*zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>(),
                                            QStringLiteral("help@desk2026"), zt_core::DeveloperAccessCode::Gate::support);
    zt_core::DeveloperAccessCode::resetSharedForTesting();
    for (const int width : {1280, 800}) {
        SCOPED_TRACE(width);
        showHome(width, 800);
        ASSERT_TRUE(waitVisible("homeTileBilling"));
        settle(100);
        const zt_core::Route* home = top();
        // The header's icons: the bell everywhere, the more-options icon below the large width.
        EXPECT_NE(visibleNamed("homeNotificationBell"), nullptr);
        EXPECT_EQ(visibleNamed("homeMoreOptions") != nullptr, width < rodi::kHomeLargeWidth);
        shoot(QStringLiteral("home_header_%1.png").arg(width));
        for (const auto& row : rows) {
            SCOPED_TRACE(row.entry);
            tap(visibleNamed(width < rodi::kHomeLargeWidth ? "homeMoreOptions" : "homeStoreChip"));
            ASSERT_TRUE(waitVisible("optionDropdownHome"));
            if (QLatin1String(row.entry) == QLatin1String("Support")) shoot(QStringLiteral("home_popup_%1.png").arg(width));
            tap(popupEntry(QString::fromUtf8(row.entry)));
            if (QByteArray(row.opens).startsWith('/')) {
                ASSERT_TRUE(zt_testing::spinUntil([&] { return topName() == row.opens; }, 5000)) << topName().toStdString();
            } else {
                ASSERT_TRUE(waitVisible(row.opens));
            }
            EXPECT_EQ(visibleNamed("optionDropdownHome"), nullptr);
            EXPECT_FALSE(said.contains(kNotOpened));
            backTo(home);
        }
    }
}

// A day opened on another page, while the home was behind, shows in the
// home's chips when it is in front again; a day closed there hides them.
TEST_F(HomeDrawerTapsTest, TheHomeShowsTheDayChangedBehindItWhenItComesBack) {
    // The staff's rights: Admin may open the day.
    const auto users = zt_core::CoreDependencyInjection::inject<zt_data_source::UserRepository>();
    zt_testing::await(users->insertPermissions(zt_testing::await(users->getEmployeePermissionFromNetwork(11)).permissionsList));
    zt_testing::await(users->insetUsers(zt_testing::await(users->getEmployeeFromNetwork(11)).employeesList));
    setFlag("manageStoreAndBatch", 1);
    auto& session = zt_auth::SessionManager::instance();
    session.removePosDate();
    session.removeBatchId();
    showHome(1280, 800);
    // The home offers the day first; declined, it stays home without a day.
    ASSERT_TRUE(waitVisible("dayOpenCloseDialog"));
    tap(visibleNamed("dayDialogCancel"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("dayOpenCloseDialog") == nullptr; }));
    QWidget* chips = scope->findChild<QWidget*>("homeChips");
    EXPECT_FALSE(chips->isVisible());
    const zt_core::Route* home = top();

    // A page over the home, and the day opened from there.
    tapDrawerEntry("homeMenuButton", "Transactions", "All Orders");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return top() != home; }, 5000));
    QWidget* over = rootNavigator()->topRoute()->container();
    zt_logging::runGuarded(rodi::DayOpenCloseDialog::navigate(over, QString(), QStringLiteral("open")), "test");
    ASSERT_TRUE(waitVisible("dayOpenCloseDialog"));
    auto* dialog = qobject_cast<rodi::DayOpenCloseDialog*>(visibleNamed("dayOpenCloseDialog"));
    ASSERT_NE(dialog, nullptr);
    auto* picker = dialog->findChild<QComboBox*>(QStringLiteral("dayDialogEmployee"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return picker->isVisible() && picker->count() > 0; }));
    timers->advance(std::chrono::seconds(1));
    picker->setCurrentIndex(picker->findText(QStringLiteral("Admin")));
    emit picker->activated(picker->currentIndex());
    auto* password = dialog->findChild<QLineEdit*>(QStringLiteral("dayDialogPassword"));
    password->setFocus();
    QTest::keyClicks(password, QStringLiteral("1234"));
    tap(dialog->findChild<QPushButton*>(QStringLiteral("dayDialogAction")));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !session.posDate().isEmpty(); }, 5000));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("dayOpenCloseDialog") == nullptr; }));
    EXPECT_FALSE(chips->isVisible()) << "still behind";
    backTo(home);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return chips->isVisible(); })) << "in front again";
    EXPECT_TRUE(qobject_cast<QLabel*>(visibleNamed("homePosDateChip"))->text().startsWith("POS Date: "));
    shoot("home_day_opened_behind.png");
}

// A day left open from an earlier date is caught only while the home is in
// front: a day state that comes while a dialog is over the home shows no
// warning; the warning comes once that dialog is gone.
TEST_F(HomeDrawerTapsTest, ThePreviousDayWarningWaitsUntilNoDialogIsOverTheHome) {
    zt_core::DateTimeUtils::setClock([] { return QDateTime(QDate(2026, 3, 2), QTime(9, 0)); });
    rodi::HomePage* home = showHome(1280, 800);
    ASSERT_TRUE(waitVisible("homeTileBilling"));
    const zt_core::Route* homeRoute = top();
    home->handleOptionMenuSelection(0);
    ASSERT_TRUE(waitVisible("userLogoutConfirmation"));
    // Meanwhile the store's day turns out open since yesterday.
    zt_core::StoreDayRequest open;
    open.dayID = QStringLiteral("D1");
    open.deviceID = QStringLiteral("7");
    open.openingUser = QStringLiteral("Admin");
    open.openingTimeLocal = QStringLiteral("2026-03-01 08:00:00");
    open.posDate = QStringLiteral("2026-03-01");
    zt_testing::await(use<zt_data_source::DaysInfoRepository>()->setDayOpenInLocalDb(open));
    setFlag("manageStoreAndBatch", 1);
    zt_testing::await(scope->holder<rodi::DayInfoCubit>()->getDayInfo(false));
    settle(300);
    EXPECT_EQ(visibleNamed("previousDayWarning"), nullptr) << "never over another dialog";
    // The confirmation goes: the warning comes.
    backTo(homeRoute);
    ASSERT_TRUE(waitVisible("previousDayWarning"));
    EXPECT_EQ(visibleNamed("userLogoutConfirmation"), nullptr);
    shoot("home_previous_day_after_dialog.png");
}

// The success page's "View Details" opens the sold order's own detail, and
// the billing header's Last Bill the last order.
TEST_F(HomeDrawerTapsTest, ViewDetailsAfterASaleAndLastBillOpenThatOrdersDetail) {
    const auto detailOf = [&](const QString& orderId) {
        for (auto* page : scope->findChildren<rodi::OrderDetailPage*>()) {
            if (page->isVisible() && page->orderId() == orderId) return true;
        }
        return false;
    };
    rodi::HomePage* home = showHome(1280, 800);
    ASSERT_TRUE(waitVisible("homeTileBilling"));
    zt_core::OrderStatusModel sold;
    sold.orderSummary.orderID = QStringLiteral("OR-SOLD-77");
    sold.grossBill = 120;
    zt_logging::runGuarded(rodi::OrderSuccessPage::navigate(home, sold), "test");
    ASSERT_TRUE(waitVisible("successActions"));
    zt_widgets::TapLabel* details = nullptr;
    for (auto* label : visibleNamed("successActions")->findChildren<zt_widgets::TapLabel*>()) {
        if (label->text() == "View Details") details = label;
    }
    tap(details);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return detailOf("OR-SOLD-77"); }));
    EXPECT_EQ(scope->findChildren<rodi::NotBuiltPage*>().size(), 0u);

    zt_core::SettingHelper::setLastOrderID(QStringLiteral("OR-LAST-78"));
    showHome(1280, 800);
    ASSERT_TRUE(waitVisible("homeTileBilling"));
    tap(visibleNamed("homeTileBilling"));
    ASSERT_TRUE(waitVisible("lastBillPill"));
    QWidget* lastBill = visibleNamed("lastBillPill");
    QTest::mouseClick(lastBill, Qt::LeftButton, {}, lastBill->rect().center());
    EXPECT_TRUE(zt_testing::spinUntil([&] { return detailOf("OR-LAST-78"); }));
    shoot("billing_last_bill_detail.png");
}

// A master logout lets go of the old store: its fine-dining socket is closed
// (the back office's channel reaches no terminal of it) and its printers are
// no longer loaded.
TEST_F(HomeDrawerTapsTest, AMasterLogoutClosesTheOldStoresSocketAndDropsItsPrinters) {
    rodi::setRodiHooks();
    zt_core::CoreDependencyInjection::registerSingleton<zt_core::DedoDodiSocketAdapter>(
        rodi_testing::instantDiningAdapter(*office));
    withDiningSocket = true;
    setFlag("enableCaptainApp", 1);
    extraHolders.push_back(zt_app_shell::ztBlocFactory<rodi::GetPrinterCubit>([] {
        return new rodi::GetPrinterCubit(zt_core::CoreDependencyInjection::inject<rodi::PrinterUseCase>(),
                                         zt_core::CoreDependencyInjection::inject<rodi::ReceiptSettingUseCase>());
    }));
    const QString ping = QStringLiteral(R"({"eventName":"PING","payload":{}})");
    showHome(1280, 800);
    ASSERT_TRUE(waitVisible("homeTileBilling"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return office->realtimeHub()->sendToStore("/fine-dining", "3", "11", ping) > 0; }))
        << "the store's socket is joined";
    auto* printers = scope->holder<rodi::GetPrinterCubit>();
    zt_testing::await(printers->getPrinters());
    ASSERT_TRUE(std::holds_alternative<rodi::GetPrinterResult>(printers->state()));

    // The token error's "Clear Data & Logout", confirmed.
    scope->sessionCubit().setTokenError(QStringLiteral("invalid_client"));
    ASSERT_TRUE(waitVisible("alertPositiveButton"));
    tap(visibleNamed("alertPositiveButton"));
    ASSERT_TRUE(waitVisible("masterLogoutReset"));
    tap(visibleNamed("masterLogoutReset"));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return office->realtimeHub()->sendToStore("/fine-dining", "3", "11", ping) == 0; }, 5000))
        << "the old store's socket is closed";
    EXPECT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<rodi::GetPrinterInitial>(printers->state()); }))
        << "its printers are gone";
    rodi::masterLogoutStoreRelease() = nullptr;
}

// With nobody signed in no right is on hand: the orders page's calendar
// filter asks for an authorised employee, and the day's Revert is not
// offered until an employee who holds it is chosen.
TEST_F(HomeDrawerTapsTest, NobodySignedInTheCalendarFilterAndTheRevertAskForAuthorisation) {
    const auto users = zt_core::CoreDependencyInjection::inject<zt_data_source::UserRepository>();
    zt_testing::await(users->insertPermissions(zt_testing::await(users->getEmployeePermissionFromNetwork(11)).permissionsList));
    zt_testing::await(users->insetUsers(zt_testing::await(users->getEmployeeFromNetwork(11)).employeesList));
    showHome(800, 800);
    ASSERT_TRUE(waitVisible("homeTileBilling"));
    const zt_core::Route* home = top();
    tapDrawerEntry("homeMenuButton", "Transactions", "All Orders");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return top() != home; }, 5000));
    ASSERT_TRUE(waitVisible("ordersDateRange"));
    zt_auth::SessionManager::instance().setUserId(QString());
    tap(visibleNamed("ordersDateRange"));
    EXPECT_TRUE(zt_testing::spinUntil([&] {
        return scope->findChild<rodi::PermissionAuthDialog*>() != nullptr || said.contains("No employees available");
    })) << "the filter asks first";

    // The day's revert: a day on record, nobody chosen, then Admin.
    zt_core::DaysInfoDto unclosed;
    unclosed.ID = 1;
    unclosed.dayID = QStringLiteral("D1");
    unclosed.deviceID = 7;
    unclosed.posDate = QStringLiteral("2024-03-08");
    unclosed.openingUser = QStringLiteral("Admin");
    unclosed.isValid = 1;
    zt_testing::await(use<zt_data_source::DaysInfoRepository>()->insertDaysFromNetwork({unclosed}));
    rodi::GetRevertOptionCubit revert;
    const auto offered = [&](std::optional<zt_core::UserInfo> employee) {
        zt_testing::await(revert.getRevertOption(std::move(employee), QStringLiteral("Open Day"), QStringLiteral("2024-03-09")));
        const auto* answer = std::get_if<rodi::RevertOptionResult>(&revert.state());
        return answer && answer->offered;
    };
    EXPECT_FALSE(offered(std::nullopt)) << "nobody chosen";
    EXPECT_TRUE(offered(zt_core::UserInfo{1, QStringLiteral("Admin")})) << "Admin holds the right";
}

// The home's tiles, quick actions and guides carry their icons at every
// width, and the billing screen's action bar paints the dark ground its white
// labels need.
TEST_F(HomeDrawerTapsTest, TheHomeAndTheBillingBarLookFinished) {
    for (const int width : {1280, 420}) {
        SCOPED_TRACE(width);
        showHome(width, 800);
        ASSERT_TRUE(waitVisible("homeTileBilling"));
        for (auto* button : scope->findChildren<QPushButton*>()) {
            const QString name = button->objectName();
            if (!button->isVisible() || !(name.startsWith("homeTile") || name.startsWith("homeQuick") || name.startsWith("homeGuide"))) {
                continue;
            }
            EXPECT_FALSE(button->icon().isNull()) << name.toStdString();
        }
        shoot(QStringLiteral("home_finished_%1.png").arg(width));
    }
    download<zt_sync::SyncTaxesAndCharges>();
    download<zt_sync::SyncCategory>();
    download<zt_sync::SyncProduct>();
    showHome(1280, 800);
    ASSERT_TRUE(waitVisible("homeTileBilling"));
    tap(visibleNamed("homeTileBilling"));
    ASSERT_TRUE(waitVisible("billingPage"));
    // A line in the cart brings the bar.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !scope->findChildren<rodi::ProductTile*>().isEmpty(); }));
    // The category rail draws a picture for a category without one of its own.
    for (auto* tile : scope->findChildren<rodi::CategoryTile*>()) {
        auto* picture = tile->findChild<QLabel*>();
        ASSERT_NE(picture, nullptr);
        EXPECT_FALSE(picture->pixmap().isNull()) << tile->objectName().toStdString();
    }
    EXPECT_FALSE(scope->findChildren<QLabel*>("categoryDefaultIcon").isEmpty());
    QTest::mouseClick(scope->findChildren<rodi::ProductTile*>().value(0), Qt::LeftButton);
    const auto shownBar = [&]() -> QWidget* {
        for (auto* bar : scope->findChildren<zt_widgets::CartActionBar*>()) {
            if (bar->isVisible()) return bar;
        }
        return nullptr;
    };
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shownBar() != nullptr; }));
    settle(100);
    QWidget* bar = shownBar();
    const QImage picture = bar->grab().toImage();
    EXPECT_EQ(picture.pixelColor(4, 4).name(), "#2b5066") << "the bar's ground";
    shoot("billing_action_bar_ground.png");
}

// The create entries open billing in their document's mode: from the
// billing page's drawer in its place, from the home on top of it. On a large
// window a menu entry of the transactions, catalogue or reports page opens it
// on that entry's tab; on a narrow one the held orders replace the billing
// page. The page of a screen still to come leaves by its back arrow or Escape.
TEST_F(HomeDrawerTapsTest, CreateEntriesReplaceTheirPageAndTabsOpenOnTheirTitle) {
    setFlag("enableProformaInvoice", 1);
    const auto shownBilling = [&](rodi::BillingMode mode) -> rodi::BillingPage* {
        for (auto* page : scope->findChildren<rodi::BillingPage*>()) {
            const rodi::BillingMode shown = page->param() ? page->param()->billingMode() : rodi::BillingMode::sale;
            if (page->isVisible() && shown == mode) return page;
        }
        return nullptr;
    };
    showHome(1280, 800);
    ASSERT_TRUE(waitVisible("homeTileBilling"));
    const zt_core::Route* home = top();
    tap(visibleNamed("homeTileBilling"));
    ASSERT_TRUE(waitVisible("billingPage"));
    ASSERT_EQ(rootNavigator()->routes().size(), 2u);
    tapDrawerEntry("billingDrawerButton", "Billing", "Create Proforma Invoice");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shownBilling(rodi::BillingMode::proformaInvoice) != nullptr; }, 5000));
    EXPECT_EQ(rootNavigator()->routes().size(), 2u) << "the sale's billing page gave its place";
    EXPECT_EQ(shownBilling(rodi::BillingMode::sale), nullptr);
    shoot("billing_proforma_from_drawer.png");
    backTo(home);

    // From the home's drawer the home stays under the page.
    tapDrawerEntry("homeMenuButton", "Billing", "Create Proforma Invoice");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shownBilling(rodi::BillingMode::proformaInvoice) != nullptr; }, 5000));
    EXPECT_EQ(rootNavigator()->routes().size(), 2u);
    EXPECT_EQ(rootNavigator()->routes().front().data(), home);
    backTo(home);

    // The held orders and the order history are pages of their own on a
    // large window too, never the transactions page.
    for (const auto& [entry, route] : {std::pair{"On Hold", "/hold-orders"}, std::pair{"All Orders", "/orders"}}) {
        SCOPED_TRACE(entry);
        tapDrawerEntry("homeMenuButton", "Transactions", entry);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return top() != home; }, 5000));
        EXPECT_EQ(topName(), route);
        EXPECT_EQ(scope->findChild<QWidget*>(QStringLiteral("notBuiltBackBar")), nullptr);
        backTo(home);
    }

    const struct {
        const char* section;
        const char* entry;
        const char* route;
        const char* tab;  // none: the page's first tab
    } tabs[] = {{"Transactions", "Proforma Invoice", "/transactions", "Proforma Invoice"},
                {"Catalog", "Categories", "/catalog", "Categories"},
                {"Reports", "Summary", "/reports", nullptr},
                {"Reports", "Stock Level", "/reports", "Stock Level"}};
    for (const auto& row : tabs) {
        SCOPED_TRACE(row.entry);
        tapDrawerEntry("homeMenuButton", row.section, row.entry);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return top() != home; }, 5000));
        EXPECT_EQ(topName(), row.route);
        QWidget* page = top()->content();
        if (auto* catalog = qobject_cast<rodi::CatalogPage*>(page)) {
            // The catalogue home lights the tab's section; Escape from its list goes back.
            EXPECT_EQ(page->property("key").toString(), QString::fromUtf8(row.tab));
            ASSERT_TRUE(zt_testing::spinUntil([&] { return catalog->isHighlighted(QString::fromUtf8(row.tab)); }));
            ASSERT_TRUE(zt_testing::spinUntil([&] {
                if (QWidget* focused = QApplication::focusWidget()) QTest::keyClick(focused, Qt::Key_Escape);
                return top() == home;
            }));
            continue;
        }
        if (auto* hub = qobject_cast<rodi::ReportPage*>(page)) {
            // The reports hub preselects the tab's report (the summary without one);
            // Escape leaves its check's authorisation, then the hub.
            EXPECT_EQ(hub->selectedKey().value_or(QString()), QString::fromUtf8(row.tab ? row.tab : "Summary"));
            ASSERT_TRUE(zt_testing::spinUntil([&] {
                if (top() == home) return true;
                if (QWidget* focused = QApplication::focusWidget()) QTest::keyClick(focused, Qt::Key_Escape);
                return top() == home;
            }));
            continue;
        }
        EXPECT_EQ(page->property("key").toString(), row.tab ? QString::fromUtf8(row.tab) : QString());
        // The transactions page on the tab's list: Escape from its menu button goes back.
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            QWidget* focused = QApplication::focusWidget();
            return focused && page->isAncestorOf(focused);
        }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return top() == home; }));
    }

    // The page of a screen still to come: its back arrow goes back.
    zt_logging::runGuarded(rodi::rodiNavigate(home->content(), QStringLiteral("/later"),
                                              rodi::rodiNotBuiltPage(QStringLiteral("later"))),
                           QStringLiteral("test"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return top() != home; }, 5000));
    ASSERT_TRUE(waitVisible("notBuiltBackBar"));
    shoot("not_built_with_back.png");
    tap(visibleNamed("notBuiltBackBar")->findChild<QWidget*>("appBarBack"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return top() == home; }));

    // A narrow window: the held orders take the billing page's place.
    showHome(800, 800);
    ASSERT_TRUE(waitVisible("homeTileBilling"));
    tap(visibleNamed("homeTileBilling"));
    ASSERT_TRUE(waitVisible("billingPage"));
    tapDrawerEntry("billingDrawerButton", "Transactions", "On Hold");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return topName() == "/hold-orders"; }, 5000));
    EXPECT_EQ(rootNavigator()->routes().size(), 2u);
    EXPECT_EQ(shownBilling(rodi::BillingMode::sale), nullptr);
}

// The sales section's "View Report" opens the reports; each quick action
// opens its own page and no other, the discounts on the catalogue's tab on a
// large window.
TEST_F(HomeDrawerTapsTest, ViewReportAndEachQuickActionOpenTheirOwnPage) {
    const struct {
        int width;
        const char* button;
        const char* route;
        const char* tab;
    } rows[] = {{1280, "homeViewReport", "/reports", nullptr},
                {1280, "homeQuickPrinterSettings", "/settings/printer", nullptr},
                {1280, "homeQuickSyncSettings", "/manual-sync", nullptr},
                {1280, "homeQuickAllOrders", "/orders", nullptr},
                {1280, "homeQuickDiscountSettings", "/catalog", "Discounts"},
                {420, "homeQuickDiscountSettings", "/catalog/discounts", nullptr},
                {420, "homeViewReport", "/reports", nullptr}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        SCOPED_TRACE(row.width);
        showHome(row.width, 800);
        ASSERT_TRUE(waitVisible("homeTileBilling"));
        settle(50);
        const zt_core::Route* home = top();
        QWidget* button = visibleNamed(row.button);
        if (!button) {
            // A narrow window shows the quick actions in the section above the figures.
            ASSERT_NE(button = scope->findChild<QWidget*>(row.button), nullptr);
        }
        tap(button);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return top() != home; }, 5000));
        EXPECT_EQ(topName(), row.route);
        EXPECT_EQ(top()->content()->property("key").toString(), row.tab ? QString::fromUtf8(row.tab) : QString());
        settle(50);
        EXPECT_EQ(rootNavigator()->routes().size(), 2u) << "one page, not two";
    }
}

// Expense management from the real home, by its quick action and its drawer
// entry: the restriction bars only an employee it was given to, so a missing
// row or one open to everyone opens the list at once; a barred employee is
// asked for another's authorisation; a secondary terminal shows neither entry.
TEST_F(HomeDrawerTapsTest, ExpenseManagementOpensFromTheHomeUnlessTheEmployeeIsBarred) {
    setFlag("enableExpenseManagement", 1);
    auto& session = zt_auth::SessionManager::instance();
    const QString key = rodi::ExpenseManagementGate::kPermissionKey;
    const struct {
        const char* what;
        bool row;
        bool openToEveryone;
        const char* user;
        bool drawer;
        bool listed;
    } cases[] = {
        {"no row of the key", false, false, "2", false, true},
        {"no row of the key, by the drawer", false, false, "1", true, true},
        {"a row open to everyone", true, true, "2", false, true},
        {"given to Admin only, Anna", true, false, "2", true, true},
        {"given to Admin, Admin", true, false, "1", false, false},
        {"given to Admin, Admin by the drawer", true, false, "1", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sql("DELETE FROM permission_entity WHERE permission_i_d = 3");
        if (c.row) storeGrantedPermission(3, key);
        if (c.openToEveryone) sql("UPDATE permission_entity SET is_active = 1 WHERE permission_i_d = 3");
        session.setUserId(QString::fromLatin1(c.user));
        said.clear();
        showHome(1280, 800);
        ASSERT_TRUE(waitVisible("homeTileBilling"));
        settle(50);
        const zt_core::Route* home = top();
        if (c.drawer) {
            tapDrawerEntry("homeMenuButton", "Expense Management", "Expense Management");
        } else {
            tap(visibleNamed("homeQuickExpenseManagement"));
        }
        if (c.listed) {
            ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<rodi::ExpenseListPage*>() != nullptr; }, 5000));
            EXPECT_EQ(scope->findChild<rodi::PermissionAuthDialog*>(), nullptr) << "nobody else was asked";
            EXPECT_TRUE(said.isEmpty()) << said.join(" | ").toStdString();
        } else {
            ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<rodi::PermissionAuthDialog*>() != nullptr; }));
            scope->findChild<rodi::PermissionAuthDialog*>()->findChild<QPushButton*>("permissionAuthCancel")->click();
            settle(50);
            EXPECT_EQ(scope->findChild<rodi::ExpenseListPage*>(), nullptr);
            EXPECT_EQ(top(), home);
        }
    }

    session.setDeviceType(QStringLiteral("DEV_SLAVE_TERMINAL"));
    showHome(1280, 800);
    ASSERT_TRUE(waitVisible("homeTileBilling"));
    EXPECT_EQ(scope->findChild<QWidget*>("homeQuickExpenseManagement"), nullptr);
    tap(visibleNamed("homeMenuButton"));
    ASSERT_TRUE(waitVisible("navigationDrawer"));
    EXPECT_EQ(drawerEntry("Expense Management"), nullptr) << "a secondary terminal has no entry";
    session.setDeviceType(QStringLiteral("POS"));
}

// The drawer's header shows the close icon and the backup state beside the
// device id; every section, Logout and Back to Home carry their icons; the
// day and shift lines stand on the footer strip above the home button.
TEST_F(HomeDrawerTapsTest, TheDrawersHeaderSectionsAndFooterCarryTheirIconsAndLines) {
    zt_auth::SessionManager::instance().setPosDate(QStringLiteral("2026-03-02"));
    for (const int width : {1280, 420}) {
        SCOPED_TRACE(width);
        showHome(width, 800);
        ASSERT_TRUE(waitVisible("homeTileBilling"));
        tap(visibleNamed("homeMenuButton"));
        ASSERT_TRUE(waitVisible("navigationDrawer"));
        QWidget* drawer = visibleNamed("navigationDrawer");
        EXPECT_FALSE(drawer->findChild<QToolButton*>("drawerClose")->icon().isNull());
        EXPECT_NE(drawer->findChild<rodi::BackupStatusBadge*>(), nullptr);
        int sections = 0;
        for (auto* title : drawer->findChildren<QToolButton*>()) {
            if (!title->objectName().startsWith("drawerSection_")) continue;
            ++sections;
            EXPECT_FALSE(title->icon().pixmap(20).isNull()) << title->objectName().toStdString();
        }
        EXPECT_GT(sections, 5);
        for (const char* name : {"drawerLogout", "drawerHome"}) {
            EXPECT_FALSE(drawer->findChild<QPushButton*>(name)->icon().pixmap(20).isNull()) << name;
        }
        QWidget* footer = drawer->findChild<QWidget*>("drawerFooter");
        ASSERT_NE(footer, nullptr);
        EXPECT_TRUE(footer->isVisible());
        ASSERT_NE(footer->findChild<QWidget*>("dayInfoWidget"), nullptr);
        EXPECT_TRUE(footer->findChild<QWidget*>("dayInfoWidget")->isVisible());
        EXPECT_NE(footer->findChild<QWidget*>("shiftInfoWidget"), nullptr);
        EXPECT_LT(footer->geometry().bottom(), drawer->findChild<QPushButton*>("drawerHome")->geometry().top());
        shoot(QStringLiteral("home_drawer_finished_%1.png").arg(width));
        // The backup state opens the manual sync page, the drawer out of the way.
        const zt_core::Route* home = top();
        QWidget* badge = drawer->findChild<rodi::BackupStatusBadge*>()->drawing();
        ASSERT_NE(badge, nullptr);
        QTest::mouseClick(badge, Qt::LeftButton, {}, badge->rect().center());
        ASSERT_TRUE(zt_testing::spinUntil([&] { return topName() == "/manual-sync"; }, 5000));
        EXPECT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("navigationDrawer") == nullptr; }));
        backTo(home);
    }
}

}  // namespace

// The counter's "Close" in the drawer is the house's outlined button at both
// widths: its caption whole, the focus edge when the keyboard reaches it,
// and Space on it asks the same question as a tap.
TEST_F(HomeDrawerTapsTest, TheDrawersCounterCloseIsAFinishedButtonAtBothWidths) {
    const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    setFlag("enableCounterManagement", 1);
    prefs->putInt(QStringLiteral("counterID"), 5);
    prefs->putString(QStringLiteral("counterName"), QStringLiteral("Front Desk"));
    for (const int width : {1280, 800}) {
        SCOPED_TRACE(width);
        showHome(width, 720);
        ASSERT_TRUE(waitVisible("homeTileBilling"));
        tap(visibleNamed("homeMenuButton"));
        ASSERT_TRUE(waitVisible("drawerCloseCounter"));
        auto* close = qobject_cast<QPushButton*>(visibleNamed("drawerCloseCounter"));
        ASSERT_NE(close, nullptr);
        const QString style = close->styleSheet();
        EXPECT_TRUE(style.contains(zt_widgets::themePrimary().name(), Qt::CaseInsensitive)) << style.toStdString();
        EXPECT_TRUE(style.contains(QLatin1String(zt_core::kFocusRing), Qt::CaseInsensitive)) << "a visible focus edge";
        EXPECT_GE(close->contentsRect().width(), close->fontMetrics().horizontalAdvance(close->text()));
        EXPECT_GE(close->height(), 32);
        close->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return close->hasFocus(); }));
        shoot(QStringLiteral("home_drawer_counter_close_%1.png").arg(width));
        QTest::keyClick(close, Qt::Key_Space);
        ASSERT_TRUE(waitVisible("alertPositiveButton"));
        tap(visibleNamed("alertNegativeButton"));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("alertPositiveButton") == nullptr; }));
        EXPECT_EQ(zt_auth::SessionManager::instance().counterName().value_or(QString()), "Front Desk")
            << "Cancel keeps the counter";
    }
}
