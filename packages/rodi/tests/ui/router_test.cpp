/*
 * Checks how locations turn into pages: first the redirect rule and the route table as plain data,
 * then the router at work on a shown root. The plain tests need no fixture, since they call free
 * functions with the facts passed in. The router tests set the session with signIn, move with go
 * or push with routerTestOpen, and read the outcome from the navigator's top route and the
 * router's location. Session state moves only forward within a test, from fresh to signed in to
 * synced, which is why rows and steps are kept in that order.
 */
#include <QLabel>

#include <gtest/gtest.h>

#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/common/not_built_page.h"
#include "rodi/app/ui/splash/entry_point.h"
#include "rodi_ui_fixture.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_logging/engine/guarded_zone.h"

using namespace rodi;

namespace {

// Opens a page without awaiting it, the way a tap does.
void routerTestOpen(QWidget* context, const QString& name, QWidget* page, bool adaptivePush = false) {
    // The navigation is a coroutine that nobody here waits for: it runs under the guarded zone,
    // and the caller reads the navigator right afterwards or after one turn of the event loop.
    zt_logging::runGuarded(rodiNavigate(context, name, page, adaptivePush), QStringLiteral("RouterTest"));
}

}  // namespace

TEST(RedirectRule, TheSignInOrderDecidesWhereALocationGoes) {
    struct Row {
        const char* path;
        bool credentials;
        bool synced;
        std::optional<QString> target;
    };
    // An empty optional means that no redirect applies and the location is kept. It differs from a
    // target equal to the path, so a rule that returned "/login" for "/login" would fail its row.
    const std::optional<QString> stays;
    const Row rows[] = {
        // A fresh install: only the splash and the login page.
        {"/", false, false, stays},
        {"/login", false, false, stays},
        {"/sync", false, false, "/login"},
        {"/dashboard", false, false, "/login"},
        {"/employee-login", false, false, "/login"},
        {"/nowhere", false, false, "/login"},
        // Signed in, first sync not done: the sync and staff-login pages only.
        {"/login", true, false, stays},
        {"/sync", true, false, stays},
        {"/employee-login", true, false, stays},
        {"/dashboard", true, false, "/sync"},
        {"/orders", true, false, "/sync"},
        {"/", true, false, stays},
        // Signed in and synced: the login page leads home, the rest opens.
        {"/login", true, true, "/dashboard"},
        {"/dashboard", true, true, stays},
        {"/sync", true, true, stays},
        {"/settings/printer", true, true, stays},
        // A synced flag without credentials still needs the login.
        {"/dashboard", false, true, "/login"},
        {"/login", false, true, stays},
    };
    for (const Row& row : rows) {
        // The trace names the row in a failure, for example "/dashboard signed-in", since the
        // comparison alone shows just the two targets.
        SCOPED_TRACE(std::string(row.path) + (row.credentials ? " signed-in" : "") + (row.synced ? " synced" : ""));
        EXPECT_EQ(rodiRedirect(row.path, RedirectFacts{row.credentials, row.synced}), row.target);
    }
}

