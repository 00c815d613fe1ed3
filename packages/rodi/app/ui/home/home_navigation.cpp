/*
 * Turns a chosen home menu destination into an opened page, and supplies the texts that menu
 * entries and page tabs show. navigateHomeDestination is the entry point: it answers a same-page
 * title if one applies, then passes the permission gate, then opens the page. Expenses, a new
 * customer and the three document billings are opened by their own page classes; the remaining
 * destinations are turned into a location string and go through openHomeRoute. The location
 * depends on the window's width: a large window gets a hub page plus a tab named in the query, a
 * narrow one gets the separate page.
 */
#include "rodi/app/ui/home/home_navigation.h"

#include <map>

#include <QPointer>
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>

#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/customer/add/add_customer_page.h"
#include "rodi/app/ui/expense_management/expense_list_page.h"
#include "rodi/app/ui/home/home_actions.h"
#include "rodi/app/utils/helpers/permission_gate.h"
#include "rodi/domain/expense_management/expense_management_gate.h"
#include "rodi/domain/models/billing_param.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

using Nav = HomePageNavigation;

// The permission a destination asks for before it opens. The pointers refer to string literals,
// which live as long as the program, so a copy of this struct stays valid across the awaits in
// navigateHomeDestination.
struct GateSpec {
    const char* key;
    const char* message;
    // False for an ENABLE key, which grants the action, and true for a DISABLE key, which takes it
    // away. The flag also decides what a missing key means, so it has to match the sense of the
    // key.
    bool inverted;
};

// Five destinations have a gate. A new restricted destination needs its own case here, since the
// default lets the navigation go on without asking.
std::optional<GateSpec> gateOf(Nav destination) {
    switch (destination) {
        case Nav::addStocks:
            return GateSpec{"ENABLE_STOCK_IN", "Please authenticate with an authorised employee to use Stock In.", false};
        case Nav::transferStocks:
            return GateSpec{"ENABLE_STOCK_TRANSFER",
                            "Please authenticate with an authorised employee to use Stock Transfer.", false};
        case Nav::stockOut:
            return GateSpec{"ENABLE_STOCK_OUT", "Please authenticate with an authorised employee to use Stock Out.",
                            false};
        case Nav::stockValidation:
            return GateSpec{"ENABLE_STOCK_VALIDATION",
                            "Please authenticate with an authorised employee to use Stock Validation.", false};
        case Nav::expenseManagement:
            return GateSpec{"DISABLE_EXPENSE_MANAGEMENT",
                            "Please authenticate with an authorised employee to open Expense Management.", true};
        default: return std::nullopt;
    }
}

// The tab a destination selects on the large window's transactions,
// catalogue or reports page; none: the page's first tab.
struct LargeTab {
    // Looked up by homeMenuText first; a key it doesn't list leaves the English text to be used as
    // it stands.
    const char* key;
    const char* english;
};

// The result matters on large windows alone, where several destinations share one hub path and
// would otherwise all land on its first tab. The summary has no case, so it opens the reports page
// without naming a tab.
std::optional<LargeTab> largeTabOf(Nav destination) {
    switch (destination) {
        case Nav::onProformaInvoice: return LargeTab{"proforma_invoice", "Proforma Invoice"};
        case Nav::onSalesOrder: return LargeTab{"sales_order", "Sales Orders"};
        // Unlike the report titles further down, this title is itself a key of homeMenuText, so
        // the tab text is translated although key and English text look the same.
        case Nav::onSalesQuotation: return LargeTab{"Sales Quotations", "Sales Quotations"};
        case Nav::products: return LargeTab{"products", "Products"};
        case Nav::categories: return LargeTab{"categories", "Categories"};
        case Nav::brands: return LargeTab{"brands", "Brands"};
        case Nav::taxes: return LargeTab{"taxes", "Taxes"};
        case Nav::charges: return LargeTab{"charges", "Charges"};
        case Nav::discounts: return LargeTab{"discounts", "Discounts"};
        // The reports page names its tabs alike in every language.
        case Nav::productWiseSale: return LargeTab{"Product Wise Sales", "Product Wise Sales"};
        case Nav::entityWiseSales: return LargeTab{"Entity Wise Sales", "Entity Wise Sales"};
        case Nav::employeeWiseSale: return LargeTab{"Employee Wise Sales", "Employee Wise Sales"};
        case Nav::stockLevel: return LargeTab{"Stock Level", "Stock Level"};
        case Nav::stockMovement: return LargeTab{"Stock Movement", "Stock Movement"};
        default: return std::nullopt;
    }
}

