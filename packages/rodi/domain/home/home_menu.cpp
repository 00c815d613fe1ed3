/*
 * Builds the navigation drawer as a tree of sections and entries, each entry carrying a key, an
 * English text and a destination. Session, settings and gate values are first gathered into one
 * inputs struct, and the builder then decides from that struct alone which sections and entries
 * appear, so a menu can also be built from inputs filled by hand. Two further lookups start from a
 * destination: one gives its printable name, the other the title key for some of the destinations.
 */
#include "rodi/domain/home/home_menu.h"

#include "rodi/domain/expense_management/expense_management_gate.h"
#include "rodi/domain/common/sales_generation_gate.h"
#include "rodi/domain/usecases/unicommerce/unicommerce_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/config/app_config.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

namespace {

using MenuNav = HomePageNavigation;

// Indexed by the numeric value of the enum, so the names must stand in the enum's order without
// gaps. A value added, removed or moved there needs the same change here, or toText returns a
// neighbour's name or reads past the end.
const char* const kHomeNavigationNames[] = {
    "newSale", "createProformaInvoice", "createSalesOrder", "createSalesQuotation", "allOrders", "onCredit",
    "onProformaInvoice", "onSalesOrder", "onSalesQuotation", "onHold", "transactionHistory", "requestStocks",
    "addStocks", "transferStocks", "stockOut", "stockValidation", "purchaseOrder", "products", "categories", "brands",
    "taxes", "charges", "discounts", "summary", "productWiseSale", "entityWiseSales", "employeeWiseSale", "stockLevel",
    "stockMovement", "allCustomers", "addNewCustomer", "onlineOrders", "eStoreSettings", "manageUrbanpiperItems",
    "unicommerceManifest", "unicommerceReturnSummary", "businessSetup", "hardwareSettings", "keyboardShortcuts",
    "language", "employee", "employeePermission", "expenseManagement", "userGuide", "videos"};

// The key is read as Latin-1 and the text as UTF-8, so only the text may hold characters beyond
// Latin-1.
SubMenu menuEntry(const char* key, const char* text, MenuNav destination) {
    return SubMenu{QString::fromLatin1(key), QString::fromUtf8(text), destination};
}

// Icon is a bare file name; the asset folder is put in front here. The billing flag defaults to
// false and is set only by the two Billing sections below.
DrawerItemsData menuSection(const char* icon, const char* key, const char* text, std::vector<SubMenu> entries,
                        bool billing = false) {
    return DrawerItemsData{QStringLiteral("assets/svg/") + QString::fromLatin1(icon), QString::fromLatin1(key),
                           QString::fromUtf8(text), billing, std::move(entries)};
}

}  // namespace

QString toText(HomePageNavigation value) {
    // The table is read without a range check, so the value must be a declared enumerator. Value
    // 4, for example, gives "HomePageNavigation.allOrders".
    return QStringLiteral("HomePageNavigation.") + QString::fromLatin1(kHomeNavigationNames[static_cast<int>(value)]);
}

HomeMenuInputs HomeMenuInputs::fromSession() {
    HomeMenuInputs in;
    // A missing device type becomes an empty string, which the builder treats as a full terminal.
    in.deviceType = zt_auth::SessionManager::instance().deviceType().value_or(QString());
    // The configuration is asked only once an AppConfig is registered; the short circuit leaves
    // the flag false until then.
    in.tavoro = zt_core::CoreDependencyInjection::isRegistered<zt_core::AppConfig>() && zt_core::doDoreroRir();
    // Unlike the other inputs, which are values fixed here, this is a function that asks the
    // settings each time the builder calls it. A struct kept for later therefore sees module
    // changes but not changes to the other flags.
    in.moduleEnabled = [](const char* module) {
        return zt_core::SettingHelper::isModuleEnabled(QString::fromLatin1(module));
    };
    in.proformaInvoice = zt_core::SettingHelper::isEnableProformaInvoice();
    in.salesOrders = SalesGenerationGate::salesOrdersAllowed();
    in.salesQuotations = SalesGenerationGate::salesQuotationsAllowed();
    in.urbanPiper = zt_core::SettingHelper::isUrbanpiperIntegrationEnabled();
    in.orderManagement = UnicommerceConfig::isAnyOmsEnabled();
    in.expenseManagement = ExpenseManagementGate::isVisible();
    return in;
}

