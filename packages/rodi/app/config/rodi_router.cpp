/*
 * Maps locations such as "/orders?orderID=5" to pages and shows them in the app's root navigator.
 * A location is split into path and query, passed through the redirect rule until the rule is
 * satisfied, looked up in a fixed route table and built, and the new page then replaces the whole
 * stack. The navigator's change signal leads back into the router, which works out from the page
 * lists before and after whether observers hear of a push or a pop. The free functions at the end
 * push pages on top of the stack instead, and these do not pass through the redirect rule. One
 * router serves the process; it must be built, and its root navigator made, before a location can
 * be shown.
 */
#include "rodi/app/config/rodi_router.h"

#include <QTimer>
#include <QUrl>

#include "rodi/app/ui/orders/history/orders_page.h"
#include "rodi/app/ui/orders/hold_order/hold_order_page.h"
#include "rodi/app/ui/orders/credit_settlement/on_credit_page.h"
#include "rodi/app/ui/orders/online_orders/online_orders_page.h"
#include "rodi/app/ui/orders/online_orders/unicommerce/unicommerce_manifest_page.h"
#include "rodi/app/ui/orders/online_orders/unicommerce/unicommerce_return_orders_page.h"
#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/business_profile/business_profile_page.h"
#include "rodi/app/ui/common/not_built_page.h"
#include "rodi/app/ui/customer/list/customers_page.h"
#include "rodi/app/ui/expense_management/expense_list_page.h"
#include "rodi/app/ui/estore/estore_page.h"
#include "rodi/app/ui/estore/urbanpiper_items/manage_urbanpiper_items_page.h"
#include "rodi/app/ui/help/help_support_page.h"
#include "rodi/app/ui/help/user_guide_page_windows.h"
#include "rodi/app/ui/help/video_guide_page.h"
#include "rodi/app/ui/home/home_page.h"
#include "rodi/app/ui/sales_documents/proforma/proforma_invoice_page.h"
#include "rodi/app/ui/sign_in/sign_in_route.h"
#include "rodi/app/ui/first_sync/sync_page.h"
#include "rodi/app/ui/manual_sync/manual_sync_page.h"
#include "rodi/app/ui/inventory/forms/inventory_form_page.h"
#include "rodi/app/ui/inventory/inventory_page.h"
#include "rodi/app/ui/report/sales_summary/sales_summary_page.h"
#include "rodi/app/ui/inventory/purchase_orders/purchase_orders_page.h"
#include "rodi/app/ui/report/employee_wise_sales_report_page.h"
#include "rodi/app/ui/report/entity_sales_report_page.h"
#include "rodi/app/ui/report/product_sales_report_page.h"
#include "rodi/app/ui/report/stock_movement_report_page.h"
#include "rodi/app/ui/report/stock_level/stock_level_page.h"
#include "rodi/app/ui/report/report_page.h"
#include "rodi/app/ui/sales_documents/quotation/sales_quotations_page.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_orders_page.h"
#include "rodi/app/ui/sales_documents/transactions/transaction_page.h"
#include "rodi/app/ui/catalog/catalog_page.h"
#include "rodi/app/ui/catalog/employees/employees_catalog_page.h"
#include "rodi/app/ui/catalog/employees/permissions_catalog_page.h"
#include "rodi/app/ui/settings/hardware/hardware_setting_page.h"
#include "rodi/app/ui/settings/hsn_mapping/hsn_mapping_page.h"
#include "rodi/app/ui/settings/printer/printer_setting_page.h"
#include "rodi/app/ui/settings/shortcuts/shortcut_settings_page.h"
#include "rodi/app/ui/staff_login/user_login_page.h"
#include "zt_auth/session/session_cubit.h"
#include "zt_logging/engine/guarded_zone.h"
#include "rodi/app/ui/splash/entry_point.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

