/*
 * Checks the cart's action bar, footer and more-options sheet. Two pure functions, cartBarButtons
 * and cartFooterButtons, turn a CartSituation into an ordered list of buttons, and tables pin that
 * list for each situation. The widget tests then build the real controls, find their parts by
 * object name or text, click them and compare what the callbacks recorded. The last tests measure
 * option captions and buttons at given window widths. The two functions disagree on purpose-built
 * rows, so a rule seen in one table must not be assumed for the other.
 */
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets_fixture.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/cart/cart_actions.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/split_action_button.h"

using namespace zt_widgets;
using Kind = CartButton::Kind;
using zt_core::TableStatus;

namespace {

// Keeps the order, so the tables check where a button stands as well as whether it is there. Text
// and the enabled flag are dropped and need checks of their own.
std::vector<Kind> kinds(const std::vector<CartButton>& buttons) {
    std::vector<Kind> out;
    for (const auto& b : buttons) out.push_back(b.kind);
    return out;
}

class CartActions : public zt_widgets::testing::WidgetsFixture {
protected:
    // Adds a bar below those already on the page, which owns it; bars from earlier calls in a test
    // stay there unless deleted. Events are processed so that the new bar has its layout before it
    // is measured or clicked.
    CartActionBar* bar(CartActionBarOptions o) {
        auto* page = rootPage();
        // The page takes a single layout, so it is created on the first call and reused later.
        if (!page->layout()) new QVBoxLayout(page);
        auto* b = new CartActionBar(std::move(o), page);
        page->layout()->addWidget(b);
        QApplication::processEvents();
        return b;
    }
};

}  // namespace

// The table fixes which flag wins when several are set. Void mode comes first, then fine dining,
// then takeaway; with none of them set the retail buttons appear.
TEST(CartBarButtons, TheSituationPicksTheLayout) {
    struct Case {
        const char* name;
        CartSituation s;
        std::vector<Kind> kinds;
    };
    CartSituation all;
    // Sets the competing modes together, so the void row passes only if void mode overrides them.
    all.isVoidMode = all.isDedoDodi = all.isTakeaway = all.isQsr = true;
    CartSituation fineAndTakeaway;
    fineAndTakeaway.isDedoDodi = fineAndTakeaway.isTakeaway = true;
    CartSituation takeawayWithKot;
    takeawayWithKot.isTakeaway = true;
    takeawayWithKot.hasKot = true;
    CartSituation takeawayWithout;
    takeawayWithout.isTakeaway = true;
    // Copied with hasKot still set: the running status alone takes the save button away, leaving
    // an empty list.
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
    // Occupied rather than running, so the KOT button stays a plain printKot, and the switched-off
    // printing turns printBill into billSplit.
    CartSituation noPrint;
    noPrint.isDedoDodi = noPrint.disableAutomaticPrint = true;
    noPrint.tableStatus = TableStatus::occupied;
    CartSituation secondaryTable = noPrint;
    secondaryTable.isSlaveDevice = true;
    CartSituation retail;
    // Here showDeleteCart is left unset, yet the retail row expects deleteCart; the printed-bill
    // row does set it.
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
    // Without a KOT action the save button stays in the list but is disabled, and charge joins it.
    // With one, save is enabled and stands alone.
    EXPECT_FALSE(cartBarButtons(takeawayWithout)[0].enabled);
    EXPECT_TRUE(cartBarButtons(takeawayWithKot)[0].enabled);
    // Quick service has the same kind, save, as plain takeaway; the text is what tells the two
    // apart.
    EXPECT_EQ(cartBarButtons(qsr)[0].text, QString("Save and Charge"));
}