// The order of the pushes is the order of the drawer. With every optional part off, the result is
// Billing, Transactions, Settings and Help & Support; with all of them on and tavoro false, there
// are twelve sections.
std::vector<DrawerItemsData> getHomeMenuItems(const HomeMenuInputs& in) {
    // Returns before any module or feature flag is looked at, so none of them can add an entry on
    // a secondary terminal.
    if (in.deviceType == u"DEV_SLAVE_TERMINAL") {
        return {menuSection("billing.svg", "billing", "Billing", {menuEntry("new_sale", "New Sale", MenuNav::newSale)}, true),
                menuSection("settings.svg", "settings", "Settings",
                        {menuEntry("business_setup", "Business Setup", MenuNav::businessSetup)})};
    }
    std::vector<DrawerItemsData> tree;
    // New Sale is always there, so the section is never empty; the three flags can bring it to
    // four entries.
    std::vector<SubMenu> billing{menuEntry("new_sale", "New Sale", MenuNav::newSale)};
    // The same flag also adds the matching list entry under Transactions, so creating and listing
    // proforma invoices appear and vanish together. Sales orders and quotations are paired in the
    // same way.
    if (in.proformaInvoice) billing.push_back(menuEntry("create_proforma_invoice", "Create Proforma Invoice", MenuNav::createProformaInvoice));
    // Here the key is the English text itself, while other entries use a short identifier. Keys
    // follow no single pattern, so copy one exactly rather than deriving it from the text.
    if (in.salesOrders) billing.push_back(menuEntry("Create Sales Order", "Create Sales Order", MenuNav::createSalesOrder));
    if (in.salesQuotations) billing.push_back(menuEntry("Create Sales Quotation", "Create Sales Quotation", MenuNav::createSalesQuotation));
    tree.push_back(menuSection("billing.svg", "billing", "Billing", std::move(billing), true));

    // The fixed entries frame the optional ones: All Orders and On Credit come first and On Hold
    // follows the flagged lists. The section has three entries at least and seven at most.
    std::vector<SubMenu> transactions{menuEntry("all_orders", "All Orders", MenuNav::allOrders),
                                      menuEntry("on_credit", "On Credit", MenuNav::onCredit)};
    if (in.proformaInvoice) transactions.push_back(menuEntry("proforma_invoice", "Proforma Invoice", MenuNav::onProformaInvoice));
    if (in.salesOrders) transactions.push_back(menuEntry("sales_order", "Sales Orders", MenuNav::onSalesOrder));
    if (in.salesQuotations) transactions.push_back(menuEntry("Sales Quotations", "Sales Quotations", MenuNav::onSalesQuotation));
    transactions.push_back(menuEntry("onHold", "On Hold", MenuNav::onHold));
    if (in.tavoro) transactions.push_back(menuEntry("transaction_history", "Transaction History", MenuNav::transactionHistory));
    tree.push_back(menuSection("transactions.svg", "transactions", "Transactions", std::move(transactions)));

    // From here on moduleEnabled is called without a check, so inputs filled by hand must supply a
    // callable for any device type other than the secondary terminal.
    if (in.moduleEnabled("inventoryModule")) {
        std::vector<SubMenu> stock{menuEntry("requesting_stocks", "Requesting Stocks...", MenuNav::requestStocks),
                                   menuEntry("add_stock", "Add Stock", MenuNav::addStocks),
                                   menuEntry("transfer_stocks", "Transfer Stocks", MenuNav::transferStocks),
                                   menuEntry("stock_out", "Stock Out", MenuNav::stockOut),
                                   menuEntry("stock_validation", "Stock Validation", MenuNav::stockValidation)};
        // Nested on purpose within the inventory check: with inventoryModule off, purchaseModule
        // is not asked and Purchase Order does not appear, even if that module is on.
        if (in.moduleEnabled("purchaseModule")) stock.push_back(menuEntry("purchase_order", "Purchase Order", MenuNav::purchaseOrder));
        tree.push_back(menuSection("inventory.svg", "inventory", "Inventory", std::move(stock)));
    }
    if (in.moduleEnabled("catalogueModule")) {
        tree.push_back(menuSection("catalog.svg", "catalog", "Catalog",
                               {menuEntry("products", "Products", MenuNav::products), menuEntry("categories", "Categories", MenuNav::categories),
                                menuEntry("brands", "Brands", MenuNav::brands), menuEntry("taxes", "Taxes", MenuNav::taxes),
                                menuEntry("charges", "Charges", MenuNav::charges), menuEntry("discounts", "Discounts", MenuNav::discounts)}));
    }
    if (in.moduleEnabled("reportModule")) {
        tree.push_back(menuSection("reports.svg", "reports", "Reports",
                               {menuEntry("summary", "Summary", MenuNav::summary),
                                menuEntry("product_wise_sales", "Product Wise Sales", MenuNav::productWiseSale),
                                menuEntry("entity_wise_sales", "Entity Wise Sales", MenuNav::entityWiseSales),
                                menuEntry("employee_wise_sales", "Employee Wise Sales", MenuNav::employeeWiseSale),
                                menuEntry("stock_level", "Stock Level", MenuNav::stockLevel),
                                menuEntry("stock_movement", "Stock Movement", MenuNav::stockMovement)}));
    }
    if (in.moduleEnabled("crmModule")) {
        tree.push_back(menuSection("customers.svg", "customers", "Customers",
                               {menuEntry("allCustomers", "All Customers", MenuNav::allCustomers),
                                menuEntry("add_new_customer", "Add New Customer", MenuNav::addNewCustomer)}));
    }
    // Tavoro rules this section out whatever the module setting says; the next section is held
    // back in the same way, while the one after it depends on its own flag alone.
    if (!in.tavoro && in.moduleEnabled("ecomModule")) {
        tree.push_back(menuSection("estore.svg", "estore", "eStore",
                               {menuEntry("onlineOrders", "Online Orders", MenuNav::onlineOrders),
                                menuEntry("eStoreSettings", "eStore Settings", MenuNav::eStoreSettings)}));
    }
    if (!in.tavoro && in.urbanPiper) {
        tree.push_back(menuSection("estore.svg", "Urban Piper", "Urban Piper",
                               {menuEntry("onlineOrders", "Online Orders", MenuNav::onlineOrders),
                                menuEntry("Manage UrbanPiper Items", "Manage UrbanPiper Items", MenuNav::manageUrbanpiperItems)}));
    }
    if (in.orderManagement) {
        // The third section to use this icon file; the section key tells them apart, not the icon.
        tree.push_back(menuSection("estore.svg", "Unicommerce", "Unicommerce",
                               {menuEntry("onlineOrders", "Online Orders", MenuNav::onlineOrders),
                                menuEntry("Manifest", "Manifest", MenuNav::unicommerceManifest),
                                menuEntry("Return Summary", "Return Summary", MenuNav::unicommerceReturnSummary)}));
    }
    if (in.expenseManagement) {
        // Section and entry share one key, so a search by key must know which level it is looking
        // at.
        tree.push_back(menuSection("expense.svg", "expense_management", "Expense Management",
                               {menuEntry("expense_management", "Expense Management", MenuNav::expenseManagement)}));
    }
    tree.push_back(menuSection("settings.svg", "settings", "Settings",
                           {menuEntry("business_setup", "Business Setup", MenuNav::businessSetup),
                            menuEntry("hardwareSettings", "General Settings", MenuNav::hardwareSettings),
                            menuEntry("keyboard_shortcuts", "Keyboard Shortcuts", MenuNav::keyboardShortcuts),
                            menuEntry("language", "Language", MenuNav::language), menuEntry("employee", "Employee", MenuNav::employee),
                            menuEntry("employee_permission", "Employee Permissions", MenuNav::employeePermission)}));
    tree.push_back(menuSection("help.svg", "helpAndSupport", "Help & Support",
                           {menuEntry("user_guide", "User Guide", MenuNav::userGuide), menuEntry("video_guide", "Video Guide", MenuNav::videos)}));
    return tree;
}