namespace {

// Serves both as a path in the table and as the route name that rodiPopToHome looks for, so the
// two must stay the same text.
const QString kHome = QStringLiteral("/dashboard");

// Holds the process's one router. The pointer is empty until buildRodiRouter fills it, which is
// why callers of rodiRouter() test for null.
std::unique_ptr<RodiRouter>& processRouter() {
    static std::unique_ptr<RodiRouter> router;
    return router;
}

// The page of a route whose screen comes later; the query values it was
// opened with stay readable on it.
std::function<QWidget*(const RouteMatch&)> notBuilt(const QString& screen) {
    // The screen name is captured by value because the builder may run long after this call has
    // returned.
    return [screen](const RouteMatch& match) -> QWidget* {
        QString note = QStringLiteral("The %1 screen is not available in this build yet.").arg(screen);
        QStringList openedOn;
        for (const auto& [name, value] : match.query.queryItems(QUrl::FullyDecoded)) {
            openedOn << name + QStringLiteral(": ") + value;
        }
        // Opened with "?key=tax&id=7", the note gains a second line, "Opened on key: tax, id: 7";
        // without query values it stays at one sentence.
        if (!openedOn.isEmpty()) note += QStringLiteral("\nOpened on ") + openedOn.join(QStringLiteral(", "));
        // Just the first letter is raised for the title: "stock level" becomes "Stock level".
        auto* page = new NotBuiltPage(screen.left(1).toUpper() + screen.mid(1), note);
        for (const QString& name : {QStringLiteral("key"), QStringLiteral("id")}) {
            if (const auto value = match.parameter(name)) page->setProperty(name.toUtf8().constData(), *value);
        }
        return page;
    };
}

// A placeholder page that, once its first frame is out and it is still the
// top page, moves the router on.
QWidget* movingOnPage(const QString& objectName, const QString& next) {
    QWidget* page = makeProgressPage(objectName);
    QPointer<QWidget> guard = page;
    // The zero timer waits for the event loop, by which time the page has been pushed; calling
    // go() here would start a second navigation while the first is still building its page. With
    // the page as the timer's context, the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, page, [guard, next] {
        RodiRouter* router = rodiRouter();
        if (!guard || !router || !router->navigator()) return;
        const zt_core::Route* top = router->navigator()->topRoute();
        // If something else has come on top in the meantime, the router leaves it there.
        if (top && top->content() == guard.data()) router->go(next);
    });
    return page;
}

// The home screen needs what a start-up would ask of it, so the end of the
// first sync decides as the start-up does, without its wait. The staff
// download marks the merchant's own account signed in (the session holds its
// user id); a signed-in member alone is not enough: with shift management on
// it goes on to the staff login until it has its shift.
QCoro::Task<void> afterFirstSync() {
    // The cubit lives in this coroutine's frame, so it outlasts the awaited validation and its
    // state can be read afterwards. The empty task it is given takes the place of the start-up's
    // wait.
    zt_auth::SessionCubit decision([]() -> QCoro::Task<void> { co_return; });
    auto deciding = decision.validateSession();
    co_await std::move(deciding);
    // One state leads home; whatever other state the validation ends in leads to the staff login.
    const bool home = std::holds_alternative<zt_auth::SessionNavigateDashboard>(decision.state());
    // The router is looked up after the wait, not before, since it may have been replaced or
    // removed while the session was being validated.
    if (RodiRouter* router = rodiRouter()) router->go(home ? kHome : QStringLiteral("/employee-login"));
}

QWidget* firstSyncPage() {
    SyncPage::Options options;
    // The callback returns nothing and cannot await, so the decision is handed to runGuarded to
    // run as a task of its own.
    options.onSyncComplete = [](QWidget*) { zt_logging::runGuarded(afterFirstSync(), QStringLiteral("RodiRouter")); };
    return SyncPage::withBlocProvider(std::move(options));
}

QWidget* staffLoginPage() {
    return new UserLoginPage([](QWidget*) {
        // Going home through the router applies the redirect rule again and clears the login page
        // from the stack.
        if (RodiRouter* router = rodiRouter()) router->go(kHome);
    });
}

std::function<QWidget*(const RouteMatch&)> catalogSection(const QString& key) {
    // The registry is asked when the route is opened, not when the table is made, so what it holds
    // at that moment decides the page.
    return [key](const RouteMatch&) { return CatalogSectionRegistry::buildRoutePage(key); };
}