// The kind of document is carried by the type of the parameter object, not by a path. A null
// result tells the caller that the destination is not a document and has to be opened another way.
std::shared_ptr<const BillingParam> documentBillingParam(Nav destination) {
    switch (destination) {
        case Nav::createProformaInvoice: return std::make_shared<ProformaModeBillingParam>();
        case Nav::createSalesOrder: return std::make_shared<SalesOrderModeBillingParam>();
        case Nav::createSalesQuotation: return std::make_shared<SalesQuotationModeBillingParam>();
        default: return nullptr;
    }
}

// A page that takes the place of the one shown never takes the home's: nothing
// would lead back to it.
bool mayReplace(const QWidget* context) {
    // A missing widget, a widget without a navigator and a navigator without a top route all end
    // in false, so the new page is then added rather than put in place of another.
    const zt_core::Navigator* navigator = context ? zt_core::Navigator::of(context) : nullptr;
    const zt_core::Route* top = navigator ? navigator->topRoute() : nullptr;
    // The top route must be a page and not, for instance, a dialog, and there must be something
    // beneath it to go back to. The name check keeps the home screen even when it could be popped.
    return top && top->kind() == zt_core::RouteKind::page && navigator->canPop() &&
           top->name() != QLatin1String("/dashboard");
}

}  // namespace

