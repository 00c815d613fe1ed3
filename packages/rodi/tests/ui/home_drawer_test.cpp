// The dashboard's drawer, store chip and account pop-up, the tiles' sub-menus
// and the menu's destinations, offscreen against the simulator on loopback.

#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "home_page_fixture.h"
#include "rodi/app/ui/catalog/catalog_page.h"
#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/billing/widgets/billing_cart_option_sheets.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/preference/app_preference.h"
#include "rodi/app/ui/common/not_built_page.h"
#include "rodi/app/ui/home/home_actions.h"
#include "rodi/app/ui/home/home_drawer.h"
#include "rodi/app/ui/home/home_navigation.h"
#include "rodi/domain/home/home_menu.h"
#include "zt_logging/engine/guarded_zone.h"

namespace {

using rodi::HomePageNavigation;

// Drives the dashboard by clicks and signals and checks which widgets and pages appear: the
// drawer, the store chip's pop-up, the billing tile's sub-menu, and the pages behind menu
// destinations and routes. Widgets are found by object name or type under the fixture's scope.
// Pages open asynchronously, so a test spins the event loop until the expected widget is visible
// before reading it, and where nothing should happen it settles for a fixed time and then checks
// for absence. Flags, device type and industry are set before showHome(), so the page shown
// already works with them.
class HomeDrawerTest : public HomePageTest {
protected:
    // A page can sit under the scope while hidden, so existence alone says nothing and visibility
    // decides. Null is the result the tests look for: no placeholder was opened.
    rodi::NotBuiltPage* shownNotBuilt() const {
        for (auto* page : scope->findChildren<rodi::NotBuiltPage*>()) {
            if (page->isVisible()) return page;
        }
        return nullptr;
    }
    // Matches on the "entryTitle" property, not on the button's text. Visibility is not checked,
    // so an entry of a closed section may be returned and callers test isVisible() themselves.
    // Null means no entry has that title.
    QPushButton* drawerEntry(const QString& title) const {
        for (auto* button : scope->findChildren<QPushButton*>("drawerEntry")) {
            if (button->property("entryTitle").toString() == title) return button;
        }
        return nullptr;
    }
};

TEST_F(HomeDrawerTest, TheDrawerShowsTheTerminalTheMenuAndTheDayAndShiftAtEveryWidth) {
    setFlag("enableCounterManagement", 1);
    // One width for each layout. The drawerHome check below splits them at 600: 420 expects a
    // height of 50, while 900 and 1280 expect 80.
    for (const auto& [width, name] : {std::pair{1280, "home_drawer_large.png"}, std::pair{900, "home_drawer_medium.png"},
                                      std::pair{420, "home_drawer_mobile.png"}}) {
        SCOPED_TRACE(name);
        rodi::HomePage* home = showHome(width, 800);
        ASSERT_TRUE(waitVisible("homeTileBilling"));
        qobject_cast<QToolButton*>(visibleNamed("homeMenuButton"))->click();
        ASSERT_TRUE(waitVisible("navigationDrawer"));
        EXPECT_EQ(qobject_cast<QLabel*>(visibleNamed("drawerStoreName"))->text(), "Demo Retail");
        EXPECT_EQ(qobject_cast<QLabel*>(visibleNamed("drawerDeviceId"))->text(), "Device ID : 7");
        // Counters managed, none chosen: "Counter: -" and no Close.
        EXPECT_EQ(qobject_cast<QLabel*>(visibleNamed("drawerCounter"))->text(), "Counter: -");
        EXPECT_EQ(visibleNamed("drawerCloseCounter"), nullptr);
        EXPECT_NE(visibleNamed("drawerLogout"), nullptr);
        EXPECT_NE(visibleNamed("drawerHome"), nullptr);
        EXPECT_EQ(visibleNamed("drawerHome")->height(), width < 600 ? 50 : 80);
        // Sections start closed without a selected page; a tap opens one.
        auto* billing = qobject_cast<QToolButton*>(visibleNamed("drawerSection_Billing"));
        ASSERT_NE(billing, nullptr);
        billing->click();
        // Both halves are needed: drawerEntry() does not look at visibility, so a non-null result
        // alone would not show that the tap opened the section.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return drawerEntry("New Sale") && drawerEntry("New Sale")->isVisible(); }));
        // Taken after the tap, so each picture shows the drawer with its Billing section open.
        shoot(QString::fromLatin1(name));
        (void)home;
    }
    // A tap outside closes it.
    auto* scrim = visibleNamed("navigationDrawerScrim");
    ASSERT_NE(scrim, nullptr);
    // The loop leaves its last drawer open, the one at width 420. Five pixels in from the right
    // edge (x = 415 on a scrim 420 wide) lands beside the drawer panel, on the scrim itself.
    QTest::mouseClick(scrim, Qt::LeftButton, {}, QPoint(scrim->width() - 5, 100));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("navigationDrawer") == nullptr; }));
}