TEST_F(CartActions, TheChargeButtonShowsTheAmountOrViewCart) {
    int charged = 0;
    std::vector<bool> kots;
    CartActionBarOptions retail;
    // Each option pairs a caption with an icon name.
    retail.options = {{"Discount", "sell"}, {"Hold", "back_hand"}};
    retail.onCharge = [&] { ++charged; };
    auto* viewCart = bar(retail);
    // No amount is set yet, so the button reads "View Cart" and has no amount widget, though it
    // runs the same charge action.
    EXPECT_EQ(viewCart->findChild<QLabel*>("chargeText")->text(), QString("View Cart"));
    EXPECT_EQ(viewCart->findChild<PriceTextWrapper*>("chargeAmount"), nullptr);
    viewCart->findChild<QPushButton*>("chargeButton")->click();
    EXPECT_EQ(charged, 1);

    retail.amount = 1250.5;
    // The options are passed by value, so changing them here affects the new bar and leaves the
    // first one as it was.
    auto* amount = bar(retail);
    // The trailing space is part of the text; the amount follows in a widget of its own.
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
    // Looked up by its text, and the pointer is checked before use, as a missing button would
    // leave it null.
    for (auto* b : shut->findChildren<QPushButton*>()) {
        if (b->text() == "Save Order") save = b;
    }
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->isEnabled());
    // Supplying the callback is enough to enable saving and drop the charge button; the test does
    // not set hasKot itself.
    takeaway.onKot = [&](bool print) { kots.push_back(print); };
    auto* open = bar(takeaway);
    EXPECT_EQ(open->findChild<QPushButton*>("chargeButton"), nullptr);
    for (auto* b : open->findChildren<QPushButton*>()) {
        if (b->text() == "Save Order") b->click();
    }
    // Exactly one entry, true: the click reaches the callback once and asks for printing.
    EXPECT_EQ(kots, std::vector<bool>{true});

    // The bill split button while automatic printing is off.
    CartActionBarOptions table;
    table.situation.isDedoDodi = true;
    table.situation.disableAutomaticPrint = true;
    table.onKot = [&](bool print) { kots.push_back(print); };
    table.onPrintBill = [](bool) {};
    auto* split = bar(table);
    // A KOT button is present as well, so a count of one shows that the bill button is the only
    // split one.
    ASSERT_EQ(split->findChildren<SplitActionButton<bool>*>().size(), 1u);
    EXPECT_EQ(split->findChildren<SplitActionButton<bool>*>()[0]->mainPart()->text(), QString("Save & Print Bill"));
    // On such a device the bill button goes away, and the split control with it.
    table.situation.isSlaveDevice = true;
    EXPECT_TRUE(bar(table)->findChildren<SplitActionButton<bool>*>().empty());
    ASSERT_TRUE(navigator->grab().save(screenshotPath("cart_action_bars.png")));
}