// Each entry holds a path, the query names the page takes, and the builder. The router passes the
// whole match to the builder without checking it against the names, so a new parameter has to be
// read in the builder to have an effect. Paths must be unique, because the lookup stops at the
// first match.
std::vector<RodiRoute> makeRoutes() {
    const QStringList none;
    const QStringList key{QStringLiteral("key")};
    return {
        {QStringLiteral("/"), none, [](const RouteMatch&) -> QWidget* { return new EntryPoint(); }},
        {QStringLiteral("/login"), none, &buildSignInRoute},
        {QStringLiteral("/sync"), none, [](const RouteMatch&) -> QWidget* { return firstSyncPage(); }},
        {QStringLiteral("/employee-login"), none, [](const RouteMatch&) -> QWidget* { return staffLoginPage(); }},
        {kHome, none, [](const RouteMatch&) -> QWidget* { return new HomePage(); }},
        // "orderID": the order shown beside the list, read afresh (a refund's Done comes back to it).
        {QStringLiteral("/orders"), {QStringLiteral("orderID")},
         [](const RouteMatch& m) -> QWidget* { return OrdersPage::withBlocProvider(m.parameter(QStringLiteral("orderID")), true); }},
        {QStringLiteral("/online-orders"), none,
         [](const RouteMatch&) -> QWidget* { return OnlineOrdersPage::withBlocProvider(); }},
        {QStringLiteral("/unicommerce/manifest"), none,
         [](const RouteMatch&) -> QWidget* { return UnicommerceManifestPage::route(); }},
        {QStringLiteral("/unicommerce/returns"), none,
         [](const RouteMatch&) -> QWidget* { return UnicommerceReturnOrdersPage::route(); }},
        {QStringLiteral("/billing"), none, [](const RouteMatch&) -> QWidget* { return BillingPage::withBlocProvider(); }},
        {QStringLiteral("/hold-orders"), none,
         [](const RouteMatch&) -> QWidget* { return HoldOrderPage::withBlocProvider(nullptr, std::nullopt, std::nullopt, true); }},
        {QStringLiteral("/payment"), none,
         [](const RouteMatch&) { return movingOnPage(QStringLiteral("paymentPlaceholder"), QStringLiteral("/billing")); }},
        // "id": the invoice selected first, when it is among today's.
        {QStringLiteral("/proforma-invoice"), {QStringLiteral("id")},
         [](const RouteMatch& m) -> QWidget* {
             // A missing "id" is passed on as an empty string here, whereas other pages receive
             // the empty optional itself.
             return ProformaInvoicePage::withBlocProvider(m.parameter(QStringLiteral("id")).value_or(QString()), true);
         }},
        {QStringLiteral("/sales-quotations"), none,
         [](const RouteMatch&) -> QWidget* { return SalesQuotationsPage::withBlocProvider(true); }},
        {QStringLiteral("/sales-orders"), none,
         [](const RouteMatch&) -> QWidget* { return new SalesOrdersPage(true, std::nullopt); }},
        {QStringLiteral("/customers"), none, [](const RouteMatch&) -> QWidget* { return CustomersPage::withBlocProvider(); }},
        // Reached through the home's permission gate.
        {QStringLiteral("/expenses"), none, [](const RouteMatch&) -> QWidget* { return new ExpenseListPage(); }},
        {QStringLiteral("/on-credit"), none, [](const RouteMatch&) -> QWidget* { return OnCreditPage::withBlocProvider(); }},
        // "key": the entry chosen first, "id": a document of its list to select.
        {QStringLiteral("/transactions"), {QStringLiteral("key"), QStringLiteral("id")},
         [](const RouteMatch& m) -> QWidget* {
             return new TransactionPage(m.parameter(QStringLiteral("key")), m.parameter(QStringLiteral("id")));
         }},
        // "key": the drawer entry to light; none lights "Inventory".
        {QStringLiteral("/inventory"), key,
         [](const RouteMatch& m) -> QWidget* { return new InventoryPage(m.parameter(QStringLiteral("key"))); }},
        // The stock documents' header forms (the hub opens them as side sheets).
        {QStringLiteral("/inventory/request-stock"), none,
         [](const RouteMatch&) { return inventoryFormRoutePage(QStringLiteral("/inventory/request-stock")); }},
        {QStringLiteral("/inventory/stock-in"), none,
         [](const RouteMatch&) { return inventoryFormRoutePage(QStringLiteral("/inventory/stock-in")); }},
        {QStringLiteral("/inventory/stock-out"), none,
         [](const RouteMatch&) { return inventoryFormRoutePage(QStringLiteral("/inventory/stock-out")); }},
        {QStringLiteral("/inventory/stock-transfer"), none,
         [](const RouteMatch&) { return inventoryFormRoutePage(QStringLiteral("/inventory/stock-transfer")); }},
        {QStringLiteral("/inventory/stock-validation"), none,
         [](const RouteMatch&) { return inventoryFormRoutePage(QStringLiteral("/inventory/stock-validation")); }},
        {QStringLiteral("/purchase-orders"), none,
         [](const RouteMatch&) -> QWidget* { return PurchaseOrdersPage::withBlocProvider(); }},
        {QStringLiteral("/catalog"), key,
         [](const RouteMatch& m) -> QWidget* { return new CatalogPage(m.parameter(QStringLiteral("key"))); }},
        // Each section's own page (the home opens these below 1200); a section not built yet shows so.
        {QStringLiteral("/catalog/products"), none, catalogSection(QStringLiteral("Products"))},
        {QStringLiteral("/catalog/categories"), none, catalogSection(QStringLiteral("Categories"))},
        {QStringLiteral("/catalog/brands"), none, catalogSection(QStringLiteral("Brands"))},
        {QStringLiteral("/catalog/taxes"), none, catalogSection(QStringLiteral("Taxes"))},
        {QStringLiteral("/catalog/charges"), none, catalogSection(QStringLiteral("Charges"))},
        {QStringLiteral("/catalog/discounts"), none, catalogSection(QStringLiteral("Discounts"))},
        {QStringLiteral("/employees"), none, [](const RouteMatch&) -> QWidget* { return EmployeesCatalogPage::create(); }},
        {QStringLiteral("/employee-permissions"), none,
         [](const RouteMatch&) -> QWidget* { return PermissionsCatalogPage::create(); }},
        {QStringLiteral("/reports"), key,
         [](const RouteMatch& m) -> QWidget* { return new ReportPage(m.parameter(QStringLiteral("key"))); }},
        {QStringLiteral("/reports/sales-summary"), none, [](const RouteMatch&) { return SalesSummaryPage::route(); }},
        {QStringLiteral("/reports/product-sales"), none,
         [](const RouteMatch&) -> QWidget* { return ProductSalesReportPage::withOwnHolders(); }},
        {QStringLiteral("/reports/employee-sales"), none,
         [](const RouteMatch&) -> QWidget* { return EmployeeWiseSalesReportPage::withOwnHolder(); }},
        {QStringLiteral("/reports/entity-sales"), none,
         [](const RouteMatch&) -> QWidget* { return EntitySalesReportPage::withOwnHolders(); }},
        {QStringLiteral("/reports/stock-movement"), none,
         [](const RouteMatch&) -> QWidget* { return StockMovementReportPage::withOwnHolder(); }},
        {QStringLiteral("/reports/stock-level"), none,
         [](const RouteMatch&) -> QWidget* { return StockLevelPage::withOwnHolders(); }},
        {QStringLiteral("/business-profile"), none,
         [](const RouteMatch&) -> QWidget* { return BusinessProfilePage::withBlocProvider(); }},
        {QStringLiteral("/estore"), none, [](const RouteMatch&) -> QWidget* { return new EStorePage(); }},
        // The home offers it only while the store's UrbanPiper integration is on.
        {QStringLiteral("/urbanpiper-items"), none,
         [](const RouteMatch&) -> QWidget* { return new ManageUrbanpiperItemsPage(); }},
        {QStringLiteral("/manual-sync"), none, [](const RouteMatch&) -> QWidget* { return ManualSyncPage::withBlocProvider(); }},
        {QStringLiteral("/help-support"), none, [](const RouteMatch&) -> QWidget* { return new HelpSupportPage(); }},
        {QStringLiteral("/user-guide"), none, [](const RouteMatch&) -> QWidget* { return new UserGuidePageWindows(); }},
        {QStringLiteral("/video-guide"), none, [](const RouteMatch&) -> QWidget* { return new VideoGuidePage(); }},
        {QStringLiteral("/settings/hardware"), none, [](const RouteMatch&) -> QWidget* { return new HardwareSettingPage(); }},
        {QStringLiteral("/settings/hsn-mapping"), none, [](const RouteMatch&) -> QWidget* { return new HsnMappingPage(); }},
        {QStringLiteral("/settings/printer"), none,
         [](const RouteMatch&) -> QWidget* { return PrinterSettingPage::withBlocProvider(); }},
        {QStringLiteral("/settings/shortcuts"), none, [](const RouteMatch&) -> QWidget* { return new ShortcutSettingsPage(); }},
    };
}