TEST_F(HomeDrawerTest, ABeforeChangeRefusalKeepsTheDrawerOpenAndTheSamePageAnswersItsTab) {
    rodi::HomePage* home = showHome();
    ASSERT_TRUE(waitVisible("homeTileBilling"));
    std::vector<QString> asked;
    // Two levels on purpose: the outer optional tells whether onPageShown ran at all, the inner
    // one is the title it was given, which may itself be absent.
    std::optional<std::optional<QString>> shownTitle;
    rodi::NavigationDrawerOptions options;
    options.sections = rodi::getHomeMenuItems(rodi::HomeMenuInputs::fromSession());
    // Has to equal an entry's title in the sections above, since it decides which section starts
    // open and which entry is drawn selected.
    options.selectedTitle = QStringLiteral("Categories");
    bool allow = false;
    // Captures the test's locals by reference, so flipping allow between two taps changes the
    // answer of the drawer that is already open. The locals must therefore outlive the drawer's
    // use of the callback.
    options.beforeChange = [&](QString title) -> QCoro::Task<std::optional<bool>> {
        asked.push_back(title);
        co_return allow;
    };
    options.onPageShown = [&](std::optional<QString> title) { shownTitle = title; };
    rodi::NavigationDrawerWidget::open(home, options);
    ASSERT_TRUE(waitVisible("navigationDrawer"));
    // The section of the selected page starts open, the entry drawn selected.
    QPushButton* categories = drawerEntry("Categories");
    ASSERT_NE(categories, nullptr);
    EXPECT_TRUE(categories->isVisible());
    EXPECT_TRUE(categories->property("selected").toBool());
    categories->click();
    // A refusal produces no event to wait for, so the loop runs for a fixed time to let a wrong
    // close or a wrongly opened page show itself.
    settle(100);
    // Comparing the whole list also proves that one tap asks exactly once.
    EXPECT_EQ(asked, std::vector<QString>{"Categories"});
    EXPECT_NE(visibleNamed("navigationDrawer"), nullptr) << "false keeps it open";
    EXPECT_EQ(shownNotBuilt(), nullptr);

    // Allowed: the page already shown answers its tab's title, nothing opens,
    // and the drawer closes.
    allow = true;
    drawerEntry("Categories")->click();
    // Waits on the outer optional, because the callback runs only after beforeChange has answered.
    // Dereferencing shownTitle before that would be invalid.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shownTitle.has_value(); }));
    EXPECT_EQ(*shownTitle, std::optional<QString>("Categories"));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("navigationDrawer") == nullptr; }));
    EXPECT_EQ(shownNotBuilt(), nullptr);

    // Not on its page: "Taxes" opens the catalogue home on its section.
    // (The call completes when that page is closed again.)
    zt_logging::runGuarded(rodi::navigateHomeDestination(home, HomePageNavigation::taxes), "test");
    // The page alone is not enough. It must also have "Taxes" highlighted, which shows that the
    // destination chose the section and not just the page.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        for (auto* page : scope->findChildren<rodi::CatalogPage*>()) {
            if (page->isVisible() && page->isHighlighted(QStringLiteral("Taxes"))) return true;
        }
        return false;
    }));
    // With the last argument true the same destination answers with its tab's title and opens
    // nothing, so this call can be awaited, unlike the one above.
    EXPECT_EQ(zt_testing::await(rodi::navigateHomeDestination(home, HomePageNavigation::taxes, std::nullopt, true)),
              std::optional<QString>("Taxes"));
}