// Here a switch can hold back buttons that the situation would allow. Fine dining together with
// takeaway gives the takeaway buttons, the reverse of the action bar's table above.
TEST(CartFooterButtons, TheSituationAndTheSwitchesPickTheButtons) {
    struct Case {
        const char* name;
        CartSituation s;
        CartFooterFlags flags;
        std::vector<Kind> kinds;
    };
    // Members not named in the braces keep their defaults, so this sets showPrimary and leaves the
    // other two switches alone.
    const CartFooterFlags primary{.showPrimary = true};
    const CartFooterFlags everything{.showPrimary = true, .showViewCart = true, .showMoreOptions = true};
    CartSituation retail;
    retail.showDeleteCart = true;
    // Void mode is tried with the other modes and every switch on, and still yields just its own
    // two buttons.
    CartSituation voidMode = retail;
    voidMode.isVoidMode = voidMode.isDedoDodi = voidMode.isTakeaway = true;
    CartSituation slave = retail;
    slave.isSlaveDevice = true;
    CartSituation fineAndTakeaway;
    fineAndTakeaway.isDedoDodi = fineAndTakeaway.isTakeaway = true;
    fineAndTakeaway.hasKot = true;
    CartSituation takeawayWithout;
    takeawayWithout.isTakeaway = true;
    // The copy brings hasKot along. Fine dining has to be cleared, and the running status then
    // removes the save button that hasKot would otherwise give.
    CartSituation takeawayRunning = fineAndTakeaway;
    takeawayRunning.isDedoDodi = false;
    takeawayRunning.tableStatus = TableStatus::orderRunning;
    CartSituation qsr = takeawayWithout;
    qsr.isQsr = true;
    CartSituation fine;
    fine.isDedoDodi = true;
    // Starts from a table without showDeleteCart, so the printed bill shows reOpen and charge with
    // no delete button before them.
    CartSituation printed = fine;
    printed.tableStatus = TableStatus::billPrinted;
    CartSituation running = fine;
    running.tableStatus = TableStatus::orderRunning;
    CartSituation noAutoPrint = fine;
    noAutoPrint.disableAutomaticPrint = true;
    CartSituation fineSlave = fine;
    fineSlave.isSlaveDevice = true;
    // The icon buttons come after delete and before the main ones. Turning on all switches adds
    // moreOptions for retail but viewCart as well for takeaway. Without showPrimary the takeaway
    // row is empty, while retail keeps its delete button.
    const Case cases[] = {
        {"retail", retail, primary, {Kind::deleteCart, Kind::primary}},
        {"retail with icons: no view cart outside a table or takeaway", retail, everything,
         {Kind::deleteCart, Kind::moreOptions, Kind::primary}},
        {"retail without showPrimary", retail, {}, {Kind::deleteCart}},
        {"void wins", voidMode, everything, {Kind::voidCancel, Kind::voidReprint}},
        {"secondary terminal: no primary", slave, primary, {Kind::deleteCart}},
        {"fine dining and takeaway: the takeaway buttons", fineAndTakeaway, everything,
         {Kind::viewCart, Kind::moreOptions, Kind::save}},
        {"takeaway without onKot: disabled save and a charge", takeawayWithout, primary, {Kind::save, Kind::charge}},
        {"takeaway buttons need showPrimary", takeawayWithout, {}, {}},
        {"running takeaway with onKot: neither", takeawayRunning, primary, {}},
        {"QSR: save and charge, no separate charge", qsr, primary, {Kind::save}},
        {"fine dining", fine, primary, {Kind::printKot, Kind::printBill}},
        {"printed bill", printed, primary, {Kind::reOpen, Kind::charge}},
        {"running table", running, primary, {Kind::kotSplit, Kind::printBill}},
        {"disableAutomaticPrint", noAutoPrint, primary, {Kind::printKot, Kind::billSplit}},
        {"fine dining on a secondary terminal keeps the KOT", fineSlave, primary, {Kind::printKot}},
    };
    for (const auto& c : cases) EXPECT_EQ(kinds(cartFooterButtons(c.s, c.flags)), c.kinds) << c.name;
    // Index 0 is save and index 1 is charge, as the takeaway row above has established.
    EXPECT_FALSE(cartFooterButtons(takeawayWithout, primary)[0].enabled);
    EXPECT_EQ(cartFooterButtons(qsr, primary)[0].text, "Save and Charge");
    EXPECT_EQ(cartFooterButtons(takeawayWithout, primary)[1].text, "Charge");  // no amount in the footer
}