// The comparison is exact: "/orders/" does not find "/orders", and the query must already have
// been split off. The returned pointer stays valid because the table is not changed after it is
// made.
const RodiRoute* routeForPath(const QString& path) {
    for (const RodiRoute& route : rodiRoutes()) {
        if (route.path == path) return &route;
    }
    return nullptr;
}

// Splits a location and puts it back together in one form. "/orders?orderID=5" gives the path
// "/orders" and one query item; "/orders?" comes out as "/orders". A fragment after "#" is
// dropped, as only path and query are kept.
RouteMatch matchOf(const QString& location) {
    const QUrl url(location);
    RouteMatch match;
    match.path = url.path();
    match.query = QUrlQuery(url);
    match.location = match.query.isEmpty() ? match.path
                                           : match.path + QLatin1Char('?') + match.query.toString(QUrl::FullyEncoded);
    return match;
}

// Leaves out routes that are not pages, so opening something else over a page does not count as a
// change of page. The entries are QPointers, which turn null if a route is destroyed while the
// list is kept for the next comparison.
std::vector<QPointer<zt_core::Route>> pagesOf(const zt_core::Navigator& navigator) {
    std::vector<QPointer<zt_core::Route>> pages;
    for (const auto& route : navigator.routes()) {
        if (route && route->kind() == zt_core::RouteKind::page) pages.push_back(route);
    }
    return pages;
}

}  // namespace