TEST_F(HomeDrawerTest, TheMenuDestinationsFollowTheWindowAndTheIntegration) {
    // No home is shown here: the path follows from the destination, the width and the flags at the
    // time of the call. Orders and held orders are listed at two widths to pin that both give the
    // same path.
    const struct {
        HomePageNavigation destination;
        int width;
        const char* path;
    } cases[] = {
        {HomePageNavigation::allOrders, 1280, "/orders"},       {HomePageNavigation::allOrders, 900, "/orders"},
        {HomePageNavigation::onHold, 1280, "/hold-orders"},     {HomePageNavigation::onHold, 900, "/hold-orders"},
        {HomePageNavigation::categories, 1280, "/catalog"},     {HomePageNavigation::summary, 420, "/reports/sales-summary"},
        {HomePageNavigation::onCredit, 1280, "/on-credit"},     {HomePageNavigation::newSale, 900, "/billing"},
        {HomePageNavigation::manageUrbanpiperItems, 1280, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rodi::homeDestinationPath(c.destination, c.width), c.path) << rodi::toText(c.destination).toStdString();
    }
    // Set only after the loop, because the table's last row needs it off: the same destination at
    // the same width first gives an empty path and now a real one.
    setFlag("isUrbanpiperIntegrationEnabled", 1);
    EXPECT_EQ(rodi::homeDestinationPath(HomePageNavigation::manageUrbanpiperItems, 1280), "/urbanpiper-items");
}

TEST_F(HomeDrawerTest, TheStoreChipOpensTheAccountPopUpOnLargeWindowsOnly) {
    showHome(1280, 800);
    ASSERT_TRUE(waitVisible("homeStoreChip"));
    // The initials come from the store name, "Demo Retail" giving "DR". The chip writes the user
    // as "@Anna", while the pop-up's subtitle below is plain "Anna".
    EXPECT_EQ(qobject_cast<QLabel*>(visibleNamed("homeStoreChipInitials"))->text(), "DR");
    EXPECT_EQ(qobject_cast<QLabel*>(visibleNamed("homeStoreChipUser"))->text(), "@Anna");
    QWidget* chip = visibleNamed("homeStoreChip");
    // The chip is handled as a plain QWidget with no click() to call, so a mouse event is sent to
    // a point inside it.
    QTest::mouseClick(chip, Qt::LeftButton, {}, QPoint(20, 10));
    ASSERT_TRUE(waitVisible("optionDropdownHome"));
    QWidget* popup = visibleNamed("optionDropdownHome");
    EXPECT_EQ(popup->width(), 320);
    EXPECT_EQ(popup->findChild<QLabel*>("optionTitle")->text(), "Demo Retail");
    EXPECT_EQ(popup->findChild<QLabel*>("optionSubtitle")->text(), "Anna");
    QStringList ids;
    // The values are compared as an ordered list, so the check pins the order of the rows as well
    // as their contents.
    for (auto* value : popup->findChildren<QLabel*>("optionIdValue")) ids << value->text();
    EXPECT_EQ(ids, (QStringList{"2", "3", "11"}));
    EXPECT_EQ(popup->findChild<QLabel*>("optionLanguage")->text(), "English");
    shoot("home_account_popup_large.png");
    // Log out asks for the confirmation through the chip's callback.
    for (auto* entry : popup->findChildren<QPushButton*>("optionEntry")) {
        // Entries share one object name, so the "entry" property picks the right one. The test
        // stops at the confirmation and does not accept it, so no logout is carried out.
        if (entry->property("entry").toString() == "Log out") entry->click();
    }
    EXPECT_TRUE(waitVisible("userLogoutConfirmation"));

    // Below the large width the chip is the name alone and a tap opens nothing.
    showHome(900, 800);
    ASSERT_TRUE(waitVisible("homeStoreChip"));
    EXPECT_EQ(visibleNamed("homeStoreChipInitials"), nullptr);
    QTest::mouseClick(visibleNamed("homeStoreChip"), Qt::LeftButton, {}, QPoint(5, 5));
    // Gives a wrongly opened pop-up time to appear before its absence is checked.
    settle(100);
    EXPECT_EQ(visibleNamed("optionDropdownHome"), nullptr);
}