TEST_F(CartActions, TheFooterRunsTheCallersActions) {
    // One list takes the calls from the different callbacks, so the final comparison checks their
    // order and that nothing else ran.
    std::vector<QString> ran;
    CartActionWidgetOptions o;
    o.primaryButtonText = "Proceed";
    o.headerText = "Cart";
    o.headerSuffix = "₹250.00";
    // Recorded even though no KOT is expected: an unwanted call would show up as an extra entry.
    o.onKot = [&](bool print) { ran.push_back(print ? "kot print" : "kot save"); };
    o.onPrimary = [&] { ran.push_back("primary"); };
    o.onMoreOptions = [&] { ran.push_back("more"); };
    o.onOptionTap = [&](const QString& label) { ran.push_back("option " + label); };
    o.options = {{"Discount", "sell"}, {"Hold", "back_hand"}};
    o.flags = {.showPrimary = true, .showViewCart = true, .showMoreOptions = true};
    o.situation.isTakeaway = true;
    o.situation.isQsr = true;
    auto* page = rootPage();
    if (!page->layout()) new QVBoxLayout(page);
    auto* footer = new CartActionWidget(o, page);
    page->layout()->addWidget(footer);
    QApplication::processEvents();
    // The suffix is put in brackets after the header text.
    EXPECT_EQ(footer->findChild<QLabel*>("cartFooterHeader")->text(), "Cart (₹250.00)");
    // Without onViewCart the view-cart icon falls back to the primary action.
    QTest::mouseClick(footer->findChild<QWidget*>("viewCartButton"), Qt::LeftButton);
    QTest::mouseClick(footer->findChild<QWidget*>("moreOptionsButton"), Qt::LeftButton);
    const auto tiles = footer->findChildren<QWidget*>("cartOptionTile");
    // Guards the indexing below, which needs both tiles.
    ASSERT_EQ(tiles.size(), 2);
    EXPECT_EQ(tiles[0]->size(), QSize(50, 50));
    // The second tile is Hold, and the callback gets its caption, recorded as "option Hold".
    QTest::mouseClick(tiles[1], Qt::LeftButton);
    auto* save = footer->findChild<QPushButton*>("cartFooterButton");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->text(), "Save and Charge");
    QTest::mouseClick(save, Qt::LeftButton);  // QSR: charges, no KOT
    // The first "primary" comes from the view-cart icon and the last from the save button; the
    // entries between them are the more icon and the Hold tile.
    EXPECT_EQ(ran, (std::vector<QString>{"primary", "more", "option Hold", "primary"}));
    footer->grab().save(screenshotPath("cart_footer_qsr.png"));

    // No options: no tile row.
    o.options.clear();
    // The situation and flags are unchanged, so the missing tiles come from the empty option list
    // alone.
    auto* plain = new CartActionWidget(o, page);
    EXPECT_TRUE(plain->findChildren<QWidget*>("cartOptionTile").isEmpty());
}

TEST_F(CartActions, TheMoreSheetListsTheOptionsAndAlwaysShowDb) {
    std::vector<QString> ran;
    auto* page = rootPage();
    if (!page->layout()) new QVBoxLayout(page);
    // The first title carries markup to show that it is treated as text. The callbacks are, in
    // order, for closing, for a chosen option and for Show DB.
    auto* sheet = new MoreCartOptionsWidget(
        {{"hold_order", "<b>Hold</b> Order", true, "back_hand"}, {"split_bill", "Split Bill", true, "split_bill"}},
        [&] { ran.push_back("close"); }, [&](const zt_core::MenuOption& o) { ran.push_back(o.key); },
        [&] { ran.push_back("show db"); }, page);
    sheet->resize(420, 560);
    page->layout()->addWidget(sheet);
    QApplication::processEvents();
    const auto tiles = sheet->findChildren<MenuOptionTile*>();
    // Two options and the Show DB tile, which the sheet adds itself.
    ASSERT_EQ(tiles.size(), 3);
    // With plain text the label shows "<b>Hold</b> Order" letter for letter instead of making a
    // word bold.
    EXPECT_EQ(tiles[0]->findChild<QLabel*>("menuOptionTitle")->textFormat(), Qt::PlainText);
    QTest::mouseClick(tiles[1], Qt::LeftButton);
    auto* showDb = sheet->findChild<MenuOptionTile*>("showDbTile");
    ASSERT_NE(showDb, nullptr);
    EXPECT_EQ(showDb->findChild<QLabel*>("menuOptionTitle")->text(), "Show DB");
    QTest::mouseClick(showDb, Qt::LeftButton);
    // The chosen option arrives by its key, not its title. No "close" is recorded, so a tap on
    // these tiles does not run the close callback.
    EXPECT_EQ(ran, (std::vector<QString>{"split_bill", "show db"}));
    EXPECT_EQ(tiles[0]->findChild<ZtIconButton*>()->height(), 45);  // the icon sets the tile's height
    sheet->grab().save(screenshotPath("more_cart_options.png"));

    // Without options the sheet still offers Show DB.
    auto* empty = new MoreCartOptionsWidget({}, nullptr, nullptr, nullptr, page);
    EXPECT_EQ(empty->findChildren<MenuOptionTile*>().size(), 1);
}