// ---- the redirect rule ----

std::optional<QString> rodiRedirect(const QString& path, const RedirectFacts& facts) {
    // With credentials and the first sync done, "/login" leads home. Without credentials "/orders"
    // leads to "/login"; with credentials but no finished sync it leads to "/sync"; with both it
    // stands.
    const QString login = QStringLiteral("/login");
    if (path == login && facts.hasClientCredentials && facts.initialSyncDone) return kHome;
    // This must come before the credentials test: without it "/login" would be redirected to
    // itself until the limit is reached.
    if (path == QLatin1String("/") || path == login) return std::nullopt;
    if (!facts.hasClientCredentials) return login;
    // "/sync" is exempt for the same reason, as it would otherwise lead to itself.
    // "/employee-login" must also open while the sync is not marked done.
    if (!facts.initialSyncDone && path != QLatin1String("/sync") && path != QLatin1String("/employee-login")) {
        return QStringLiteral("/sync");
    }
    return std::nullopt;
}

// Collects the facts afresh for each step of go(), so a sign-in or finished sync counts from the
// next navigation on.
RedirectFacts currentRedirectFacts() {
    RedirectFacts facts;
    facts.hasClientCredentials = zt_auth::SessionManager::instance().clientInfo().has_value();
    // Until the preferences are registered the sync state is not asked for, and the field keeps
    // its default.
    if (zt_core::CoreDependencyInjection::isRegistered<zt_core::AppPreference>()) {
        facts.initialSyncDone = zt_auth::SessionManager::instance().initialSyncDone();
    }
    return facts;
}

