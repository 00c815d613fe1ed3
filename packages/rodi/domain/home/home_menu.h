#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QString>

namespace rodi {

// Every destination of the menu.
enum class HomePageNavigation {
    newSale, createProformaInvoice, createSalesOrder, createSalesQuotation, allOrders, onCredit, onProformaInvoice,
    onSalesOrder, onSalesQuotation, onHold, transactionHistory, requestStocks, addStocks, transferStocks, stockOut,
    stockValidation, purchaseOrder, products, categories, brands, taxes, charges, discounts, summary, productWiseSale,
    entityWiseSales, employeeWiseSale, stockLevel, stockMovement, allCustomers, addNewCustomer, onlineOrders,
    eStoreSettings, manageUrbanpiperItems, unicommerceManifest, unicommerceReturnSummary, businessSetup,
    hardwareSettings, keyboardShortcuts, language, employee, employeePermission, expenseManagement, userGuide, videos
};
// "HomePageNavigation." and the value's name.
QString toText(HomePageNavigation value);

// One entry: its catalogue key (or its fixed text, the same in every
// language), its English text and where it leads.
struct SubMenu {
    QString titleKey;
    QString title;
    HomePageNavigation destination;
};
// One section; the billing section is the one with the billing flag.
struct DrawerItemsData {
    QString icon;  // the asset path of the section's icon
    QString titleKey;
    QString title;
    bool isBilling = false;
    std::vector<SubMenu> subMenus;
};

// What the tree is built from; `fromSession()` reads the session and the
// store settings (a module flag that is missing counts as on).
struct HomeMenuInputs {
    QString deviceType;
    bool tavoro = false;
    std::function<bool(const char* module)> moduleEnabled = [](const char*) { return true; };
    bool proformaInvoice = false;  // "enableProformaInvoice" > 0
    bool salesOrders = false;
    bool salesQuotations = false;
    bool urbanPiper = false;  // "isUrbanpiperIntegrationEnabled" > 0
    bool orderManagement = false;
    bool expenseManagement = false;

    static HomeMenuInputs fromSession();
};

// The one menu tree of the drawer and the home screen's pop-up menus,
// rebuilt at each call.
std::vector<DrawerItemsData> getHomeMenuItems(const HomeMenuInputs& in);

// The tab title a destination names when it is the page already shown; none
// for a destination that opens again.
std::optional<QString> sameTabTitleKey(HomePageNavigation destination);

}  // namespace rodi