// Qt reads a single ampersand in a button's text as the mark of a shortcut letter and hides it; a
// doubled one is drawn as one. "Help & Support" becomes "Help && Support". Use it for button texts
// only, since other places would show both signs.
QString homeButtonText(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

// Strips spaces, ampersands and dots, so "Return Summary" gives "ReturnSummary". Keys that differ
// in nothing but these characters end up equal.
QString homeObjectKey(QString key) {
    key.remove(QLatin1Char(' '));
    key.remove(QLatin1Char('&'));
    key.remove(QLatin1Char('.'));
    return key;
}

// Keys are matched exactly, including case and spaces. The map is built on each call, but its
// values are functions, so just the text that was asked for is fetched. They hold the local text
// object by reference and must not outlive the call.
QString homeMenuText(const QWidget* context, const QString& key, const QString& english) {
    const auto t = zt_widgets::textsOf(context);
    const std::map<QString, std::function<QString()>> texts = {
        {"all_orders", [&] { return t->all_orders(); }},
        {"on_credit", [&] { return t->on_credit(); }},
        {"sales_order", [&] { return t->sales_order(); }},
        {"onHold", [&] { return t->onHold(); }},
        {"transaction_history", [&] { return t->transaction_history(); }},
        {"products", [&] { return t->products(); }},
        {"categories", [&] { return t->categories(); }},
        {"brands", [&] { return t->brands(); }},
        {"taxes", [&] { return t->taxes(); }},
        {"charges", [&] { return t->charges(); }},
        {"discounts", [&] { return t->discounts(); }},
        {"new_sale", [&] { return t->new_sale(); }},
        {"billing", [&] { return t->billing(); }},
        {"transactions", [&] { return t->transactions(); }},
        {"inventory", [&] { return t->inventory(); }},
        {"catalog", [&] { return t->catalog(); }},
        {"reports", [&] { return t->reports(); }},
        {"customers", [&] { return t->customers(); }},
        {"settings", [&] { return t->settings(); }},
        {"business_setup", [&] { return t->business_setup(); }},
        {"helpAndSupport", [&] { return t->helpAndSupport(); }},
        {"proforma_invoice", [&] { return t->proforma_invoice(); }},
        {"create_proforma_invoice", [&] { return t->create_proforma_invoice(); }},
        {"summary", [&] { return t->summary(); }},
        {"stock_level", [&] { return t->stock_level(); }},
        {"stock_movement", [&] { return t->stock_movement(); }},
        {"add_stock", [&] { return t->add_stock(); }},
        {"stock_out", [&] { return t->stock_out(); }},
        {"employee", [&] { return t->employee(); }},
        {"language", [&] { return t->language(); }},
        {"user_guide", [&] { return t->user_guide(); }},
        {"video_guide", [&] { return t->video_guide(); }},
        {"add_new_customer", [&] { return t->add_new_customer(); }},
        {"allCustomers", [&] { return t->allCustomers(); }},
        {"onlineOrders", [&] { return t->onlineOrders(); }},
        {"expense_management", [&] { return t->expense_management(); }},
        {"keyboard_shortcuts", [&] { return t->keyboard_shortcuts(); }},
        {"employee_permission", [&] { return t->employee_permission(); }},
        {"transfer_stocks", [&] { return t->transfer_stocks(); }},
        {"stock_validation", [&] { return t->stock_validation(); }},
        {"purchase_order", [&] { return t->purchase_order(); }},
        {"requesting_stocks", [&] { return t->requesting_stocks(); }},
        {"product_wise_sales", [&] { return t->product_wise_sales(); }},
        {"entity_wise_sales", [&] { return t->entity_wise_sales(); }},
        {"employee_wise_sales", [&] { return t->employee_wise_sales(); }},
        {"eStoreSettings", [&] { return t->eStoreSettings(); }},
        {"estore", [&] { return t->estore(); }},
        {"hardwareSettings", [&] { return t->hardwareSettings(); }},
        // Entries named by a text that reads the same in every language.
        {"Create Sales Order", [&] { return t->create_sales_order(); }},
        {"Create Sales Quotation", [&] { return t->create_sales_quotation(); }},
        {"Sales Quotations", [&] { return t->sales_quotation(); }},
        {"Urban Piper", [&] { return t->urban_piper_tab(); }},
        {"Manage UrbanPiper Items", [&] { return t->manage_urbanpiper_items(); }},
        {"Unicommerce", [&] { return t->unicommerce_menu(); }},
        {"Manifest", [&] { return t->unicommerce_manifest_menu(); }},
        {"Return Summary", [&] { return t->unicommerce_return_summary_menu(); }},
    };
    const auto it = texts.find(key);
    // An unknown key is not an error: the caller's English text is returned. The report tabs rely
    // on this, as "Stock Level" is not listed while "stock_level" is, and so they keep one name in
    // every language.
    return it == texts.end() ? english : it->second();
}

// Returns the bare path without a tab. It takes the width as a number, so it needs no widget. An
// empty result means there is nothing to open.
QString homeDestinationPath(HomePageNavigation destination, int windowWidth) {
    // A window exactly at the limit counts as large. homeDestinationLocation and
    // navigateHomeDestination compare the same way, and the three must agree, or a hub path could
    // lose its tab.
    const bool large = windowWidth >= kHomeLargeWidth;
    const auto pick = [large](const char* wide, const char* narrow) {
        return QString::fromLatin1(large ? wide : narrow);
    };
    switch (destination) {
        // The kind of business in the current session decides whether a sale starts at the tables
        // or straight in billing, so the answer can change with the session.
        case Nav::newSale:
            return zt_auth::SessionManager::instance().industry().industrySubType == zt_core::IndustrySubType::dedododi
                       ? QStringLiteral("/tables")
                       : QStringLiteral("/billing");
        case Nav::createProformaInvoice: return QStringLiteral("/billing/proforma-invoice");
        case Nav::createSalesOrder: return QStringLiteral("/billing/sales-order");
        case Nav::createSalesQuotation: return QStringLiteral("/billing/sales-quotation");
        // The transactions page is not built: its lists open as pages of
        // their own on every window.
        case Nav::allOrders: return QStringLiteral("/orders");
        case Nav::onCredit: return QStringLiteral("/on-credit");
        case Nav::onProformaInvoice: return pick("/transactions", "/proforma-invoice");
        case Nav::onSalesOrder: return pick("/transactions", "/sales-orders");
        case Nav::onSalesQuotation: return pick("/transactions", "/sales-quotations");
        case Nav::onHold: return QStringLiteral("/hold-orders");
        // Its tab of the transactions hub is not built: every window opens the page itself.
        case Nav::transactionHistory: return QStringLiteral("/payment-transactions");
        case Nav::requestStocks: return QStringLiteral("/inventory/request-stock");
        case Nav::addStocks: return QStringLiteral("/inventory/stock-in");
        case Nav::transferStocks: return QStringLiteral("/inventory/stock-transfer");
        case Nav::stockOut: return QStringLiteral("/inventory/stock-out");
        case Nav::stockValidation: return QStringLiteral("/inventory/stock-validation");
        case Nav::purchaseOrder: return QStringLiteral("/purchase-orders");
        // On a large window the six catalogue destinations share this one path; largeTabOf is what
        // tells them apart.
        case Nav::products: return pick("/catalog", "/catalog/products");
        case Nav::categories: return pick("/catalog", "/catalog/categories");
        case Nav::brands: return pick("/catalog", "/catalog/brands");
        case Nav::taxes: return pick("/catalog", "/catalog/taxes");
        case Nav::charges: return pick("/catalog", "/catalog/charges");
        case Nav::discounts: return pick("/catalog", "/catalog/discounts");
        case Nav::summary: return pick("/reports", "/reports/sales-summary");
        case Nav::productWiseSale: return pick("/reports", "/reports/product-sales");
        case Nav::entityWiseSales: return pick("/reports", "/reports/entity-sales");
        case Nav::employeeWiseSale: return pick("/reports", "/reports/employee-sales");
        case Nav::stockLevel: return pick("/reports", "/reports/stock-level");
        case Nav::stockMovement: return pick("/reports", "/reports/stock-movement");
        case Nav::allCustomers: return QStringLiteral("/customers");
        case Nav::addNewCustomer: return QStringLiteral("/customers/add");
        case Nav::onlineOrders: return QStringLiteral("/online-orders");
        case Nav::eStoreSettings: return QStringLiteral("/estore");
        // With the integration switched off the path is empty, and navigateHomeDestination then
        // opens nothing.
        case Nav::manageUrbanpiperItems:
            return zt_core::SettingHelper::isUrbanpiperIntegrationEnabled() ? QStringLiteral("/urbanpiper-items")
                                                                            : QString();
        case Nav::unicommerceManifest: return QStringLiteral("/unicommerce/manifest");
        case Nav::unicommerceReturnSummary: return QStringLiteral("/unicommerce/returns");
        case Nav::businessSetup: return QStringLiteral("/business-profile");
        case Nav::hardwareSettings: return QStringLiteral("/settings/hardware");
        case Nav::keyboardShortcuts: return QStringLiteral("/settings/shortcuts");
        case Nav::language: return QStringLiteral("/language");
        case Nav::employee: return QStringLiteral("/employees");
        case Nav::employeePermission: return QStringLiteral("/employee-permissions");
        case Nav::expenseManagement: return QStringLiteral("/expenses");
        case Nav::userGuide: return QStringLiteral("/user-guide");
        case Nav::videos: return QStringLiteral("/video-guide");
    }
    // Reached by a value that has no case above; callers treat it like a destination that is
    // switched off.
    return {};
}

// Adds the tab to the path on large windows. For product wise sales a large window gives
// "/reports?key=Product%20Wise%20Sales", a narrow one "/reports/product-sales". The tab is named
// by its displayed text in the current language, so the hub page has to compare with that same
// text.
QString homeDestinationLocation(const QWidget* context, HomePageNavigation destination, int windowWidth) {
    QString path = homeDestinationPath(destination, windowWidth);
    const std::optional<LargeTab> tab = largeTabOf(destination);
    // The width test is needed besides the tab test, because largeTabOf knows nothing of the
    // window and would also name a tab for a narrow one.
    if (path.isEmpty() || windowWidth < kHomeLargeWidth || !tab) return path;
    QUrlQuery query;
    // QUrlQuery takes percent sequences in its input as already encoded. Encoding the text first
    // keeps a percent or plus sign in a translation from being read as something else.
    query.addQueryItem(QStringLiteral("key"),
                       QString::fromUtf8(QUrl::toPercentEncoding(homeMenuText(context, QString::fromLatin1(tab->key),
                                                                              QString::fromLatin1(tab->english)))));
    // The fully encoded form keeps spaces and non-Latin letters as percent sequences, so the
    // location stays plain ASCII.
    return path + QLatin1Char('?') + query.toString(QUrl::FullyEncoded);
}

// Answers a title only when the destination lies on the page already shown; in all other cases the
// answer is empty, whether a page was opened, refused or not available. The caller therefore can't
// tell a refusal from a finished navigation.
QCoro::Task<std::optional<QString>> navigateHomeDestination(QWidget* context, HomePageNavigation destination,
                                                            std::optional<bool> replace, bool onSamePage) {
    if (!context) co_return std::nullopt;
    // A destination without a title key here is not on the shared page and goes on as an ordinary
    // navigation. The key also serves as the English fallback, so an unlisted one is shown as it
    // is.
    if (onSamePage) {
        if (const std::optional<QString> key = sameTabTitleKey(destination)) {
            co_return homeMenuText(context, *key, *key);
        }
    }
    // The widget can be destroyed while this coroutine waits for an answer. The guarded pointer
    // turns null then, and it has to be tested after each wait before the raw pointer is used
    // again.
    QPointer<QWidget> page(context);
    bool gated = true;
    if (destination == HomePageNavigation::expenseManagement) {
        // The restriction bars only an employee it was given to: a key
        // missing from the table, or open to everyone, must not send every
        // cashier to another's authorisation. Only a barred one is asked.
        auto asking = ExpenseManagementGate::hasEmployeePermission();
        // An employee who has the permission makes this false, so the gate below is skipped. One
        // who lacks it leaves it true and is asked for an authorisation.
        gated = !co_await std::move(asking);
        if (!page || !page->isVisible()) co_return std::nullopt;
    }
    // The other destinations never change the flag, so for them gateOf alone decides whether a
    // question is asked.
    if (const std::optional<GateSpec> gate = gated ? gateOf(destination) : std::nullopt) {
        PermissionGateOptions options;
        options.inverted = gate->inverted;
        // A missing ENABLE key is enforced like a refusal, while a missing DISABLE key restricts
        // nobody. Both options come from the one flag, so they can't contradict each other.
        options.enforceWhenMissing = !gate->inverted;
        // Captures the guarded pointer by value, so the check still works if the page goes away
        // while the gate is open.
        options.mountedCheck = [page] { return page && page->isVisible(); };
        auto asking = PermissionGate::ensure(context, QString::fromUtf8(gate->message),
                                             QString::fromLatin1(gate->key), options);
        const bool allowed = co_await std::move(asking);
        // A refusal ends the navigation without a result, and so does a page destroyed in the
        // meantime, even if the authorisation was given.
        if (!allowed || !page) co_return std::nullopt;
    }
    if (destination == HomePageNavigation::expenseManagement) {
        // The employee may, or the gate has just said yes by another
        // employee's authorisation: the list honours that instead of asking again.
        co_await ExpenseListPage::navigate(page, true);
        co_return std::nullopt;
    }
    if (destination == HomePageNavigation::addNewCustomer) {
        // Opened here rather than by path: the page answers its opener, and the home screen keeps nothing.
        co_await AddCustomerPage::navigate(page);
        co_return std::nullopt;
    }
    // Must come before the path lookup, which also knows these three destinations but would lose
    // the parameter object and the choice of replacing the page.
    if (std::shared_ptr<const BillingParam> document = documentBillingParam(destination)) {
        // A boolean says whether the document's billing replaces the page shown; none means it does.
        auto opening = BillingPage::navigate(page, std::move(document), replace.value_or(true) && mayReplace(page));
        co_await std::move(opening);
        co_return std::nullopt;
    }
    // Read after the waits above, so a window resized while the gate was open is judged by its
    // present width. The raw pointer is still good here, because the guarded one was tested after
    // each of those waits.
    const int width = context->window()->width();
    const QString location = homeDestinationLocation(context, destination, width);
    if (location.isEmpty()) co_return std::nullopt;
    // The narrow window's held orders and payment history take the place of the page shown.
    const bool replacing = width < kHomeLargeWidth &&
                           (destination == Nav::onHold || destination == Nav::transactionHistory) && mayReplace(page);
    // On a large window the flag is false, and the new page goes on top of the one shown. On a
    // narrow one, held orders opened from the home screen are also added on top, because
    // mayReplace refuses to give up the home.
    auto opening = openHomeRoute(page, location, replacing);
    co_await std::move(opening);
    co_return std::nullopt;
}

}  // namespace rodi