// ---- the table ----

RouteMatch routeMatch(const QString& location) { return matchOf(location); }

// Keeps "absent" apart from "empty": "?key=" gives an empty string, a query without "key" gives
// nothing. If a name occurs twice, the first value is returned.
std::optional<QString> RouteMatch::parameter(const QString& name) const {
    if (!query.hasQueryItem(name)) return std::nullopt;
    return query.queryItemValue(name, QUrl::FullyDecoded);
}

const std::vector<RodiRoute>& rodiRoutes() {
    // Made once, on the first call, and constant afterwards; routeForPath hands out pointers into
    // it.
    static const std::vector<RodiRoute> routes = makeRoutes();
    return routes;
}

// Names the routes that may open as a side sheet on wider windows. For others the answer is null,
// and rodiNavigate then pushes the caller's page. A name added here also needs an entry in the
// table, or the lookup still gives null.
const RodiRoute* adaptiveRoute(const QString& routeName) {
    for (const char* name : {"/manual-sync", "/business-profile", "/settings/hardware", "/urbanpiper-items"}) {
        if (routeName == QLatin1String(name)) return routeForPath(routeName);
    }
    return nullptr;
}

// ---- observers ----

void HomeRouteObserver::subscribe(RouteAware* subscriber, zt_core::Route* route) {
    // Dropping the earlier entry first keeps one entry per subscriber, so subscribing again moves
    // it to the new route instead of having it told twice.
    unsubscribe(subscriber);
    subscribers_.emplace_back(subscriber, route);
}

void HomeRouteObserver::unsubscribe(RouteAware* subscriber) {
    // Removing a subscriber that is not listed changes nothing.
    std::erase_if(subscribers_, [subscriber](const auto& entry) { return entry.first == subscriber; });
}

void HomeRouteObserver::didPush(zt_core::Route*, zt_core::Route* previousPage) {
    // A page that covers no other, such as one that replaced the stack, leaves nobody to tell.
    if (!previousPage) return;
    const auto copy = subscribers_;  // a subscriber may unsubscribe while told
    for (const auto& [subscriber, route] : copy) {
        // The subscriber belongs to the page now covered, not to the one that was pushed.
        if (route == previousPage) subscriber->didPushNext();
    }
}

// The counterpart of didPush: the subscribers of the page that is on top again are told. The
// popped page's name is not needed for this.
void HomeRouteObserver::didPop(const QString&, zt_core::Route* uncoveredPage) {
    if (!uncoveredPage) return;
    const auto copy = subscribers_;
    for (const auto& [subscriber, route] : copy) {
        if (route == uncoveredPage) subscriber->didPopNext();
    }
}

HomeRouteObserver& homeRouteObserver() {
    static HomeRouteObserver observer;
    return observer;
}

// ---- the router ----

RodiRouter::RodiRouter(std::vector<RodiRouteObserver*> observers, QObject* parent)
    : QObject(parent), observers_(std::move(observers)) {}

// Creates the navigator as a child of the scope and starts the stack with the entry page. It may
// be called again for a new scope; the router then follows the new navigator alone.
QWidget* RodiRouter::buildRootNavigator(zt_app_shell::AppScope& scope) {
    auto* navigator = new zt_core::Navigator(&scope);
    navigator->setObjectName(QStringLiteral("rodiRoot"));
    navigator_ = navigator;
    // What is remembered of an earlier navigator is cleared, so the first page here is reported as
    // a push that covers nothing.
    lastTopPage_ = nullptr;
    lastTopPageName_.clear();
    lastPages_.clear();
    // Connected before the first page is shown, so that the change it causes is heard as well.
    connect(navigator, &zt_core::Navigator::routesChanged, this, [this, navigator] {
        // A navigator that has since been replaced may still signal while it is torn down; its
        // changes must not be compared with the current one's pages.
        if (navigator_ == navigator) tellObservers();
    });
    // The entry page is shown directly, without go(): the redirect rule lets "/" through in any
    // case.
    show(new EntryPoint(), QStringLiteral("/"));
    return navigator;
}