TEST_F(HomeDrawerTest, TheBillingTileOffersItsSubMenuOnARightClickOnlyWithTwoEntries) {
    // A secondary terminal's billing section holds New Sale alone: tap only.
    zt_auth::SessionManager::instance().setDeviceType(QStringLiteral("DEV_SLAVE_TERMINAL"));
    showHome();
    ASSERT_TRUE(waitVisible("homeTileBilling"));
    // The tile can be visible before its context menu policy is decided, so a late switch to the
    // custom menu gets time to happen before the check.
    settle(300);
    EXPECT_NE(visibleNamed("homeTileBilling")->contextMenuPolicy(), Qt::CustomContextMenu) << "one entry: tap only";

    zt_auth::SessionManager::instance().setDeviceType(QStringLiteral("DEV_MASTER"));
    // The main terminal's billing section has New Sale, and this setting adds Create Proforma
    // Invoice. That makes the two entries the sub-menu needs.
    setFlag("enableProformaInvoice", 1);
    rodi::HomePage* home = showHome();
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        QWidget* tile = visibleNamed("homeTileBilling");
        return tile && tile->contextMenuPolicy() == Qt::CustomContextMenu;
    }));
    QWidget* tile = visibleNamed("homeTileBilling");
    QStringList offered;
    // The menu runs its own loop: read it, then pick the second entry.
    QTimer::singleShot(200, [&] {
        QMenu* menu = home->openSubmenu();
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator()) offered << action->text();
        }
        // Two pictures are needed: a menu is a window of its own, so grabbing the scope does not
        // paint it.
        scope->grab().save(screenshotPath(QStringLiteral("home_billing_submenu.png")));
        menu->grab().save(screenshotPath(QStringLiteral("home_billing_submenu_menu.png")));
        for (QAction* action : menu->actions()) {
            // Making the action active first lets the Return key trigger it, which also ends the
            // menu's loop.
            if (action->text() == "Create Proforma Invoice") menu->setActiveAction(action);
        }
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // Emits the tile's signal directly, so the menu opens without a simulated right click.
    emit tile->customContextMenuRequested(QPoint(10, 10));
    // The proforma's billing, pushed over the home (the menu passes no replace).
    const auto proforma = [&]() -> rodi::BillingPage* {
        for (auto* page : scope->findChildren<rodi::BillingPage*>()) {
            // The billing mode is checked as well, so an ordinary sale page opened by mistake
            // would not count. The param is tested first because it may be null.
            if (page->isVisible() && page->param() && page->param()->billingMode() == rodi::BillingMode::proformaInvoice) {
                return page;
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(zt_testing::spinUntil([&] { return proforma() != nullptr; }, 5000)) << offered.join('|').toStdString();
    ASSERT_GE(offered.size(), 3);
    // The first text is the menu's heading, not an entry, hence three texts for two entries. Only
    // the first three are compared, so further actions after them are allowed.
    EXPECT_EQ(offered.mid(0, 3), (QStringList{"BILLING", "New Sale", "Create Proforma Invoice"}));
    EXPECT_EQ(scope->findChild<zt_core::Navigator*>()->routes().size(), 2u) << "the home stays under it";
}

}  // namespace

namespace {

TEST_F(HomeDrawerTest, BillingAsksForTheCounterFirstAndACancelledChoiceStaysHome) {
    setFlag("enableCounterManagement", 1);
    showHome();
    ASSERT_TRUE(waitVisible("homeTileBilling"));
    qobject_cast<QPushButton*>(visibleNamed("homeTileBilling"))->click();
    ASSERT_TRUE(waitVisible("counterSelection"));
    qobject_cast<QAbstractButton*>(visibleNamed("counterDismiss"))->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("counterSelection") == nullptr; }));
    // The list closing is not the end of the check: a billing page opened in spite of the
    // dismissal would come afterwards, so it gets time to show.
    settle(200);
    EXPECT_EQ(shownNotBuilt(), nullptr);
    EXPECT_NE(visibleNamed("homeTileBilling"), nullptr) << "still on the dashboard";
}

}  // namespace