// Gives the title key for the order list, transaction and catalogue destinations below, and an
// empty optional for the rest. A caller must therefore test the result before using it.
std::optional<QString> sameTabTitleKey(HomePageNavigation destination) {
    switch (destination) {
        // Each key returned here equals the key of the menu entry with the same destination, for
        // example "Sales Quotations" for onSalesQuotation. Renaming a key in the menu means
        // changing it here too, or the two titles drift apart.
        case MenuNav::allOrders: return QStringLiteral("all_orders");
        case MenuNav::onCredit: return QStringLiteral("on_credit");
        case MenuNav::onSalesOrder: return QStringLiteral("sales_order");
        case MenuNav::onSalesQuotation: return QStringLiteral("Sales Quotations");
        case MenuNav::onHold: return QStringLiteral("onHold");
        case MenuNav::transactionHistory: return QStringLiteral("transaction_history");
        case MenuNav::products: return QStringLiteral("products");
        case MenuNav::categories: return QStringLiteral("categories");
        case MenuNav::brands: return QStringLiteral("brands");
        case MenuNav::taxes: return QStringLiteral("taxes");
        case MenuNav::charges: return QStringLiteral("charges");
        case MenuNav::discounts: return QStringLiteral("discounts");
        // A new enumerator lands here without a compiler warning, so it has no title key until a
        // case is added.
        default: return std::nullopt;
    }
}

}  // namespace rodi