TEST(RouteTable, TheRoutesInTheirOrderAndThreeSideSheets) {
    QStringList paths;
    for (const RodiRoute& route : rodiRoutes()) paths << route.path;
    // The whole list is compared, order included, so a route that is added, removed or moved must
    // be changed here as well.
    EXPECT_EQ(paths, (QStringList{"/", "/login", "/sync", "/employee-login", "/dashboard", "/orders", "/online-orders",
                                  "/unicommerce/manifest", "/unicommerce/returns", "/billing",
                                  "/hold-orders", "/payment", "/proforma-invoice", "/sales-quotations", "/sales-orders", "/customers", "/expenses", "/on-credit", "/transactions",
                                  "/inventory", "/inventory/request-stock", "/inventory/stock-in", "/inventory/stock-out", "/inventory/stock-transfer",
                                  "/inventory/stock-validation", "/purchase-orders", "/catalog", "/catalog/products", "/catalog/categories",
                                  "/catalog/brands", "/catalog/taxes", "/catalog/charges", "/catalog/discounts", "/employees",
                                  "/employee-permissions", "/reports", "/reports/sales-summary", "/reports/product-sales", "/reports/employee-sales", "/reports/entity-sales", "/reports/stock-movement", "/reports/stock-level", "/business-profile", "/estore", "/urbanpiper-items", "/manual-sync",
                                  "/help-support", "/user-guide", "/video-guide", "/settings/hardware", "/settings/hsn-mapping", "/settings/printer",
                                  "/settings/shortcuts"}));
    for (const char* name : {"/manual-sync", "/business-profile", "/settings/hardware", "/urbanpiper-items"}) {
        ASSERT_NE(adaptiveRoute(name), nullptr) << name;
        EXPECT_EQ(adaptiveRoute(name)->path, name);
    }
    // This one is a route in the table above, yet it has no side sheet, so the lookup gives null
    // and the page opens as a full page at every width.
    EXPECT_EQ(adaptiveRoute("/settings/hsn-mapping"), nullptr);
    // The lookup takes the exact path: a query string on a side sheet's own name already makes it
    // miss.
    EXPECT_EQ(adaptiveRoute("/manual-sync?x=1"), nullptr);
}

class RouterTest : public RodiUiTest {
protected:
    // A page that is not built yet is known by its title, any other by its object name; with no
    // page the result is an empty string, which matches no step.
    QString screenOf(QWidget* page) const {
        auto* notBuilt = qobject_cast<NotBuiltPage*>(page);
        return notBuilt ? notBuilt->title() : (page ? page->objectName() : QString());
    }
};

TEST_F(RouterTest, EveryLocationPassesTheRedirectRuleAndNamesItsPage) {
    showRoot();
    EXPECT_EQ(navigator().objectName(), "rodiRoot");
    EXPECT_EQ(rodiRootNavigatorKey(), &navigator());
    EXPECT_EQ(rodiRouter()->location(), "/");
    EXPECT_NE(qobject_cast<EntryPoint*>(topPage()), nullptr);

    // The steps keep these in order because signIn can set credentials but not take them away: a
    // fresh step placed after a signed-in one would run with the credentials of the earlier step.
    enum class Session { fresh, signedIn, synced };
    struct Step {
        Session session;
        const char* go;
        const char* location;
        const char* screen;
    };
    const Step steps[] = {
        {Session::fresh, "/sync", "/login", "shellAuthFlowPage"},
        {Session::fresh, "/orders", "/login", "shellAuthFlowPage"},
        {Session::fresh, "/", "/", "entryPoint"},
        {Session::signedIn, "/dashboard", "/sync", "syncPage"},
        {Session::signedIn, "/employee-login", "/employee-login", "userLoginPage"},
        {Session::signedIn, "/login", "/login", "shellAuthFlowPage"},
        {Session::synced, "/login", "/dashboard", "homePage"},
        {Session::synced, "/orders", "/orders", "ordersPage"},
        {Session::synced, "/customers", "/customers", "customersPage"},
        {Session::synced, "/on-credit", "/on-credit", "onCreditPage"},
        {Session::synced, "/settings/hsn-mapping", "/settings/hsn-mapping", "hsnMappingPage"},
        {Session::synced, "/settings/shortcuts", "/settings/shortcuts", "shortcutSettingsPage"},
        {Session::synced, "/help-support", "/help-support", "helpSupportPage"},
        {Session::synced, "/catalog/taxes", "/catalog/taxes", "taxesCatalogPage"},
        {Session::synced, "/catalog/charges", "/catalog/charges", "chargesCatalogPage"},
        {Session::synced, "/catalog/discounts", "/catalog/discounts", "discountsCatalogPage"},
        {Session::synced, "/reports", "/reports", "reportPage"},
        {Session::synced, "/business-profile", "/business-profile", "businessProfilePage"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.go);
        // Fresh steps leave the session untouched. The signed-in ones store credentials with the
        // first-sync flag false, and the synced ones store the same credentials with the flag
        // true.
        if (step.session != Session::fresh) signIn(step.session == Session::synced);
        rodiRouter()->go(step.go);
        EXPECT_EQ(rodiRouter()->location(), step.location);
        EXPECT_EQ(screenOf(topPage()), step.screen);
        // The location replaces the stack of pages ("/sync" starts its run at
        // once, and a run without download steps fails into its dialog).
        std::vector<zt_core::Route*> pages;
        // Only routes of the page kind are counted, because a dialog may already lie over the sync
        // page; empty entries are passed over.
        for (const auto& route : navigator().routes()) {
            if (route && route->kind() == zt_core::RouteKind::page) pages.push_back(route);
        }
        // An assertion and not an expectation, since front() on the next line needs a page to be
        // there.
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages.front()->name(), step.location);
    }
    EXPECT_FALSE(topPage()->property("key").isValid());  // the report hub: no key

    // The transactions page reads its key and id back, each decoded once.
    const struct {
        const char* location;
        const char* key;
        const char* id;
    } transactions[] = {{"/transactions?key=salesOrders&id=SO%2F7", "salesOrders", "SO/7"},
                        {"/transactions?key=Sales%20Orders&id=SO%2012", "Sales Orders", "SO 12"},
                        {"/transactions?key=a%2526b&id=%3Cb%3E", "a%26b", "<b>"}};
    // Decoding once turns "a%2526b" into "a%26b"; a second pass would give "a&b" and fail the row.
    // In the same way "SO%2F7" becomes "SO/7", while the location itself keeps the text as it was
    // given, query and escapes included.
    for (const auto& row : transactions) {
        SCOPED_TRACE(row.location);
        rodiRouter()->go(row.location);
        EXPECT_EQ(rodiRouter()->location(), row.location);
        EXPECT_EQ(topPage()->objectName(), "transactionPage");
        EXPECT_EQ(topPage()->property("key").toString(), QString::fromUtf8(row.key));
        EXPECT_EQ(topPage()->property("id").toString(), QString::fromUtf8(row.id));
    }
}