// The floor screen is no route of the table: a fine-dining store's new sale
// pushes it with its own state holders, and its drawer button opens the app's drawer.
TEST_F(HomeDrawerTest, TheFloorScreenOpensFromHomeAndOpensTheAppsDrawer) {
    rodi::HomePage* home = showHome();
    ASSERT_TRUE(waitVisible("homeTileBilling"));
    zt_logging::runGuarded(rodi::openHomeRoute(home, QStringLiteral("/tables")), "test");
    ASSERT_TRUE(waitVisible("tablesPage"));
    EXPECT_EQ(shownNotBuilt(), nullptr);
    QWidget* floor = visibleNamed("tablesPage");
    // Searched below the floor page and not the whole scope, so that the button clicked is surely
    // the floor's own.
    auto* drawerButton = floor->findChild<QPushButton*>(QStringLiteral("drawerButton"));
    ASSERT_NE(drawerButton, nullptr);
    drawerButton->click();
    EXPECT_TRUE(waitVisible("navigationDrawer"));
}

// A quick-service store with the captain app sells through the quick-service
// parameter; without the captain app, a plain sale.
TEST_F(HomeDrawerTest, AQuickServiceStoreWithTheCaptainAppOpensQuickServiceBilling) {
    zt_core::Industry industry;
    industry.industryType = zt_core::IndustryType::food;
    industry.industrySubType = zt_core::IndustrySubType::qsr;
    // The session is one shared instance, so its industry is kept here and put back at the end.
    // Otherwise later tests in the same process would run as a quick-service store.
    const zt_core::Industry kept = zt_auth::SessionManager::instance().industry();
    zt_auth::SessionManager::instance().setIndustry(industry);
    auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    const struct {
        int captainApp;
        bool quickService;
    } rows[] = {{1, true}, {0, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.captainApp);
        // Written before the home is shown and the route opened, so the choice of billing
        // parameter sees this row's value.
        prefs->putInt(QStringLiteral("enableCaptainApp"), row.captainApp);
        rodi::HomePage* home = showHome();
        ASSERT_TRUE(waitVisible("homeTileBilling"));
        zt_logging::runGuarded(rodi::openHomeRoute(home, QStringLiteral("/billing")), "test");
        ASSERT_TRUE(waitVisible("billingPage"));
        auto* billing = qobject_cast<rodi::BillingPage*>(visibleNamed("billingPage"));
        ASSERT_NE(billing, nullptr);
        // paramAs gives null when the page holds another kind of parameter. Comparing that with
        // the row covers both: row 1 must have the quick-service parameter, row 0 must not.
        EXPECT_EQ(billing->pageState().paramAs<rodi::QsrBillingParam>() != nullptr, row.quickService);
        // The fine-dine socket's chip: quick service with the captain app only.
        EXPECT_EQ(billing->findChild<rodi::BillingSocketStatusChip*>() != nullptr, row.quickService);
        // Clears this pass's pages, so the next wait for "billingPage" finds the one opened with
        // the new preference.
        closeRoot();
    }
    prefs->putInt(QStringLiteral("enableCaptainApp"), 0);
    zt_auth::SessionManager::instance().setIndustry(kept);
}