// The sale's captions each whole in their cells, the long "Proforma Invoice"
// too: a fixed cell narrower than the caption cut its first and last letters.
TEST_F(CartActions, EveryOptionCaptionShowsWhole) {
    CartActionBarOptions sale;
    sale.options = {{"Discount", "sell"},  {"Loyalty", "loyalty_icon"},         {"+Charges", "note_stack_add"},
                    {"Hold", "back_hand"}, {"Proforma Invoice", "proforma_invoice"}, {"More", "apps"}};
    sale.amount = 46;
    // Set before the bar is built, so that its first layout already has this width.
    rootPage()->resize(1280, 200);
    auto* shown = bar(sale);
    rootPage()->show();
    QApplication::processEvents();
    QStringList captions;
    for (QLabel* caption : shown->findChildren<QLabel*>(QStringLiteral("cartOption"))) {
        captions << caption->text();
        // The label's inner width, without its margins, is compared with the width of the text in
        // the label's own font; anything less would cut letters.
        EXPECT_GE(caption->contentsRect().width(), caption->fontMetrics().horizontalAdvance(caption->text()))
            << caption->text().toStdString() << " is cut";
    }
    // If no caption were found, the loop would check nothing and pass; this list catches that,
    // along with a lost or reordered option.
    EXPECT_EQ(captions.join(u'|'), QStringLiteral("Discount|Loyalty|+Charges|Hold|Proforma Invoice|More"));
    ASSERT_TRUE(shown->grab().save(screenshotPath("cart_action_bar_captions_1280.png")));
}

// The narrowest window that still shows the cart bar (1200 px) holds the
// sale's six options, the widened "Proforma Invoice" cell among them, and the
// buttons whole: a caption cell grown past the room left would push the
// buttons off the bar's right edge or the window's minimum width past 1200.
TEST_F(CartActions, TheWidenedCaptionStillFitsTheNarrowestLargeWindow) {
    CartActionBarOptions sale;
    sale.options = {{"Discount", "sell"},  {"Loyalty", "loyalty_icon"},         {"+Charges", "note_stack_add"},
                    {"Hold", "back_hand"}, {"Proforma Invoice", "proforma_invoice"}, {"More", "apps"}};
    // A long amount widens the charge button and leaves the captions less room than the 46 of the
    // test above.
    sale.amount = 123456.78;
    for (const int width : {1200, 1280}) {
        SCOPED_TRACE(width);
        navigator->resize(width, 800);
        auto* shown = bar(sale);
        QApplication::processEvents();
        // The minimum hint shows whether the bar would force the window wider; the next line
        // checks the width it was in fact given.
        EXPECT_LE(shown->minimumSizeHint().width(), width) << "the bar never widens the window";
        EXPECT_LE(shown->width(), width);
        QWidget* buttons = shown->findChild<QWidget*>(QStringLiteral("cartButtons"));
        ASSERT_NE(buttons, nullptr);
        // QRect::right() is left + width - 1, so the last pixel of a 1200 wide bar is 1199, hence
        // the - 1 on the bar's side.
        EXPECT_LE(buttons->geometry().right(), shown->width() - 1) << "the buttons stay on the bar";
        for (QLabel* caption : shown->findChildren<QLabel*>(QStringLiteral("cartOption"))) {
            EXPECT_GE(caption->contentsRect().width(), caption->fontMetrics().horizontalAdvance(caption->text()))
                << caption->text().toStdString() << " is cut";
            // The caption's position is relative to its own parent, so it is mapped to the bar
            // before being compared with the buttons' left edge.
            const QRect onBar(caption->mapTo(shown, QPoint(0, 0)), caption->size());
            EXPECT_LE(onBar.right(), buttons->geometry().left()) << caption->text().toStdString() << " under the buttons";
        }
        if (width == 1200) ASSERT_TRUE(shown->grab().save(screenshotPath("cart_action_bar_captions_1200.png")));
        // Otherwise this bar would stay in the page's layout, and its minimum width could affect
        // the measurements at 1280.
        delete shown;
    }
}
