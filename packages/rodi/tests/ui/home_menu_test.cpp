// The one menu tree of the drawer and the home screen's pop-up menus.

#include <gtest/gtest.h>

#include <QStringList>

#include <QWidget>

#include "rodi/app/ui/home/home_navigation.h"
#include "rodi/domain/home/home_menu.h"

using rodi::HomeMenuInputs;
using rodi::HomePageNavigation;

namespace {

// Checks the menu as plain data: getHomeMenuItems turns a set of inputs into sections with
// entries, and the two helpers reduce that tree to titles so that it can be compared as ordered
// lists. The inputs are filled in by hand, so no home page or session setup is needed. The last
// tests check the text forms of destinations and that the titles agree with the message catalogue.
QStringList sections(const std::vector<rodi::DrawerItemsData>& tree) {
    QStringList out;
    for (const auto& s : tree) out << s.title;
    return out;
}

// An unknown section gives an empty list, just as a section without entries does, so a check that
// an entry is missing also passes when its whole section is missing.
QStringList entriesOf(const std::vector<rodi::DrawerItemsData>& tree, const QString& title) {
    QStringList out;
    for (const auto& s : tree) {
        if (s.title != title) continue;
        for (const auto& e : s.subMenus) out << e.title;
    }
    return out;
}

}  // namespace

TEST(HomeMenu, ASecondaryTerminalHasNewSaleAndTheBusinessSetupOnly) {
    HomeMenuInputs in;
    in.deviceType = QStringLiteral("DEV_SLAVE_TERMINAL");
    // Switched on to show that the terminal's type outranks them: none of the three adds a section
    // or an entry here.
    in.proformaInvoice = in.salesOrders = in.urbanPiper = true;
    const auto tree = rodi::getHomeMenuItems(in);
    EXPECT_EQ(sections(tree), (QStringList{"Billing", "Settings"}));
    EXPECT_TRUE(tree[0].isBilling);
    EXPECT_EQ(entriesOf(tree, "Billing"), QStringList{"New Sale"});
    EXPECT_EQ(entriesOf(tree, "Settings"), QStringList{"Business Setup"});
}

TEST(HomeMenu, ModulesShowWithoutPreferencesAndProformaFollowsItsSetting) {
    HomeMenuInputs in;  // no module preference: every module counts as on
    const auto plain = rodi::getHomeMenuItems(in);
    EXPECT_EQ(sections(plain), (QStringList{"Billing", "Transactions", "Inventory", "Catalog", "Reports", "Customers",
                                            "eStore", "Settings", "Help & Support"}));
    EXPECT_FALSE(entriesOf(plain, "Billing").contains("Create Proforma Invoice"));
    EXPECT_FALSE(entriesOf(plain, "Transactions").contains("Proforma Invoice"));
    EXPECT_TRUE(entriesOf(plain, "Inventory").contains("Purchase Order"));

    in.proformaInvoice = true;
    // The module arrives as a char pointer, so it is wrapped to compare the text and not the
    // address. Every module except purchaseModule counts as on.
    in.moduleEnabled = [](const char* module) { return QLatin1String(module) != QLatin1String("purchaseModule"); };
    const auto withProforma = rodi::getHomeMenuItems(in);
    EXPECT_TRUE(entriesOf(withProforma, "Billing").contains("Create Proforma Invoice"));
    EXPECT_TRUE(entriesOf(withProforma, "Transactions").contains("Proforma Invoice"));
    EXPECT_FALSE(entriesOf(withProforma, "Inventory").contains("Purchase Order")) << "the purchase module alone";
    EXPECT_EQ(entriesOf(withProforma, "Inventory").size(), 5);

    // Tavoro: the history joins the transactions, no e-store or aggregator.
    HomeMenuInputs tavoro;
    tavoro.tavoro = true;
    // Both are on so that the two can be told apart: the flavour drops the first one's section and
    // keeps the second one's.
    tavoro.urbanPiper = tavoro.orderManagement = true;
    const auto t = rodi::getHomeMenuItems(tavoro);
    EXPECT_TRUE(entriesOf(t, "Transactions").contains("Transaction History"));
    EXPECT_FALSE(sections(t).contains("eStore"));
    EXPECT_FALSE(sections(t).contains("Urban Piper"));
    EXPECT_TRUE(sections(t).contains("Unicommerce")) << "order management does not depend on the flavour";
}

TEST(HomeMenu, TheSamePageNamesItsTabAndDestinationsHaveTheirTextForm) {
    EXPECT_EQ(rodi::sameTabTitleKey(HomePageNavigation::categories), "categories");
    EXPECT_EQ(rodi::sameTabTitleKey(HomePageNavigation::taxes), "taxes");
    // A destination without a tab of its own gives no key at all, not an empty one.
    EXPECT_FALSE(rodi::sameTabTitleKey(HomePageNavigation::summary).has_value());
    EXPECT_EQ(rodi::toText(HomePageNavigation::newSale), "HomePageNavigation.newSale");
    EXPECT_EQ(rodi::toText(HomePageNavigation::videos), "HomePageNavigation.videos");
}

// Every section and entry of the fullest trees is a message of the
// catalogue whose English text is the entry's own.
TEST(HomeMenu, EveryEntryOfTheFullTreeIsACatalogueMessage) {
    HomeMenuInputs all;
    all.proformaInvoice = all.salesOrders = all.salesQuotations = all.urbanPiper = true;
    all.orderManagement = all.expenseManagement = true;
    // Neither tree contains the other: this flavour drops eStore but has the transaction history,
    // so both are walked.
    HomeMenuInputs tavoro = all;
    tavoro.tavoro = true;
    QWidget context;
    // Returned when a key has no message. It matches no real title, so an unknown key fails the
    // comparison.
    const QString missing = QStringLiteral("<no message>");
    int checked = 0;
    for (const HomeMenuInputs& in : {all, tavoro}) {
        for (const auto& section : rodi::getHomeMenuItems(in)) {
            EXPECT_EQ(rodi::homeMenuText(&context, section.titleKey, missing), section.title) << section.titleKey.toStdString();
            for (const auto& entry : section.subMenus) {
                EXPECT_EQ(rodi::homeMenuText(&context, entry.titleKey, missing), entry.title) << entry.titleKey.toStdString();
                ++checked;
            }
        }
    }
    // Guards against passing on empty trees, where the loops would compare nothing. The count
    // covers entries of both trees together, without the sections.
    EXPECT_GT(checked, 50);
}