namespace {

// The billing tile's tap and its long-press menu's "New Sale" share one
// counter check: asked both ways, in either order, while the first check
// waits on the cashier's choice, one counter list shows at a time; dismissed,
// no second list follows and no billing page opens.
TEST_F(HomeDrawerTest, TheTapAndTheLongPressMenuShareOneCounterCheck) {
    setFlag("enableCounterManagement", 1);
    setFlag("enableProformaInvoice", 1);
    // Counts every visible list. A lookup by name hands back a single widget and would hide a
    // second list behind the first.
    const auto lists = [&] {
        int shown = 0;
        for (auto* w : scope->findChildren<QWidget*>(QStringLiteral("counterSelection"))) shown += w->isVisible() ? 1 : 0;
        return shown;
    };
    const auto billingPages = [&] {
        int shown = 0;
        for (auto* page : scope->findChildren<rodi::BillingPage*>()) shown += page->isVisible() ? 1 : 0;
        return shown;
    };
    for (const bool menuFirst : {true, false}) {
        SCOPED_TRACE(menuFirst ? "menu, then tap" : "tap, then menu");
        rodi::HomePage* home = showHome();
        // The policy turns custom only once the tile has two entries, which the proforma setting
        // above provides. Visibility alone would let the signal go out too early.
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            QWidget* tile = visibleNamed("homeTileBilling");
            return tile && tile->contextMenuPolicy() == Qt::CustomContextMenu;
        }));
        QWidget* tile = visibleNamed("homeTileBilling");
        // Opens the tile's menu and chooses New Sale from a timer, since the menu runs its own
        // loop. The timer writes to picked by reference, so the wait below also keeps that local
        // alive until it has been written. If no menu is open, picked stays false and the wait
        // fails after 5000 ms.
        const auto pickNewSale = [&] {
            bool picked = false;
            QTimer::singleShot(200, [&] {
                QMenu* menu = home->openSubmenu();
                if (!menu) return;
                for (QAction* action : menu->actions()) {
                    if (action->text() == "New Sale") menu->setActiveAction(action);
                }
                QTest::keyClick(menu, Qt::Key_Return);
                picked = true;
            });
            emit tile->customContextMenuRequested(QPoint(10, 10));
            ASSERT_TRUE(zt_testing::spinUntil([&] { return picked; }, 5000));
        };
        const auto tap = [&] { qobject_cast<QPushButton*>(tile)->click(); };
        if (menuFirst) pickNewSale(); else tap();
        ASSERT_TRUE(waitVisible("counterSelection"));
        // The second request arrives while the first still waits on the open list. Both click()
        // and the emitted signal reach the tile directly, so a list lying over it cannot swallow
        // the request.
        if (menuFirst) tap(); else pickNewSale();
        settle(300);
        EXPECT_EQ(lists(), 1) << "one counter list";
        qobject_cast<QAbstractButton*>(visibleNamed("counterDismiss"))->click();
        ASSERT_TRUE(zt_testing::spinUntil([&] { return lists() == 0; }));
        // A second check that had merely queued behind the first would show its list only now, so
        // the loop runs on before counting again.
        settle(400);
        EXPECT_EQ(lists(), 0) << "no second list after the first is dismissed";
        EXPECT_EQ(billingPages(), 0);
        EXPECT_NE(visibleNamed("homeTileBilling"), nullptr) << "still on the dashboard";
        // Starts the other order from a fresh home, with nothing left from this pass for lists()
        // or billingPages() to count.
        closeRoot();
    }
}

}  // namespace