TEST_F(RouterTest, PaymentAndUnknownPathsShowProgressAndThenMoveOn) {
    showRoot();
    // With the session signed in and synced the redirect rule lets both paths through; otherwise
    // it would send them to the login or sync page and the placeholders would not be seen.
    signIn(true);
    rodiRouter()->go("/payment");
    EXPECT_EQ(topPage()->objectName(), "paymentPlaceholder");
    EXPECT_NE(topPage()->findChild<QWidget*>("fullScreenSpinner"), nullptr);
    // The placeholder is on top at once, but it moves on only when events run, so the new location
    // is waited for and not read directly.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return rodiRouter()->location() == "/billing"; }));
    EXPECT_EQ(screenOf(topPage()), "billingPage");

    rodiRouter()->go("/no-such-page");
    EXPECT_EQ(topPage()->objectName(), "routeErrorPage");
    // The unknown path stays the router's location while the error page shows, and changes to "/"
    // only when that page moves on.
    EXPECT_EQ(rodiRouter()->location(), "/no-such-page");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return rodiRouter()->location() == "/"; }));
    EXPECT_NE(qobject_cast<EntryPoint*>(topPage()), nullptr);

    // A placeholder that is gone before its first frame moves nothing on.
    rodiRouter()->go("/payment");
    rodiRouter()->go("/orders");
    // No events run between the two go calls, so the placeholder is replaced before it could act.
    // Two turns give a callback it left queued, and one more queued by that, the chance to run;
    // either would show as "/billing".
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(rodiRouter()->location(), "/orders");
}