// Settles the redirects first and looks the path up afterwards. An unknown path opened without
// credentials therefore ends at "/login", not at the error page.
void RodiRouter::go(const QString& location) {
    RouteMatch match = matchOf(location);
    for (int redirects = 0;; ++redirects) {
        const auto target = rodiRedirect(match.path, currentRedirectFacts());
        if (!target) break;
        // As many as kRedirectLimit redirects are followed, and one more shows the error page.
        // With unchanged facts the present rule settles after one: "/orders" to "/sync", which
        // then stands. The limit guards against a rule that leads in a circle.
        if (redirects == kRedirectLimit) {
            showErrorPage(match.location);
            return;
        }
        // The target takes the place of the whole match, so the query of the location first asked
        // for is not carried along.
        match = matchOf(*target);
    }
    const RodiRoute* route = routeForPath(match.path);
    if (!route) {
        showErrorPage(match.location);
        return;
    }
    show(route->build(match), match.location);
}

void RodiRouter::show(QWidget* page, const QString& location) {
    // The router has taken the page over from its builder, so with no navigator to receive it the
    // page must be deleted here.
    if (!navigator_) {
        delete page;
        return;
    }
    // Set before the push, so that observers told during the push already read the new location.
    location_ = location;
    // The location becomes the route's name, query included, and clearing the stack leaves this
    // page as the sole one.
    navigator_->pushPage(page, location, /*clearStack=*/true);
    emit locationChanged(location_);
}

void RodiRouter::showErrorPage(const QString& location) {
    // The page is shown under the location that failed and then moves on to "/", which is in the
    // table and is not redirected, so this cannot lead back to the error page.
    show(movingOnPage(QStringLiteral("routeErrorPage"), QStringLiteral("/")), location);
}

// Derives a push or a pop by comparing the page list with the one kept from the last change. From
// [A, B] to [A], A was there before: a pop uncovering A. From [A] to [A, C], C is new and A
// remains: a push covering A. From [A, B] to [D], D is new and B is gone: a push covering nothing.
void RodiRouter::tellObservers() {
    std::vector<QPointer<zt_core::Route>> pages = pagesOf(*navigator_);
    zt_core::Route* top = pages.empty() ? nullptr : pages.back().data();
    // The top page is the same, so observers hear nothing, but pages below it may have changed and
    // the list must be kept current for the next comparison.
    if (top == lastTopPage_.data()) {
        lastPages_ = std::move(pages);
        return;
    }
    // Has to be worked out before lastPages_ is overwritten below: this asks about the old list,
    // while the test for a covered page asks about the new one.
    const bool wasThere = std::find(lastPages_.begin(), lastPages_.end(), top) != lastPages_.end();
    const QPointer<zt_core::Route> previous = lastTopPage_;
    // The name is kept as text because the popped route may already be destroyed when its
    // observers are told.
    const QString previousName = lastTopPageName_;
    // The state is brought up to date before observers are called, so if one of them navigates,
    // the nested run compares with the present pages and not with outdated ones.
    lastTopPage_ = top;
    lastTopPageName_ = top ? top->name() : QString();
    lastPages_ = std::move(pages);
    for (RodiRouteObserver* observer : observers_) {
        // With no page left there is nothing to report, though the empty state has been recorded
        // above.
        if (!top) continue;
        if (wasThere) {
            observer->didPop(previousName, top);
        } else {
            // A page that replaced the stack covers nothing.
            const bool covered = previous && std::find(lastPages_.begin(), lastPages_.end(), previous) != lastPages_.end();
            observer->didPush(top, covered ? previous.data() : nullptr);
        }
    }
}

// A second call destroys the earlier router, so pointers obtained from rodiRouter() should not be
// kept across it. The observers are held as plain pointers and must outlive the router.
RodiRouter& buildRodiRouter(std::vector<RodiRouteObserver*> observers) {
    processRouter() = std::make_unique<RodiRouter>(std::move(observers));
    return *processRouter();
}

