#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets_fixture.h"
#include "zt_widgets/cart/cart_actions.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/split_action_button.h"

using namespace zt_widgets;
using Kind = CartButton::Kind;
using zt_core::TableStatus;

namespace {

std::vector<Kind> kinds(const std::vector<CartButton>& buttons) {
    std::vector<Kind> out;
    for (const auto& b : buttons) out.push_back(b.kind);
    return out;
}

class CartActions : public zt_widgets::testing::WidgetsFixture {
protected:
    CartActionBar* bar(CartActionBarOptions o) {
        auto* page = rootPage();
        if (!page->layout()) new QVBoxLayout(page);
        auto* b = new CartActionBar(std::move(o), page);
        page->layout()->addWidget(b);
        QApplication::processEvents();
        return b;
    }
};

}  // namespace

TEST(CartBarButtons, TheSituationPicksTheLayout) {
    struct Case {
        const char* name;
        CartSituation s;
        std::vector<Kind> kinds;
    };
    CartSituation all;
    all.isVoidMode = all.isDedoDodi = all.isTakeaway = all.isQsr = true;
    CartSituation fineAndTakeaway;
    fineAndTakeaway.isDedoDodi = fineAndTakeaway.isTakeaway = true;
    CartSituation takeawayWithKot;
    takeawayWithKot.isTakeaway = true;
    takeawayWithKot.hasKot = true;
    CartSituation takeawayWithout;
    takeawayWithout.isTakeaway = true;
    CartSituation running = takeawayWithKot;
    running.tableStatus = TableStatus::orderRunning;
    CartSituation qsr;
    qsr.isTakeaway = qsr.isQsr = true;
    CartSituation secondaryTakeaway = takeawayWithout;
    secondaryTakeaway.isSlaveDevice = true;
    CartSituation printed;
    printed.isDedoDodi = printed.showDeleteCart = true;
    printed.tableStatus = TableStatus::billPrinted;
    CartSituation runningTable;
    runningTable.isDedoDodi = true;
    runningTable.tableStatus = TableStatus::orderRunning;
    CartSituation noPrint;
    noPrint.isDedoDodi = noPrint.disableAutomaticPrint = true;
    noPrint.tableStatus = TableStatus::occupied;
    CartSituation secondaryTable = noPrint;
    secondaryTable.isSlaveDevice = true;
    CartSituation retail;
    retail.showMoreDetail = true;
    CartSituation secondaryRetail;
    secondaryRetail.isSlaveDevice = true;
    const Case cases[] = {
        {"void wins", all, {Kind::voidCancel, Kind::voidReprint}},
        {"fine dining with takeaway: the fine-dining bar", fineAndTakeaway, {Kind::printKot, Kind::printBill}},
        {"takeaway with a KOT action", takeawayWithKot, {Kind::save}},
        {"takeaway without one", takeawayWithout, {Kind::save, Kind::charge}},
        {"takeaway running", running, {}},
        {"quick service", qsr, {Kind::save}},
        {"secondary terminal takeaway", secondaryTakeaway, {Kind::save}},
        {"bill printed", printed, {Kind::deleteCart, Kind::reOpen, Kind::charge}},
        {"order running", runningTable, {Kind::kotSplit, Kind::printBill}},
        {"no automatic print", noPrint, {Kind::printKot, Kind::billSplit}},
        {"secondary terminal table", secondaryTable, {Kind::printKot}},
        {"retail: delete always", retail, {Kind::deleteCart, Kind::charge, Kind::moreDetail}},
        {"secondary terminal retail", secondaryRetail, {Kind::deleteCart}},
    };
    for (const Case& c : cases) EXPECT_EQ(kinds(cartBarButtons(c.s)), c.kinds) << c.name;

    EXPECT_EQ(cartBarButtons(takeawayWithout)[0].text, QString("Save Order"));
    EXPECT_FALSE(cartBarButtons(takeawayWithout)[0].enabled);
    EXPECT_TRUE(cartBarButtons(takeawayWithKot)[0].enabled);
    EXPECT_EQ(cartBarButtons(qsr)[0].text, QString("Save and Charge"));
}

TEST_F(CartActions, TheChargeButtonShowsTheAmountOrViewCart) {
    int charged = 0;
    std::vector<bool> kots;
    CartActionBarOptions retail;
    retail.options = {{"Discount", "sell"}, {"Hold", "back_hand"}};
    retail.onCharge = [&] { ++charged; };
    auto* viewCart = bar(retail);
    EXPECT_EQ(viewCart->findChild<QLabel*>("chargeText")->text(), QString("View Cart"));
    EXPECT_EQ(viewCart->findChild<PriceTextWrapper*>("chargeAmount"), nullptr);
    viewCart->findChild<QPushButton*>("chargeButton")->click();
    EXPECT_EQ(charged, 1);

    retail.amount = 1250.5;
    auto* amount = bar(retail);
    EXPECT_EQ(amount->findChild<QLabel*>("chargeText")->text(), QString("Charge "));
    EXPECT_EQ(amount->findChild<PriceTextWrapper*>("chargeAmount")->priceText()->text(),
              PriceText::textFor(1250.5, sessionCurrencyCode(), false, ""));

    // Takeaway: without a KOT action the save button is shut and a charge shows.
    CartActionBarOptions takeaway;
    takeaway.situation.isTakeaway = true;
    takeaway.onCharge = [&] { ++charged; };
    auto* shut = bar(takeaway);
    ASSERT_EQ(shut->buttons().size(), 2u);
    QPushButton* save = nullptr;
    for (auto* b : shut->findChildren<QPushButton*>()) {
        if (b->text() == "Save Order") save = b;
    }
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->isEnabled());
    takeaway.onKot = [&](bool print) { kots.push_back(print); };
    auto* open = bar(takeaway);
    EXPECT_EQ(open->findChild<QPushButton*>("chargeButton"), nullptr);
    for (auto* b : open->findChildren<QPushButton*>()) {
        if (b->text() == "Save Order") b->click();
    }
    EXPECT_EQ(kots, std::vector<bool>{true});

    // The bill split button while automatic printing is off.
    CartActionBarOptions table;
    table.situation.isDedoDodi = true;
    table.situation.disableAutomaticPrint = true;
    table.onKot = [&](bool print) { kots.push_back(print); };
    table.onPrintBill = [](bool) {};
    auto* split = bar(table);
    ASSERT_EQ(split->findChildren<SplitActionButton<bool>*>().size(), 1u);
    EXPECT_EQ(split->findChildren<SplitActionButton<bool>*>()[0]->mainPart()->text(), QString("Save & Print Bill"));
    table.situation.isSlaveDevice = true;
    EXPECT_TRUE(bar(table)->findChildren<SplitActionButton<bool>*>().empty());
    ASSERT_TRUE(navigator->grab().save(screenshotPath("cart_action_bars.png")));
}