TEST_F(RouterTest, SideSheetsOpenOnlyForTheirRoutesOnWideWindows) {
    signIn(true);
    struct Row {
        int width;
        const char* route;
        bool sideSheet;
    };
    // The limit lies at 600: a window of exactly 600 opens the sheet and one of 599 the full page.
    // The last row is wide enough, but its route has no sheet, so both the width and the route
    // have to agree.
    const Row rows[] = {{800, "/manual-sync", true},
                        {600, "/settings/hardware", true},
                        {599, "/manual-sync", false},
                        {1280, "/settings/hsn-mapping", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + row.route);
        showRoot(row.width, 700);
        // A QPointer turns null when its widget is deleted, which is how the row tells whether the
        // navigation kept the given page or dropped it.
        QPointer<QWidget> given = new QLabel("given page");
        // The page passes to the navigation here: it is either pushed, and then owned by the
        // navigator, or deleted in favour of the sheet's own page. The test does not delete it in
        // either case.
        routerTestOpen(topPage(), row.route, given, /*adaptivePush=*/true);
        QCoreApplication::processEvents();
        const zt_core::Route* top = navigator().topRoute();
        ASSERT_NE(top, nullptr);
        if (row.sideSheet) {
            EXPECT_EQ(top->kind(), zt_core::RouteKind::sideSheet);
            EXPECT_EQ(top->content()->parentWidget()->width(), 500);
            EXPECT_TRUE(given.isNull());  // the route's own page opened instead
        } else {
            EXPECT_EQ(top->kind(), zt_core::RouteKind::page);
            EXPECT_EQ(top->content(), given.data());
            EXPECT_EQ(top->name(), row.route);
        }
        closeRoot();
    }
}

namespace {

// Records in order what the home page would be told: "covered" when a page is pushed over it,
// "visible" when that page is gone again.
class RouterTestHomeWatcher : public RouteAware {
public:
    void didPushNext() override { events.push_back("covered"); }
    void didPopNext() override { events.push_back("visible"); }
    std::vector<QString> events;
};

}  // namespace

TEST_F(RouterTest, PopToHomeStopsAtHomeOrTheFirstPageAndTheHomeObserverFollows) {
    signIn(true);
    showRoot();
    rodiRouter()->go("/dashboard");
    zt_core::Route* home = navigator().topRoute();
    RouterTestHomeWatcher watcher;
    homeRouteObserver().subscribe(&watcher, home);

    routerTestOpen(topPage(), "/orders", new QLabel("orders"));
    routerTestOpen(topPage(), "/customers", new QLabel("customers"));
    zt_core::AppNavigator::openDialog(topPage(), new QLabel("a dialog"));  // not a page: tells nobody
    // The home page, two pages and the dialog make four; the pop to home below has to take away
    // the upper three in one go.
    EXPECT_EQ(navigator().routes().size(), 4u);
    rodiPopToHome(topPage());
    EXPECT_EQ(navigator().topRoute(), home);
    // Two pages were pushed and popped, yet there is one event of each kind: "/customers" went
    // over "/orders" and not over home, and neither the dialog nor the pages between tell home
    // anything.
    EXPECT_EQ(watcher.events, (std::vector<QString>{"covered", "visible"}));

    // The watcher lives on this test's stack while the observer outlives the test, so it has to
    // leave before the function ends. The push that follows shows that it hears nothing more.
    homeRouteObserver().unsubscribe(&watcher);
    routerTestOpen(topPage(), "/orders", new QLabel("orders"));
    EXPECT_EQ(watcher.events.size(), 2u);

    // Without a home page on the stack it stops at the first page.
    rodiRouter()->go("/orders");
    routerTestOpen(topPage(), "/customers", new QLabel("customers"));
    routerTestOpen(topPage(), "/reports", new QLabel("reports"));
    rodiPopToHome(topPage());
    ASSERT_EQ(navigator().routes().size(), 1u);
    EXPECT_EQ(navigator().topRoute()->name(), "/orders");
}

// The redirect reads the first-sync flag as the session does: a value of
// another type is a sync not done, never a failure of the routing.
TEST_F(RouterTest, AWrongTypedInitialSyncFlagIsASyncNotDone) {
    signIn(true);
    const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    // signIn stored the flag as a true bool; this replaces it under the same key with an integer,
    // which would count as true if it were converted.
    prefs->putInt("initial_sync", 1);
    EXPECT_FALSE(currentRedirectFacts().initialSyncDone);
    prefs->putString("initial_sync", "yes");
    EXPECT_FALSE(currentRedirectFacts().initialSyncDone);
    // The same key with a bool again reads true, so the two refusals above came from the type of
    // the value and not from a key that went missing.
    prefs->putBool("initial_sync", true);
    EXPECT_TRUE(currentRedirectFacts().initialSyncDone);
}