RodiRouter* rodiRouter() { return processRouter().get(); }

// Returns the root navigator itself as a widget, or null before the router or its navigator
// exists.
QWidget* rodiRootNavigatorKey() {
    RodiRouter* router = rodiRouter();
    return router ? router->navigator() : nullptr;
}

// ---- pushing ----

QCoro::Task<QVariant> rodiNavigate(QWidget* context, QString routeName, QWidget* page, bool adaptivePush) {
    // The side sheet needs three things at once: the caller asks for it, the route is among the
    // adaptive ones, and the window is medium or wider. Otherwise the caller's page is pushed as
    // an ordinary page.
    const RodiRoute* sideSheet = adaptivePush ? adaptiveRoute(routeName) : nullptr;
    if (sideSheet && zt_core::ContextExt::isMediumAndUp(context)) {
        // The sheet shows a page made by the route table, so the one handed in is not used. The
        // function owns it from the call on, and the caller must not touch it afterwards.
        delete page;
        zt_core::AdaptivePushOptions options;
        options.sidePageWidth = routeName == QLatin1String("/urbanpiper-items")
                                    ? ManageUrbanpiperItemsPage::kSideSheetWidth
                                    : 500;
        auto opening = zt_core::AppNavigator::adaptivePush(context, sideSheet->build(matchOf(routeName)), options);
        co_return co_await std::move(opening);
    }
    zt_core::PushOptions options;
    // The pushed page carries the route name, by which code that inspects the stack can recognise
    // it.
    options.routeName = routeName;
    auto opening = zt_core::AppNavigator::push(context, page, options);
    co_return co_await std::move(opening);
}

// Closes routes from the top until the home page shows. From [home, orders, detail] it pops twice;
// with no home in the stack it stops at the last route, which cannot be popped.
void rodiPopToHome(QWidget* context) {
    QWidget* from = rodiNavigationContext(context);
    zt_core::Navigator* navigator = from ? zt_core::Navigator::of(from) : nullptr;
    if (!navigator) return;
    while (navigator->canPop()) {
        const zt_core::Route* top = navigator->topRoute();
        // Tested before popping, so the home page itself is not closed when it lies above another
        // route.
        if (!top || top->name() == kHome) return;
        navigator->pop();
    }
}

// Finds a widget from which a navigator can be reached, trying the nearest first: the context's
// own, the router's root, the app scope's, then one found in the window. The result is null if
// none of these exists.
QWidget* rodiNavigationContext(QWidget* context) {
    if (!context) return nullptr;
    if (zt_core::Navigator::of(context)) return context;
    QWidget* window = context->window();
    // The root counts only if it is in the same window as the context; otherwise the page would
    // open in a different window.
    if (zt_core::Navigator* root = rodiRouter() ? rodiRouter()->navigator() : nullptr; root && root->window() == window) {
        return root;
    }
    if (zt_app_shell::AppScope* scope = zt_app_shell::AppScope::of(context); scope && scope->navigator()) {
        return scope->navigator();
    }
    // Neither (a window built by hand): the navigator no other one holds.
    for (auto* navigator : window->findChildren<zt_core::Navigator*>()) {
        // A navigator with another one above it is nested inside a page, so it is passed over in
        // favour of an outermost one.
        QWidget* above = navigator->parentWidget();
        if (!above || !zt_core::Navigator::of(above)) return navigator;
    }
    return nullptr;
}

// With an empty match the page carries neither the "Opened on" line nor the "key" and "id"
// properties.
QWidget* rodiNotBuiltPage(const QString& screen) { return notBuilt(screen)(RouteMatch{}); }

// Builds a location's page without showing it and without the redirect rule. The caller receives
// the widget and has to place or delete it; an unknown path gives null.
QWidget* rodiRoutePage(const QString& location) {
    const RouteMatch match = matchOf(location);
    const RodiRoute* route = routeForPath(match.path);
    return route ? route->build(match) : nullptr;
}

}  // namespace rodi

#include "moc_rodi_router.cpp"
