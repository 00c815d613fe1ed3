// The retail cart page and its elements on the offscreen platform, against
// the back-office simulator on loopback with the database in a real SQLite
// file: the line tiles, the customer field, the one-tap row, the page's
// flashes, count and search, the customer section with its GST check, the
// sales documents, and a cash sale from the cart to the back office.

#include <algorithm>
#include <map>

#include <QScrollArea>
#include <QScrollBar>

#include "cart_page_fixture.h"
#include "rodi/domain/billing/page/billing_cart_reactions.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_widgets/widgets/row_column.h"

// ---- the line tile ----

namespace {
// The line sold from one batch of its product, by the batch's name and barcode.
zt_core::CartItem batchLine(zt_core::CartItem line, const char* name, const char* barcode) {
    // The line comes in by value, so the caller's own copy stays as it was. The new variant
    // carries just its name and barcode; a caller that needs a serial number or an expiry date
    // sets it on the returned line, as the tile test and the narrow panel test do.
    zt_core::BatchVariant variant;
    variant.name = QString::fromUtf8(name);
    variant.barcode = QString::fromUtf8(barcode);
    line.batchVariant = variant;
    return line;
}
// A line weighed in grams of a product priced by the kilogram.
zt_core::CartItem gramsSoldByTheKilogram(qint64 id, const char* name, double grams, double pricePerKilogram) {
    // The quantity stays in grams on the line, and the price is that of a kilogram. What turns one
    // into the other is the unit's factor against the base unit's: 500 grams times 0.001 is 0.5
    // Kg, and at 1525 a kilogram that is 762.5.
    zt_core::CartItem line = cartPageTestLine(id, name, grams, pricePerKilogram);
    line.unit = cartPageTestUnit("Gram");
    // The two units need different ids: the test that changes a line's unit compares unitId to
    // learn which of them the cart holds, and with equal ids that check would pass whether or not
    // the unit had changed.
    line.unit->unitId = 2;
    line.unit->conversionFactor = 0.001;
    line.baseUnit = cartPageTestUnit("Kilogram");
    line.baseUnit->unitId = 1;
    line.baseUnit->conversionFactor = 1;
    return line;
}

}  // namespace

// Builds tiles straight from their options, with no page around them, so what is checked is how a
// tile reads one line: stepper or badge, the modifier text, the chips, the name, and which clicks
// reach the callbacks. The tiles stay in the order of the case table, and the checks after the
// loop address them by that index.
TEST_F(CartPageRoad, ATileShowsWhatItsLineIsSoldBy) {
    host = saleHostPage(800, 900);
    auto* column = new QVBoxLayout(host);
    zt_core::CartItem kilo = cartPageTestLine(7, "basmati rice", 2.5, 90);
    kilo.unit = cartPageTestUnit("Kilogram");
    // Sold and priced in the same unit, so the quantity needs no conversion and the badge reads
    // the 2.5 of the line itself.
    kilo.baseUnit = kilo.unit;
    zt_core::CartItem customWeighed = kilo;
    // A copy of the weighed line with a product id of -1, another name and half a kilogram. It is
    // expected to get a stepper where the catalogue's weighed line gets a badge, so the pair shows
    // that the unit alone does not decide between the two.
    customWeighed.productId = -1;
    customWeighed.name = QStringLiteral("loose sugar");
    customWeighed.qty = 0.5;
    zt_core::CartItem threeMods = cartPageTestLine(8, "veg burger", 1, 120);
    // The tile writes out the first modifier with its price and counts the others: three modifiers
    // give "Cheese" and "+2 More", while the single one below gives its own name and price with no
    // count, even at a price of 0.
    threeMods.modifiers = std::vector<zt_core::SelectedModifier>{
        cartPageTestModifier("Cheese", 20), cartPageTestModifier("Onion", 5), cartPageTestModifier("Sauce", 5)};
    zt_core::CartItem oneMod = cartPageTestLine(9, "cold coffee", 1, 80);
    oneMod.modifiers = std::vector<zt_core::SelectedModifier>{cartPageTestModifier("Ice", 0)};
    zt_core::CartItem custom = cartPageTestLine(-2, "service fee", 1, 30);
    // This flag sets the line apart from the weighed custom line above, which also has a negative
    // product id: a line with nonProduct set is expected to have neither stepper nor badge, a grey
    // name, and no answer to a click.
    custom.nonProduct = true;
    zt_core::CartItem batch = batchLine(cartPageTestLine(10, "paracetamol", 1, 25), "lot 7", "8901");
    batch.batchVariant->serialNumber = QStringLiteral("NULL");
    batch.remarks = QStringLiteral("  after food ");

    // A null badge or modifier means that the widget must not exist at all, which is stricter than
    // a widget with an empty text. The loop below branches on that null before it reads any text.
    struct Case {
        const char* name;
        zt_core::CartItem line;
        bool stepper;
        const char* badge;
        const char* modifier;
    } cases[] = {
        {"kilogram", kilo, false, "2.5 Kg", nullptr},
        {"custom weighed", customWeighed, true, nullptr, nullptr},
        {"three modifiers", threeMods, true, nullptr, "Cheese | \u20b920.00 +2 More"},
        {"one modifier", oneMod, true, nullptr, "Ice | \u20b90.00 "},
        {"custom item", custom, false, nullptr, nullptr},
        {"batch", batch, true, nullptr, nullptr},
    };
    // The counters are shared by the six tiles, so the checks after the loop depend on their
    // order: the custom item's click must leave taps at 0 before the batch line's click makes it
    // 1.
    int taps = 0, minus = 0;
    std::vector<CartTile*> built;
    for (const Case& c : cases) {
        CartTile::Options o;
        o.line = c.line;
        o.cart = &holders->cart();
        // The flag comes from isPieceUnitLine and is not written by hand in the table, so the
        // expected stepper column tests that function together with the tile that obeys it.
        o.pieceUnit = isPieceUnitLine(c.line);
        o.onTap = [&taps] { ++taps; };
        o.onDecrease = [&minus] { ++minus; };
        auto* tile = new CartTile(o, host);
        column->addWidget(tile);
        built.push_back(tile);
        EXPECT_EQ(tile->findChild<zt_widgets::QuantityButton*>() != nullptr, c.stepper) << c.name;
        auto* badge = tile->findChild<QLabel*>(QStringLiteral("cartTileQtyBadge"));
        if (c.badge) {
            ASSERT_NE(badge, nullptr) << c.name;
            EXPECT_EQ(badge->text(), QString::fromUtf8(c.badge));
        } else {
            EXPECT_EQ(badge, nullptr) << c.name;
        }
        auto* modifier = tile->findChild<ModifierItemWidget*>();
        if (c.modifier) {
            ASSERT_NE(modifier, nullptr) << c.name;
            EXPECT_EQ(modifier->text(), QString::fromUtf8(c.modifier));
        } else {
            EXPECT_EQ(modifier, nullptr) << c.name;
        }
    }
    // The stretch takes the height left over in the 900 px host. Without it the layout would share
    // that height among the tiles, and the screenshot would show them taller than they ask to be.
    column->addStretch(1);
    settle(100);
    // The price row of a weighed line names its unit.
    EXPECT_EQ(built[0]->findChild<QLabel*>(QStringLiteral("cartTileUnit"))->text(), QStringLiteral("/Kg"));
    // A custom item is grey and takes no tap.
    EXPECT_TRUE(built[4]->findChild<QLabel*>(QStringLiteral("cartTileName"))->styleSheet().contains("#9E9E9E"));
    // The click lands 4 px under the top edge at half the width. The same point on the batch tile
    // does count a tap just below, which shows that the zero here comes from the custom item and
    // not from a click that missed.
    QTest::mouseClick(built[4], Qt::LeftButton, {}, QPoint(built[4]->width() / 2, 4));
    EXPECT_EQ(taps, 0);
    QTest::mouseClick(built[5], Qt::LeftButton, {}, QPoint(built[5]->width() / 2, 4));
    EXPECT_EQ(taps, 1);
    // A serial number "NULL" makes no chip; the barcode does; remarks trimmed.
    EXPECT_EQ(built[5]->findChild<QLabel*>(QStringLiteral("cartTileSerial")), nullptr);
    EXPECT_EQ(built[5]->findChild<QLabel*>(QStringLiteral("cartTileBarcode"))->text(), QStringLiteral("Barcode: 8901"));
    EXPECT_EQ(built[5]->findChild<QLabel*>(QStringLiteral("cartTileRemarks"))->text(), QStringLiteral("after food"));
    // The stored name is lower case and the batch is named "lot 7": the tile capitalises the words
    // and puts the batch's name in brackets after the product's, so "paracetamol" reads
    // "Paracetamol (Lot 7)".
    EXPECT_EQ(built[5]->findChild<QLabel*>(QStringLiteral("cartTileName"))->text(), QStringLiteral("Paracetamol (Lot 7)"));
    // The minus of the custom weighed line at 0.5 does nothing.
    auto* stepper = built[1]->findChild<zt_widgets::QuantityButton*>();
    // Both of the stepper's buttons are clicked, since the test does not tell them apart. The tile
    // was given no onIncrease, and the counter belongs to onDecrease, so a click on the plus
    // cannot disturb the check that follows.
    for (QAbstractButton* b : stepper->findChildren<QAbstractButton*>()) QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(minus, 0);
    shoot("cart_tiles.png");
}

// A tile that may not be edited still shows its delete button and its stepper, but passes none of
// their clicks on. The four callbacks are set on purpose: if one were left empty, its counter
// would stay at zero whatever the editable flag did.
TEST_F(CartPageRoad, ATileOfAQuotationBeingConvertedIgnoresInput) {
    host = saleHostPage();
    int taps = 0, deletes = 0, steps = 0;
    CartTile::Options o;
    o.line = cartPageTestLine(1, "tea", 2, 20);
    o.editable = false;
    o.onTap = [&taps] { ++taps; };
    o.onDelete = [&deletes] { ++deletes; };
    o.onIncrease = [&steps] { ++steps; };
    o.onDecrease = [&steps] { ++steps; };
    auto* tile = new CartTile(o, host);
    // No layout holds this tile, so it gets its size by hand. The click at (200, 10) below has to
    // fall inside these 400 by 80 pixels.
    tile->resize(400, 80);
    tile->show();
    settle();
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(200, 10));
    QTest::mouseClick(tile->findChild<QToolButton*>(QStringLiteral("cartTileDelete")), Qt::LeftButton);
    auto* stepper = tile->findChild<zt_widgets::QuantityButton*>();
    // The stepper must exist for the loop after it to mean anything: with no stepper there would
    // be no button to click, and a count of zero steps would prove nothing.
    ASSERT_NE(stepper, nullptr);
    for (QAbstractButton* b : stepper->findChildren<QAbstractButton*>()) QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(deletes, 0);
    EXPECT_EQ(steps, 0);
}

// Takes one line through two price edits, one refused and one accepted. Each edit asks the
// permission hook first, then opens a single text field, and the result is read from the cart and
// not from the tile, so the whole way from the click to the cart's state is covered.
TEST_F(CartPageRoad, APriceChangeAsksTheRightAndTakesOnlyANumber) {
    prefs()->putInt(QStringLiteral("enableVariablePricing"), 1);
    host = saleHostPage();
    holders->cart().add(AddItemEvent(lineOf(cartPageTestLine(1, "tea", 1, 120)), 1));
    settle();
    const CartItemPtr line = holders->cart().itemState()->cartItems().front();
    // The pointer is the cart's own line, not a copy, so setting the flag here changes the line
    // held in the cart's state. It has to be set before the options copy the line below, or the
    // tile would not offer the price edit.
    line->allowVariablePricing = true;
    QStringList asked;
    // The hook is replaced through the reference this function returns, so the change outlives the
    // tile. The earlier hook is kept here and put back at the end of the body, because the new one
    // writes to a local list that ends with this test.
    const LinePricePermission before = linePricePermission();
    linePricePermission() = [&asked](QWidget*, QString, QString key, bool enforced) -> QCoro::Task<bool> {
        // Records the key together with the enforced flag, so one comparison of the list later
        // proves which right was asked, in which mode and how many times.
        asked << key + (enforced ? QStringLiteral(" enforced") : QString());
        co_return true;
    };
    CartTile::Options o;
    o.line = *line;
    // The tile receives a copy of the line to show and, beside it, the pointer to the line in the
    // cart. The checks below read the price through the cart, so a change that stayed in the
    // tile's copy would fail them.
    o.lineRef = line;
    o.cart = &holders->cart();
    auto* tile = new CartTile(o, host);
    tile->show();
    ASSERT_TRUE(tile->variablePricing());
    ASSERT_NE(tile->findChild<QToolButton*>(QStringLiteral("cartTilePriceEdit")), nullptr);

    // The order of the two cases counts. "12a" is refused and leaves 120, so the second round must
    // open its field with "120.0" again; then 150 is taken.
    struct Case {
        const char* typed;
        double price;
    } cases[] = {{"12a", 120}, {"150", 150}};
    for (const Case& c : cases) {
        tile->changePrice();
        auto* field = shown<QLineEdit>("singleField");
        ASSERT_NE(field, nullptr);
        // The field opens with the cart's present price at one decimal, so 120 is shown as
        // "120.0". Comparing with the cart's price and not with a constant keeps the check right
        // after a price has been changed.
        EXPECT_EQ(field->text(), QString::number(holders->cart().itemState()->cartItems().front()->price, 'f', 1));
        field->setText(QString::fromUtf8(c.typed));
        QWidget* update = shown<QWidget>("singleFieldUpdate");
        ASSERT_NE(update, nullptr);
        QTest::mouseClick(update, Qt::LeftButton);
        settle(80);
        EXPECT_DOUBLE_EQ(holders->cart().itemState()->cartItems().front()->price, c.price) << c.typed;
    }
    // Two entries for two edits: the right is asked each time the price is edited, also for the
    // edit whose text is then refused, and an earlier yes is not reused for the next edit.
    EXPECT_EQ(asked, QStringList({"ALLOW_VARIABLE_PRICING enforced", "ALLOW_VARIABLE_PRICING enforced"}));
    // The parser trims the blanks around a number but refuses a text with anything else in it:
    // "12a" gives no value at all and not the 12 it begins with. This is the rule that kept the
    // price at 120 in the first case above.
    EXPECT_EQ(parsePriceText(QStringLiteral(" 99.5 ")), 99.5);
    EXPECT_EQ(parsePriceText(QStringLiteral("12a")), std::nullopt);
    EXPECT_EQ(plainPriceText(120), QStringLiteral("120.0"));
    linePricePermission() = before;
}

// ---- the page: flashes, count, search ----

TEST_F(CartPageRoad, FlashesFollowNewAndChangedLinesOnlyAfterTheFirstState) {
    // The test uses the first three products, and they must differ for their lines to have keys of
    // their own. The check stops it here, before an index past the end of the list.
    ASSERT_GE(products.size(), 3u);
    add(catalogue(0));
    CartPage* page = embed();
    EXPECT_TRUE(page->highlights().highlights().empty());
    add(catalogue(1));  // the first state after opening only seeds
    EXPECT_TRUE(page->highlights().highlights().empty());
    EXPECT_EQ(tiles(page).size(), 2u);

    add(catalogue(2));
    // The key names a line across cart states, and the flash widget around a line's tile carries
    // it in its object name. That is how this test and the scrolling ones find the widget of one
    // given line.
    const qint64 third = zt_core::lineItemKey(*holders->cart().itemState()->cartItems().at(2));
    EXPECT_EQ(page->highlights().highlightOf(third), CartHighlightType::added);
    auto* flash = page->findChild<CartItemHighlight*>(QStringLiteral("cart-flash-%1").arg(third));
    ASSERT_NE(flash, nullptr);
    EXPECT_GE(flash->flashes(), 1);
    shoot("cart_page_flash.png", 150);

    const CartItemPtr first = holders->cart().itemState()->cartItems().at(0);
    // The event takes the line, the amount, the unit and the line's index in the cart. The key
    // computed from the old pointer still finds the highlight afterwards, so a change of quantity
    // leaves a line's key as it was.
    holders->cart().add(IncreaseQtyEvent(first, 1, first->unit, 0));
    waitPriced();
    EXPECT_EQ(page->highlights().highlightOf(zt_core::lineItemKey(*first)), CartHighlightType::edited);

    // The line is read from the state again after the step, so the next event is given the line as
    // the cart now holds it and not the one from before the change.
    const CartItemPtr stepped = holders->cart().itemState()->cartItems().at(0);
    holders->cart().add(UpdateCartRemarks(stepped, QStringLiteral("less sugar")));
    waitPriced();
    // A changed remark earns no flash of its own, and the highlight of the step before it is gone
    // as well: the highlights describe the latest change and do not pile up.
    EXPECT_TRUE(page->highlights().highlights().empty());

    // Emptying the cart is not the same as opening the page. The empty cart counts as a state to
    // compare with, so the first line added after it flashes as new, while the first state after
    // the opening flashed nothing.
    holders->cart().add(ClearCartEvent{});
    waitPriced();
    EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("cartEmptyView")), nullptr);
    add(catalogue(1));
    const qint64 again = zt_core::lineItemKey(*holders->cart().itemState()->cartItems().at(0));
    EXPECT_EQ(page->highlights().highlightOf(again), CartHighlightType::added);
}

// 500 g weighed and sold by the kilogram beside two pieces: the count, the
// summary the payment page shows and the receipt's quantity all read the
// weighed line as 0.5 Kg at 1,525.00 a kilogram, 762.50, never as 500.
TEST_F(CartPageRoad, AWeighedLineCountsAndSumsInTheUnitItIsPricedIn) {
    // Three readers of the same cart are compared, so that they cannot drift apart: the page's
    // count, the text of cartQtyText and the item summary. Each has to turn the grams into
    // kilograms before it adds them to the pieces, 0.5 and 2 making 2.5.
    CartPage* page = embed();
    add(gramsSoldByTheKilogram(14, "Masala Biryani 14", 500, 1525));
    add(catalogue(0, 2));
    EXPECT_EQ(countText(page), QStringLiteral("Items 2 & Qty 2.5"));
    const CartItemState* state = holders->cart().itemState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(rodi::BillingCartReactions::cartQtyText(*state), QStringLiteral("2 Items (2.5 Qty)"));
    const std::vector<zt_core::ItemSummary> summary = state->itemSummary();
    ASSERT_EQ(summary.size(), 2u);
    EXPECT_EQ(summary[0].qty, 0.5);
    EXPECT_EQ(summary[0].unit, QStringLiteral("Kg"));
    // The amount in a summary is the price of one unit, 1525 for a kilogram, and total()
    // multiplies it by the quantity. Had the quantity stayed at 500 grams, the total would be
    // 762,500.
    EXPECT_EQ(summary[0].amount, 1525);
    EXPECT_DOUBLE_EQ(summary[0].total(), 762.5);
    EXPECT_EQ(summary[1].qty, 2);
    EXPECT_EQ(summary[1].unit, QString()) << "a piece line names no unit";
    EXPECT_DOUBLE_EQ(summary[1].total(), 2 * products.at(0).price);
}

// Three 100 g lines of products sold by the kilogram: 0.1 three times is
// not 0.3 in binary, and the count reads 0.3, as a person adds it.
TEST_F(CartPageRoad, WeighedPartsAddUpToTheQuantityAPersonReads) {
    CartPage* page = embed();
    // Three different ids with one name give three lines, so the sum is made of three separate
    // tenths. As doubles they add up to 0.30000000000000004, and the text must not show that tail.
    for (qint64 id : {21, 22, 23}) add(gramsSoldByTheKilogram(id, "Loose Sugar", 100, 40));
    EXPECT_EQ(countText(page), QStringLiteral("Items 3 & Qty 0.3"));
    const CartItemState* state = holders->cart().itemState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(rodi::BillingCartReactions::cartQtyText(*state), QStringLiteral("3 Items (0.3 Qty)"));
}

// Keeps the count apart from the filter: the search changes which tiles are shown, while the count
// goes on reading the whole cart. It also fixes that closing the search bar hides the bar but
// leaves the filter standing until the query is emptied.
TEST_F(CartPageRoad, TheCountCountsTheWholeCartWhateverTheSearchShows) {
    // The search bar looked up below is the one in the page's app bar, so the page has to be
    // opened with that bar for the test to have a field to type in.
    CartPageOptions pushed;
    pushed.showAppBar = true;
    add(catalogue(0, 1));
    CartPage* page = embed(pushed);
    add(catalogue(1, 2));
    add(catalogue(2, 1));
    // The first number counts lines and the second adds their quantities: 1, 2 and 1 make 4,
    // written with one decimal.
    EXPECT_EQ(countText(page), QStringLiteral("Items 3 & Qty 4.0"));
    page->setSearchOpen(true);
    auto* search = page->findChild<SearchBarWidget*>(QStringLiteral("cartAppBarSearch"));
    ASSERT_TRUE(search->isVisible());
    QTest::keyClicks(search->lineEdit(), QStringLiteral("no such thing"));
    settle();
    EXPECT_TRUE(tiles(page).empty());
    EXPECT_EQ(countText(page), QStringLiteral("Items 3 & Qty 4.0"));
    const QString name = products.at(1).name;
    search->lineEdit()->clear();
    // Four letters in upper case, so the match must not depend on case. The number of tiles they
    // leave is not written down, since other products in the cart may match too: it has to be at
    // least one, and the same again after the bar is closed.
    QTest::keyClicks(search->lineEdit(), name.left(4).toUpper());
    settle();
    const std::size_t matching = tiles(page).size();
    EXPECT_GE(matching, 1u);
    page->setSearchOpen(false);  // closing the search keeps its filter
    settle();
    EXPECT_FALSE(search->isVisible());
    EXPECT_EQ(tiles(page).size(), matching);
    EXPECT_EQ(page->query(), name.left(4).toUpper());

    page->setQuery(QString());
    // The event takes an index, so the lines are removed from the end: taking out index 2 first
    // leaves index 1 where it was. With one line left the count switches to its singular wording,
    // "Item 1 & qty 1.0".
    holders->cart().add(RemoveItemEvent(2));
    holders->cart().add(RemoveItemEvent(1));
    waitPriced();
    EXPECT_EQ(countText(page), QStringLiteral("Item 1 & qty 1.0"));
}

// Adds one line to three and compares the page's running count of tiles built before and after. A
// difference of exactly one means the three tiles already there were not built again.
TEST_F(CartPageRoad, OnlyTheChangedTileIsBuiltAgain) {
    for (std::size_t i = 0; i < 3; ++i) add(catalogue(i));
    CartPage* page = embed();
    const int before = page->tilesBuilt();
    // The remainder keeps the index inside the product list: with four products or more it is the
    // fourth, with exactly three it comes back to the first.
    add(catalogue(3 % products.size()));
    EXPECT_EQ(page->tilesBuilt() - before, 1);
}

// A change of what one line shows (its quantity, so its priced total too)
// gives that line a new tile; the tiles of the lines beside it are kept.
TEST_F(CartPageRoad, AChangedLineGetsANewTileAndItsNeighboursKeepTheirs) {
    for (std::size_t i = 0; i < 3; ++i) add(catalogue(i));
    CartPage* page = embed();
    // The prices have to settle before the first tiles are recorded; a price arriving later could
    // build a tile again and be taken for the effect of the first change.
    waitPriced();
    struct Case {
        const char* what;
        // A function and not a ready event, because each event needs the line as the cart holds it
        // when its turn comes. The cases build on each other: the middle line goes from 1 to 2, is
        // then typed to 5, and is stepped down to 4.
        std::function<CartEventVariant(const CartItemPtr&)> change;
        double qty;  // the middle line's quantity after it
    };
    const std::vector<Case> cases{
        {"one more", [](const CartItemPtr& l) -> CartEventVariant { return IncreaseQtyEvent(l, 1, l->unit, 1); }, 2},
        {"a typed quantity", [](const CartItemPtr& l) -> CartEventVariant { return CustomQtyEvent(l, 5, l->unit, 1); }, 5},
        {"one less", [](const CartItemPtr& l) -> CartEventVariant { return DecreaseQtyEvent(l, 1, 1, false); }, 4},
    };
    // The tiles top to bottom, held so that a deleted one reads as gone.
    const auto shownInOrder = [&] {
        // The order in which Qt lists child widgets is the order they were attached, which says
        // nothing of where they stand. Sorting by the height on the page makes index 1 the middle
        // line, to match index 1 in the cart.
        std::vector<CartTile*> shown = tiles(page);
        std::sort(shown.begin(), shown.end(),
                  [&](CartTile* a, CartTile* b) { return a->mapTo(page, QPoint()).y() < b->mapTo(page, QPoint()).y(); });
        return std::vector<QPointer<CartTile>>(shown.begin(), shown.end());
    };
    for (const Case& c : cases) {
        const std::vector<QPointer<CartTile>> before = shownInOrder();
        ASSERT_EQ(before.size(), 3u) << c.what;
        const int built = page->tilesBuilt();
        // The cart takes an event by its own type, so the variant is opened first. The variant is
        // a temporary, so the visitor receives the event as an rvalue and may move from it.
        std::visit([&](auto&& event) { holders->cart().add(std::move(event)); },
                   c.change(holders->cart().itemState()->cartItems().at(1)));
        waitPriced();
        EXPECT_DOUBLE_EQ(holders->cart().itemState()->cartItems().at(1)->qty, c.qty) << c.what;
        const std::vector<QPointer<CartTile>> after = shownInOrder();
        ASSERT_EQ(after.size(), 3u) << c.what;
        // A QPointer becomes null when its widget is deleted, so the first half rules out a tile
        // that was replaced by another at the same address. Both halves together mean that the
        // very same widget is still shown.
        EXPECT_TRUE(before[0] && after[0] == before[0]) << c.what;
        EXPECT_TRUE(before[2] && after[2] == before[2]) << c.what;
        // Two outcomes are accepted for the changed line: its old tile is already deleted, or it
        // still exists but another one is now shown in its place.
        EXPECT_TRUE(!before[1] || after[1] != before[1]) << c.what;
        EXPECT_GE(page->tilesBuilt() - built, 1) << c.what;
    }
}

// A weighed line changed to another unit at the same number (1 Gm made
// 1 Kg from its sheet) keeps its key, its quantity and, at a price still to
// be set (0), its priced total: its tile is built again all the same, and
// shows the unit the cart holds.
TEST_F(CartPageRoad, ALineChangedToAnotherUnitShowsItsNewUnit) {
    // A quantity of 1 and a price of 0 hide the change from any comparison of numbers: the total
    // is 1 x 0.001 x 0 in grams and 1 x 1 x 0 in kilograms, 0 both times. The unit is the one
    // thing that differs between the two lines.
    const zt_core::CartItem grams = gramsSoldByTheKilogram(31, "loose tea", 1, 0);
    zt_core::CartItem kilos = grams;
    kilos.unit = kilos.baseUnit;
    struct Case {
        const char* what;
        zt_core::CartItem from, to;
        const char* badge;
    };
    const std::vector<Case> cases{{"grams to kilograms", grams, kilos, "1 Kg"},
                                  {"kilograms to grams", kilos, grams, "1 Gm"}};
    CartPage* page = embed();
    for (const Case& c : cases) {
        holders->cart().add(ClearCartEvent{});
        waitPriced();
        add(c.from);
        ASSERT_EQ(tiles(page).size(), 1u) << c.what;
        // The replacement is a new copy on the heap, so the cart holds a line of its own and the
        // case table is not touched by anything the cart does with it.
        holders->cart().add(ReplaceCartItem(holders->cart().itemState()->cartItems().at(0),
                                            std::make_shared<zt_core::CartItem>(c.to)));
        waitPriced();
        // Checks the cart before the tile. If the replacement had not reached the cart, a wrong
        // badge would be blamed on the tile.
        ASSERT_EQ(holders->cart().itemState()->cartItems().at(0)->unit->unitId, c.to.unit->unitId) << c.what;
        const std::vector<CartTile*> shown = tiles(page);
        ASSERT_EQ(shown.size(), 1u) << c.what;
        auto* badge = shown[0]->findChild<QLabel*>(QStringLiteral("cartTileQtyBadge"));
        ASSERT_NE(badge, nullptr) << c.what;
        EXPECT_EQ(badge->text(), QString::fromUtf8(c.badge)) << c.what;
    }
}

// Thirty lines in a 1280 x 800 panel: each new one is in view when it comes,
// the list scrolled down under it; a changed line scrolls nothing.
TEST_F(CartPageRoad, EachAddedLineIsScrolledIntoView) {
    CartPage* page = embed();
    auto* list = page->findChild<QScrollArea*>(QStringLiteral("cartLineList"));
    ASSERT_NE(list, nullptr);
    // The line's flash box is moved into the viewport's coordinates and has to lie inside it
    // completely, so a line cut by the lower edge counts as out of view. The same goes for a line
    // whose widget does not exist.
    const auto inView = [&](qint64 key) {
        auto* flash = page->findChild<CartItemHighlight*>(QStringLiteral("cart-flash-%1").arg(key));
        if (!flash) return false;
        const QRect box(flash->mapTo(list->viewport(), QPoint(0, 0)), flash->size());
        return list->viewport()->rect().contains(box);
    };
    for (int i = 0; i < 30; ++i) {
        // A different id for each round keeps these as thirty separate lines, so the list grows by
        // one row each time and has to scroll again.
        add(cartPageTestLine(500 + i, "scanned line", 1, 100 + i));
        const qint64 key = zt_core::lineItemKey(*holders->cart().itemState()->cartItems().back());
        EXPECT_TRUE(inView(key)) << "line " << i + 1 << " below the fold";
    }
    // Proves that the list is longer than the panel. If the thirty lines fitted without scrolling,
    // the checks inside the loop would hold for a list that scrolls to nothing.
    EXPECT_GT(list->verticalScrollBar()->value(), 0);
    // The bar is put back to the top and then the first line is stepped. If a change of quantity
    // were treated like a new line, the list would jump down to its end and the value would not
    // stay 0.
    list->verticalScrollBar()->setValue(0);
    const CartItemPtr first = holders->cart().itemState()->cartItems().at(0);
    holders->cart().add(IncreaseQtyEvent(first, 1, first->unit, 0));
    waitPriced();
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
    shoot("cart_page_thirty_lines.png");
}

// Ninety lines in a 1280 x 800 panel: only the lines in or near the view
// have widgets, every other line is a row as tall as its line, so the
// scroll range is that of every line. A line scrolled to is made before the
// next frame and answers a tap; a line holding the keyboard focus keeps its
// widgets while scrolled away, and lets them go once the focus has left.
TEST_F(CartPageRoad, ALongCartMakesWidgetsOnlyForTheLinesNearItsView) {
    // Follows a cart of ninety lines through the life of a row: made when scrolled near, dropped
    // when scrolled away, held while it has the focus, and made again from the cart's present
    // line. The helpers below ask for lines by their key, since a tile pointer may not outlive a
    // scroll.
    CartPage* page = embed();
    auto* list = page->findChild<QScrollArea*>(QStringLiteral("cartLineList"));
    auto* column = page->findChild<zt_widgets::RowColumn*>(QStringLiteral("cartLineListBody"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(column, nullptr);
    constexpr int kLines = 90;
    for (int i = 0; i < kLines; ++i) {
        // The ninety events go straight to the cart, and prices are waited for once after the loop
        // instead of after each line.
        holders->cart().add(AddItemEvent(lineOf(cartPageTestLine(800 + i, "a line of a long cart", 1, 10 + i)), 1));
    }
    waitPriced();
    const auto keyAt = [this](std::size_t i) { return zt_core::lineItemKey(*holders->cart().itemState()->cartItems().at(i)); };
    // The line's flash while its widgets exist, shown.
    const auto made = [&](qint64 key) {
        // The test is for visibility up to the page and not for existence alone, so a flash that
        // still exists but is hidden counts as not made. The result is either the flash or null,
        // and callers must check it before they use it.
        auto* flash = page->findChild<CartItemHighlight*>(QStringLiteral("cart-flash-%1").arg(key));
        return flash && flash->isVisibleTo(page) ? flash : nullptr;
    };
    const auto inView = [&](qint64 key) {
        CartItemHighlight* flash = made(key);
        return flash && list->viewport()->rect().contains(QRect(flash->mapTo(list->viewport(), QPoint()), flash->size()));
    };
    const auto scrollTo = [&](int value) {
        // Moving the bar only posts the work of making rows. Delivering the posted calls by
        // themselves, with no paint event handled, is what lets the checks say that the rows exist
        // before the next frame is drawn.
        list->verticalScrollBar()->setValue(value);
        // The rows come with the posted call, ahead of the repaint.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    };
    // The column has a row for each of the ninety lines, while the tile count two checks further
    // down is below 45. Rows and widgets are counted apart, since the rows are what gives the list
    // its full height.
    ASSERT_EQ(column->rows().size(), std::size_t(kLines));
    EXPECT_TRUE(inView(keyAt(kLines - 1))) << "the last line added is in view";
    EXPECT_LT(tiles(page).size(), std::size_t(kLines / 2)) << "lines far from the view have widgets";
    EXPECT_GE(tiles(page).size(), 5u);
    EXPECT_EQ(made(keyAt(0)), nullptr) << "the first line, far above the view, has widgets";
    // The scroll range is remembered here and compared after each trip. It can only stay equal if
    // a row without widgets is exactly as tall as the same row with them.
    const int range = list->verticalScrollBar()->maximum();

    struct Trip {
        const char* what;
        int to;  // the scroll value
        std::size_t seen, gone;  // a line in view, a line with no widgets
    };
    const Trip trips[] = {{"to the top", 0, 0, kLines - 1},
                          {"to the middle", range / 2, kLines / 2, 0},
                          {"back to the end", range, kLines - 1, 0}};
    for (const Trip& t : trips) {
        scrollTo(t.to);
        EXPECT_TRUE(inView(keyAt(t.seen))) << t.what;
        EXPECT_EQ(made(keyAt(t.gone)), nullptr) << t.what;
        EXPECT_LT(tiles(page).size(), std::size_t(kLines / 2)) << t.what;
        EXPECT_EQ(list->verticalScrollBar()->maximum(), range) << t.what << ": the rows' heights moved";
    }

    // A tap on a line made by a scroll steps it.
    scrollTo(0);
    ASSERT_TRUE(inView(keyAt(0)));
    auto* stepper = made(keyAt(0))->findChild<zt_widgets::QuantityButton*>();
    ASSERT_NE(stepper, nullptr);
    // The last button of the stepper is its plus, so this click takes the quantity from 1 to 2. It
    // shows that a tile made by a scroll is wired to the cart like one made when its line was
    // added.
    QTest::mouseClick(stepper->findChildren<QAbstractButton*>().back(), Qt::LeftButton);
    waitPriced();
    EXPECT_DOUBLE_EQ(holders->cart().itemState()->cartItems().at(0)->qty, 2);
    shoot("cart_page_long_cart_top.png");

    // The focus in the first line's stepper keeps its widgets across a
    // scroll to the end; once it leaves, the next scroll lets them go.
    scrollTo(0);
    QAbstractButton* plus = made(keyAt(0))->findChild<zt_widgets::QuantityButton*>()->findChildren<QAbstractButton*>().back();
    plus->setFocus(Qt::TabFocusReason);
    // The focus may arrive some turns of the event loop later. Scrolling before it has arrived
    // would let the row lose its widgets, and the pointer to the plus button would be left
    // dangling.
    ASSERT_TRUE(spinUntil([&] { return plus->hasFocus(); }, 2000));
    scrollTo(range);
    EXPECT_NE(made(keyAt(0)), nullptr) << "the focused line lost its widgets";
    EXPECT_TRUE(plus->hasFocus());
    plus->clearFocus();
    // One less than the range on purpose: a scroll bar that is set to the value it already has
    // reports no change, so the list would get no occasion to drop the row whose focus has just
    // gone.
    scrollTo(range - 1);
    EXPECT_EQ(made(keyAt(0)), nullptr) << "the line kept its widgets once the focus left";
    auto* count = page->findChild<QLabel*>(QStringLiteral("cartCountText"));
    ASSERT_NE(count, nullptr);
    EXPECT_GE(count->width(), count->sizeHint().width()) << "the count is cut";
    shoot("cart_page_long_cart_end.png");

    // A line changed while it has no widgets shows the change when it is
    // made again, not what it showed when it left.
    const CartItemPtr top = holders->cart().itemState()->cartItems().at(0);
    // The first line is changed while the view stands near the end. The checks after it say two
    // things: the change does not bring the line's widgets back, and the next scroll to the top
    // builds them from the cart's line, with 7 and not the 2 it had when it left.
    holders->cart().add(CustomQtyEvent(top, 7, top->unit, 0));
    waitPriced();
    EXPECT_EQ(made(keyAt(0)), nullptr);
    scrollTo(0);
    ASSERT_TRUE(inView(keyAt(0)));
    auto* shown = made(keyAt(0))->findChild<zt_widgets::QuantityButton*>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->quantityLabel()->text(), QStringLiteral("7"));
}

// A batch line whose chips are wider than a narrow cart panel: the chips
// wrap onto more lines, each whole, and the list never scrolls sideways, so
// the lines scrolled into view after it keep their names' first letters.
TEST_F(CartPageRoad, ABatchLinesChipsWrapInANarrowPanelThatNeverScrollsSideways) {
    // The panel is 380 px wide, and the barcode and the expiry date give two chips that do not fit
    // side by side in it. The test then checks three widths against each other: the chip's own,
    // the list body's and the viewport's.
    CartPage* page = embed({}, std::nullopt, 380, 800);
    zt_core::CartItem shirt = batchLine(cartPageTestLine(11, "silk shirt", 1, 500), "shirt l / navy", "SSL02-LONG-BATCH-BARCODE");
    shirt.batchVariant->expiryDate = QStringLiteral("2027-06-30");
    add(shirt);
    // Twelve more lines make the list long enough to scroll down. Scrolling a later line into view
    // is the moment when a body wider than the viewport would also be shifted sideways.
    for (int i = 0; i < 12; ++i) add(cartPageTestLine(600 + i, "scanned line", 1, 10 + i));
    waitPriced();
    auto* list = page->findChild<QScrollArea*>(QStringLiteral("cartLineList"));
    ASSERT_NE(list, nullptr);
    // A maximum of 0 leaves the horizontal bar nowhere to go. The next check is the other side of
    // it: the list's body is exactly as wide as the viewport, so no line reaches past it.
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << "the lines fit the panel's width";
    EXPECT_EQ(list->widget()->width(), list->viewport()->width());
    const auto chips = page->findChildren<QLabel*>(QStringLiteral("cartTileBarcode")) +
                       page->findChildren<QLabel*>(QStringLiteral("cartTileExpiry"));
    // Of the thirteen lines just the batch line has a barcode and an expiry date, so exactly one
    // chip of each kind is expected. The loop after this would pass without checking anything if
    // no chip were found.
    ASSERT_EQ(chips.size(), 2);
    for (QLabel* chip : chips) {
        EXPECT_GE(chip->width(), chip->sizeHint().width()) << chip->text().toStdString() << " is cut";
        // The chip's right edge is moved into the coordinates of the list's body before it is
        // compared, as the chip itself sits several widgets deep and its own position is relative
        // to its parent.
        EXPECT_LE(chip->mapTo(list->widget(), QPoint(chip->width(), 0)).x(), list->viewport()->width())
            << chip->text().toStdString() << " runs past the panel";
    }
    shoot("cart_page_narrow_batch_chips.png");
}

// Counts the moves and resizes of the widgets it watches.
class GeometryWatch : public QObject {
public:
    int changes = 0;
    // The watcher does not own the widgets. Qt drops the filter by itself when a watched widget or
    // the watcher is destroyed, so neither has to be taken off by hand.
    void watch(QWidget* w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize) ++changes;
        // False passes the event on to the widget. Returning true would swallow the move or
        // resize, and watching would then change the very layout that is being watched.
        return false;
    }
};

// Forty lines in the list: a line added at the end is the one row measured
// and placed, the rows above it not moved or resized; after every other
// change (a line stepped, a remark, the first line gone, a narrower panel)
// the rows stay stacked without a gap or an overlap, each as tall as its box
// asks at the list's width, the count under the last.
TEST_F(CartPageRoad, ALineAddedToALongCartIsTheOnlyRowPlaced) {
    // The page's layout is read through the row column: its rows for the positions, its counter
    // for the number of measurements. The test first settles on a correct stack, then checks one
    // added line closely, and after that a series of changes with a wider allowance.
    CartPage* page = embed();
    auto* column = page->findChild<zt_widgets::RowColumn*>(QStringLiteral("cartLineListBody"));
    ASSERT_NE(column, nullptr);
    // The first line's name has no "wrap" in it, while the other thirty-nine have. The search
    // further down relies on that to leave out just this line.
    add(cartPageTestLine(600, "the first line", 1, 99));
    for (int i = 1; i < 40; ++i) add(cartPageTestLine(600 + i, "a line with a name long enough to wrap", 1, 100 + i));
    // Walks the rows from top to bottom and adds up the heights they ask for. An empty text means
    // that each row is where the sum says; otherwise the text names the first row out of place, so
    // a failed comparison prints what is wrong with it.
    const auto stacked = [&] {  // empty: the rows are where they ask to be
        int y = 0;
        for (QWidget* box : column->rows()) {
            // A box whose name wraps is taller in a narrow list, so its height has to be asked for
            // at the column's present width. A box that does not depend on the width is asked for
            // its plain size hint.
            const int asks = box->hasHeightForWidth() ? box->heightForWidth(column->width()) : box->sizeHint().height();
            if (box->geometry() != QRect(0, y, column->width(), asks)) {
                return QStringLiteral("row %1: at %2,%3 %4x%5, asks %6 at y %7")
                    .arg(box->findChild<CartItemHighlight*>()->objectName())
                    .arg(box->x()).arg(box->y()).arg(box->width()).arg(box->height()).arg(asks).arg(y);
            }
            y += asks;
        }
        auto* count = page->findChild<QLabel*>(QStringLiteral("cartCountText"));
        // The count label belongs right under the last row, so its top has to equal the sum of the
        // heights. A row left over or missing in the sum shows up here even if the rows themselves
        // agree.
        if (count->y() != y) return QStringLiteral("the count at %1, not %2").arg(count->y()).arg(y);
        return QString();
    };
    EXPECT_EQ(stacked(), QString());
    EXPECT_EQ(column->rows().size(), 40u);

    GeometryWatch above;
    for (QWidget* box : column->rows()) {
        above.watch(box);
        // The widgets inside each box are watched too, so a layout that runs again within an old
        // row is counted even when the row's outer box keeps its place and size.
        for (QWidget* inside : box->findChildren<QWidget*>()) above.watch(inside);
    }
    // On a loaded machine a change's layout and its price can settle over a
    // few more passes, each measuring the changed boxes once more; a list
    // that measured every row again would count forty, far past this slack.
    constexpr int kSettlingPasses = 4;
    const int measured = column->rowsMeasured();
    const int built = page->tilesBuilt();
    add(cartPageTestLine(700, "the scanned line", 1, 250));
    // The new line's box alone: measured when placed, at most once more as
    // its own layout settles at the list's width, and once more when its
    // price comes in a pass of its own, as it does on a loaded machine.
    EXPECT_LE(page->tilesBuilt() - built, 2);
    // The bound follows the number of tiles built: one tile allows 2 x 1 + 4 = 6 measurements and
    // two allow 8. Measuring the whole list for the new line would take more than forty.
    EXPECT_LE(column->rowsMeasured() - measured, 2 * (page->tilesBuilt() - built) + kSettlingPasses)
        << "rows measured for one line added";
    EXPECT_EQ(above.changes, 0) << "rows above the new one moved or resized";
    EXPECT_EQ(stacked(), QString());

    struct Change {
        const char* what;
        std::function<void()> apply;
        bool everyRowAgain;  // a new width measures every row again
    };
    // Reads the line from the cart at the moment it is called. The changes below run one after
    // another, so a pointer taken when the table is written would be out of date by the time its
    // change is applied.
    const auto line = [this](std::size_t i) { return holders->cart().itemState()->cartItems().at(i); };
    // The changes are applied in this order to the same page, and each starts from what the last
    // one left. The search has to be cleared again before the first line is removed, and the
    // narrower panel comes last because it measures the whole list anew.
    const Change changes[] = {
        {"the first line stepped up",
         [&] { holders->cart().add(IncreaseQtyEvent(line(0), 1, line(0)->unit, 0)); }, false},
        {"a long remark on a middle line",
         [&] { holders->cart().add(UpdateCartRemarks(line(20), QStringLiteral("cut thin, no onion, extra sauce on the side, packed apart from the rest"))); },
         false},
        // The second line is shown first and drops its rule, in its own box.
        {"a search leaving the first line out", [&] { page->setQuery(QStringLiteral("wrap")); }, false},
        {"the search cleared", [&] { page->setQuery(QString()); }, false},
        {"the first line removed", [&] { holders->cart().add(RemoveItemEvent(0)); }, false},
        {"a narrower panel", [&] { host->resize(760, 800); }, true},
    };
    for (const Change& c : changes) {
        const int before = column->rowsMeasured();
        const int builtBefore = page->tilesBuilt();
        c.apply();
        waitPriced();
        EXPECT_EQ(stacked(), QString()) << c.what;
        const int again = column->rowsMeasured() - before;
        if (c.everyRowAgain) {
            // A narrower column changes the width at which each row is asked for its height, so
            // here a lower bound is right: fewer measurements than rows would mean that some row
            // kept a height from the old width.
            EXPECT_GE(again, int(column->rows().size())) << c.what;
        } else {  // the rebuilt lines (twice at most) and the one box that changed in place, once
                  // for the change and once for its price when that comes in a pass of its own
            EXPECT_LE(again, 2 * (page->tilesBuilt() - builtBefore) + kSettlingPasses) << c.what;
        }
    }
}

// A scan must not build the footer and the customer field again, yet they
// show the new cart: the charge caption follows the total, the field's text
// starts empty, and a picked customer still turns the field into its card.
TEST_F(CartPageRoad, TheActionRowAndTheCustomerFieldAreKeptAcrossCartChanges) {
    add(catalogue(0));
    CartPage* page = embed({}, std::nullopt, 800, 900);
    // These are QPointers, so a row or field that is deleted and built again reads as null
    // afterwards. A plain pointer would dangle and could not tell the two cases apart.
    QPointer<zt_widgets::CartActionWidget> action =
        page->findChild<zt_widgets::CartActionWidget*>(QStringLiteral("cartActionRow"));
    QPointer<CustomerSearchField> field = page->findChild<CustomerSearchField*>(QStringLiteral("customerSearchField"));
    ASSERT_FALSE(action.isNull());
    ASSERT_FALSE(field.isNull());
    ASSERT_NE(field->searchField(), nullptr);
    auto* primary = action->findChild<zt_core::PrimaryButton*>();
    ASSERT_NE(primary, nullptr);
    // Works the expected caption out from the present total each time it is called. The same
    // helper therefore serves before and after the scan, and the check that the caption differs
    // from the first one proves that the total did change.
    auto charge = [this] {
        return QStringLiteral("Charge ") +
               holders->calculateCart().state().amountDetail.displayAmount(QStringLiteral("INR"));
    };
    EXPECT_EQ(primary->caption(), charge());
    const QString first = primary->caption();

    // A half-typed phone number is left in the field before the next line is added. The field
    // itself must survive the cart's change, but this text must not, which the check for an empty
    // text further down confirms.
    field->searchField()->lineEdit()->setText(QStringLiteral("98"));
    settle();
    add(catalogue(1, 2));
    ASSERT_FALSE(action.isNull()) << "the row was built again";
    ASSERT_FALSE(field.isNull()) << "the field was built again";
    EXPECT_EQ(page->findChild<zt_widgets::CartActionWidget*>(QStringLiteral("cartActionRow")), action.data());
    EXPECT_EQ(page->findChildren<CustomerSearchField*>().size(), 1);
    EXPECT_NE(primary->caption(), first);
    EXPECT_EQ(primary->caption(), charge());
    EXPECT_TRUE(field->searchField()->lineEdit()->text().isEmpty());
    // The action row sits directly in a box that can disable it, and the cast relies on that
    // parent. With lines in the cart the box has to be enabled, or the charge button would show
    // the right total and refuse the tap.
    EXPECT_FALSE(static_cast<zt_core::DisabledBox*>(action->parentWidget())->isDisabledState());

    zt_core::SearchCustomerResult picked;
    picked.customerId = 2;
    page->pickCustomer(picked);
    // The customer is loaded by id and arrives later, so the test waits for the selected customer
    // and then for the prices, which may change with the customer, before it looks at the page
    // again.
    ASSERT_TRUE(spinUntil([&] { return holders->selectedCustomer().state().has_value(); }, 3000));
    waitPriced();
    EXPECT_TRUE(field.isNull()) << "a picked customer shows as its card";
    // The search form and the customer's card share one object name, so the name alone does not
    // tell them apart. What does is searchField(): the card returns null for it.
    auto* card = page->findChild<CustomerSearchField*>(QStringLiteral("customerSearchField"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->searchField(), nullptr);
    EXPECT_EQ(page->findChild<zt_widgets::CartActionWidget*>(QStringLiteral("cartActionRow")), action.data());
}

// The one-tap setting is on for both halves, so a missing payment row is due to the page's
// options. The first page converts a quotation and shows its customer and lines as fixed; the
// second is a quick bill with its bottom bar but without the sale's other actions.
TEST_F(CartPageRoad, AConvertedQuotationAndTheQuickBillLeaveLessToTouch) {
    prefs()->putInt(QStringLiteral("enableOneClickOrdering"), 1);
    add(catalogue(0));
    CartPageOptions converting;
    converting.showAppBar = true;
    converting.convertQuotationId = QStringLiteral("SQ-7");
    CartPage* page = embed(converting, std::nullopt, 800, 900);
    auto* box = page->findChild<zt_core::DisabledBox*>(QStringLiteral("cartCustomerBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isDisabledState());
    ASSERT_EQ(tiles(page).size(), 1u);
    EXPECT_FALSE(tiles(page).front()->editable());
    // The first page is closed before the second is embedded, so the lookups by object name below
    // can find nothing but the quick bill's widgets.
    closeRoot();

    CartPageOptions quickBill;
    quickBill.hideActionBar = true;
    quickBill.quickBillMode = true;
    page = embed(quickBill, std::nullopt, 800, 900);
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("cartBottomBar"))->isVisible());
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("quickPaymentRow")), nullptr);
    auto* action = page->findChild<zt_widgets::CartActionWidget*>(QStringLiteral("cartActionRow"));
    ASSERT_NE(action, nullptr);
    // The quick bill keeps its clear action; the rest of the sale's options need the billing screen.
    bool clears = false;
    // Reads the kinds of the buttons and not their captions. The clear action has to turn up
    // somewhere in the list, while the other two kinds must not turn up at all, hence one flag and
    // two direct checks.
    for (const zt_widgets::CartButton& b : action->buttons()) {
        clears = clears || b.kind == zt_widgets::CartButton::Kind::deleteCart;
        EXPECT_NE(b.kind, zt_widgets::CartButton::Kind::moreOptions);
        EXPECT_NE(b.kind, zt_widgets::CartButton::Kind::primary);
    }
    EXPECT_TRUE(clears);
}

// ---- the customer ----

TEST_F(CartPageRoad, APickedCustomerIsTakenOnlyWhenTheLoaderBringsThatCustomer) {
    // Follows a customer through pick, load and removal. The page remembers which id it asked for,
    // takes the loaded customer into the selection and the cart when the ids agree, and lets the
    // card, the cart and the balances go together when the customer is removed.
    prefs()->putInt(QStringLiteral("enableNectorIntegration"), 1);
    add(catalogue(0));
    CartPage* page = embed();
    auto* balances = page->findChild<rodi::NectorBalancesSlot*>(QStringLiteral("cartNectorBalances"));
    ASSERT_NE(balances, nullptr);
    EXPECT_EQ(balances->section(), nullptr) << "no customer, no balances";
    zt_core::SearchCustomerResult picked;
    picked.customerId = 2;
    page->pickCustomer(picked);
    // Picking only starts the load. Until it ends there is no selected customer, so reading its id
    // at once would read an empty optional.
    ASSERT_TRUE(spinUntil([&] { return holders->selectedCustomer().state().has_value(); }, 3000));
    EXPECT_EQ(holders->selectedCustomer().state()->id, 2);
    settle();
    ASSERT_NE(holders->cart().itemState()->customer, std::nullopt);
    EXPECT_EQ(holders->cart().itemState()->customer->id, 2);
    EXPECT_NE(page->findChild<CustomerDetailCard*>(), nullptr);
    // The customer's loyalty balances sit under the card, for the customer's phone.
    ASSERT_NE(balances->section(), nullptr);
    EXPECT_EQ(balances->section()->mobile(), holders->selectedCustomer().state()->phone);
    shoot("cart_page_customer.png", 300);

    // Another screen's load of another customer is not taken.
    await(holders->getCustomer().getCustomer(3));
    settle();
    EXPECT_EQ(holders->selectedCustomer().state()->id, 2);
    // No id is waited for any more once customer 2 has arrived. That is why the load of customer
    // 3, made by the test itself, finds nobody expecting it and leaves the selection alone.
    EXPECT_FALSE(page->pendingCustomerId().has_value());

    // Removing the customer on the card clears it from the cart too.
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("customerCardDelete")), Qt::LeftButton);
    settle();
    EXPECT_FALSE(holders->selectedCustomer().state().has_value());
    EXPECT_FALSE(holders->cart().itemState()->customer.has_value());
    EXPECT_EQ(balances->section(), nullptr);
}

// The check runs while the customer is already shown as chosen but still pending. A good answer
// keeps the customer, a refusal or an error takes it away again, and an answer that comes after
// another customer was chosen changes nothing.
TEST_F(CartPageRoad, ACompanyCustomerIsKeptOnlyWhenItsGstNumberChecksOut) {
    prefs()->putInt(QStringLiteral("enableGSTValidation"), 1);
    add(catalogue(0));
    CartPageServices services = pageServices();
    // The page gets its services once, when it is embedded, but the test needs a different answer
    // for each case. Page and test therefore share one function through a pointer, and the test
    // replaces what the pointer holds between the cases.
    auto answer = std::make_shared<std::function<QCoro::Task<zt_core::Resource<zt_core::GstDetailsResponse>>(zt_core::GstDetailRequest)>>();
    services.gstLookup = [answer](zt_core::GstDetailRequest r) { return (*answer)(std::move(r)); };
    CartPage* page = embed({}, services);
    zt_core::SelectedCustomer company;
    company.id = 41;
    company.firstName = QStringLiteral("Demo Traders");
    company.phone = QStringLiteral("9800000041");
    // Blanks around it and lower case letters, as a person may type it. The request's body is
    // searched below for the trimmed number in capitals, so the tidying has to happen before the
    // number is sent.
    company.gstNumber = QStringLiteral(" 29abcde1234f1z5 ");

    // The simulator's record: kept, after the progress.
    auto gst = use<rodi::GstDetailsUseCase>();
    *answer = [gst](zt_core::GstDetailRequest r) { return gst->getGstDetails(QStringLiteral("3"), std::move(r)); };
    page->addCustomerToCart(company, true);
    // The pending id is set as soon as the customer is added, without waiting for the service. The
    // loops below wait for this id to go, as it marks the end of the check whatever its outcome.
    EXPECT_EQ(page->pendingGstCustomerId(), 41);
    ASSERT_TRUE(spinUntil([&] { return !page->pendingGstCustomerId(); }, 5000));
    EXPECT_EQ(holders->selectedCustomer().state()->id, 41);
    const auto looked = office->requests("POST", QStringLiteral("v1/merchant/*/vayanaGSTDetail"));
    ASSERT_EQ(looked.size(), 1u);
    EXPECT_NE(looked.front().body.indexOf("29ABCDE1234F1Z5"), -1);

    struct Case {
        const char* name;
        bool error;
        bool pickedAnother;
        bool kept;
    } cases[] = {{"status false", false, false, false}, {"an error", true, false, false}, {"another chosen since", false, true, true}};
    // In the third case the service refuses the company too, but the customer kept is the walk-in
    // who was chosen in the meantime. A refusal that cleared the selection without looking at who
    // is in it would fail there.
    for (const Case& c : cases) {
        // Clears the customer left by the check before, so that "kept" at the end of a round can
        // only refer to a customer added in this round.
        holders->selectedCustomer().clear();
        settle();
        const bool error = c.error;
        *answer = [error](zt_core::GstDetailRequest) -> QCoro::Task<zt_core::Resource<zt_core::GstDetailsResponse>> {
            // The pause keeps the answer out long enough for the walk-in to be added while the
            // company's check still runs. With an immediate answer the third case would not
            // overlap at all.
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
            if (error) co_return zt_core::Error<zt_core::GstDetailsResponse>{QStringLiteral("GST service down")};
            zt_core::GstDetailsResponse no;
            no.status = false;
            no.message = QStringLiteral("Invalid GSTIN");
            co_return zt_core::Result<zt_core::GstDetailsResponse>{no};
        };
        page->addCustomerToCart(company, true);
        if (c.pickedAnother) {
            zt_core::SelectedCustomer walkIn;
            walkIn.id = 2;
            walkIn.firstName = QStringLiteral("Ravi");
            walkIn.phone = QStringLiteral("9800000002");
            // The second argument is false here and true for the company: the walk-in has no GST
            // number and is taken without a check.
            page->addCustomerToCart(walkIn, false);
        }
        ASSERT_TRUE(spinUntil([&] { return !page->pendingGstCustomerId(); }, 3000)) << c.name;
        settle();
        EXPECT_EQ(holders->selectedCustomer().state().has_value(), c.kept) << c.name;
    }
}

// The field stands alone here, with services the test controls. First the view for an empty result
// is built for several texts, then the search on the server is run directly with one customer,
// with none, and without a store.
TEST_F(CartPageRoad, TheCustomerFieldOffersTheServerForAPhoneNumberOnly) {
    host = saleHostPage();
    // These values live behind shared pointers because the services are copied into the field. The
    // test can still change what a later call answers: going offline, another list of customers,
    // or no store.
    auto online = std::make_shared<bool>(true);
    auto serverAnswers = std::make_shared<std::vector<zt_core::SearchCustomerResult>>();
    auto stored = std::make_shared<QStringList>();
    auto storeId = std::make_shared<std::optional<QString>>(QStringLiteral("11"));
    CustomerSearchServices services = CustomerSearchServices::fromLocator();
    services.addCustomerOnline = [online] { return *online; };
    services.online = [serverAnswers](QString, QString) -> QCoro::Task<std::vector<zt_core::SearchCustomerResult>> {
        co_return *serverAnswers;
    };
    services.storeOnline = [stored](QString phone) -> QCoro::Task<void> {
        *stored << phone;
        co_return;
    };
    services.storeId = [storeId] { return *storeId; };
    std::vector<zt_core::SearchCustomerResult> picked;
    QStringList added;
    CustomerSearchField::Options o;
    o.onResultSelected = [&picked](const zt_core::SearchCustomerResult& r) { picked.push_back(r); };
    o.onAddCustomer = [&added](const zt_core::AddCustomerParam& p) { added << p.prefillText.value_or(QStringLiteral("-")); };
    auto* field = new CustomerSearchField(o, services, host);
    field->resize(600, 90);
    field->show();

    // The server is offered for ten digits and while online. Eight or eleven digits are refused,
    // blanks before, after and between the ten do not count, and the same ten digits are refused
    // when offline.
    struct Case {
        const char* text;
        bool online;
        bool offered;
    } cases[] = {{"98765432", true, false}, {"98765432101", true, false}, {" 98765 43210 ", true, true},
                 {"9876543210", false, false}};
    for (const Case& c : cases) {
        *online = c.online;
        // The function returns a widget without an owner, which the test takes into a unique_ptr
        // so that each round's view is deleted before the next one is built.
        std::unique_ptr<QWidget> empty(field->buildEmptyResult(QString::fromUtf8(c.text)));
        ASSERT_NE(empty, nullptr);
        EXPECT_NE(empty->findChild<AddCustomerTileButton*>(), nullptr) << c.text;
        EXPECT_EQ(empty->findChild<QPushButton*>(QStringLiteral("customerSearchOnline")) != nullptr, c.offered) << c.text;
        if (c.offered) {
            EXPECT_EQ(empty->findChild<QLabel*>(QStringLiteral("customerSearchOnlineSubtitle"))->text(),
                      QStringLiteral("Look up 98765 43210 on the server"));
        }
        // The add tile takes the trimmed text.
        auto* tile = empty->findChild<AddCustomerTileButton*>();
        QTest::mouseClick(tile, Qt::LeftButton);
    }
    // One click a round makes four, so the tile for adding a customer is offered for each of the
    // texts, also where the server search is not.
    EXPECT_EQ(added.size(), 4);
    // The outer blanks are gone, but the one between the digits stays: the new customer's form
    // starts with the text as typed, and not with the ten bare digits that are looked for on the
    // server.
    EXPECT_EQ(added.at(2), QStringLiteral("98765 43210"));
    // A text of blanks alone is treated as no text: there is no view, so neither the server nor a
    // new customer is offered for it.
    EXPECT_EQ(field->buildEmptyResult(QStringLiteral("   ")), nullptr);

    // One server customer is taken without the choice sheet, stored first.
    zt_core::SearchCustomerResult ravi;
    ravi.customerId = 77;
    ravi.fullName = QStringLiteral("Ravi Kumar");
    ravi.phone = QStringLiteral("9876543210");
    *serverAnswers = {ravi};
    await(field->searchOnline(QStringLiteral(" 9876543210 ")));
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked.front().customerId, 77);
    // The phone stored is the trimmed one, although the search was started with blanks around it.
    // Its place in this list shows that the customer was fetched into the store before the sale
    // goes on with it.
    EXPECT_EQ(*stored, QStringList({"9876543210"}));
    EXPECT_EQ(visibleOverlay("selectCustomerSheet"), nullptr);

    serverAnswers->clear();
    await(field->searchOnline(QStringLiteral("9876543211")));
    EXPECT_TRUE(snackBars().contains(QStringLiteral("No customer found online"))) << snackBars().join("|").toStdString();
    *storeId = std::nullopt;
    // Without a store id the search stops with its own message, which differs from the one for a
    // customer not found. The last check confirms that neither of the two failed searches passed a
    // customer on.
    await(field->searchOnline(QStringLiteral("9876543211")));
    EXPECT_TRUE(snackBars().contains(QStringLiteral("Store not available")));
    EXPECT_EQ(picked.size(), 1u);
}

// ---- one-tap payment ----

TEST_F(CartPageRoad, TheOneTapRowShowsWithItsSettingAndItsShortcuts) {
    // The texts on the chips' badges come from the shortcut manager, so it has to exist before the
    // page is made. It is built here from the defaults, which give cash, card and UPI their Ctrl +
    // Shift + 1 to 3.
    shortcuts = std::make_unique<zt_core::AppShortcutManager>(
        rodi::rodiShortcutDefaults(), zt_core::ShortcutRepository(prefs()));
    add(catalogue(0));
    prefs()->putInt(QStringLiteral("enableOneClickOrdering"), 0);
    CartPage* page = embed({}, std::nullopt, 800, 900);
    auto* row = page->findChild<QuickPaymentRow*>();
    EXPECT_EQ(row, nullptr) << "not made while its setting keeps it off";
    // Switched on while the page is open: the next cart state shows it,
    // under the cart's actions.
    prefs()->putInt(QStringLiteral("enableOneClickOrdering"), 1);
    // Changing the setting does not reach an open page by itself. The page reads it again when the
    // cart sends its next state, so a line is added after each switch, on here and off further
    // down.
    add(catalogue(1));
    row = page->findChild<QuickPaymentRow*>();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(spinUntil([&] { return row->isVisible(); }));
    auto* actions = page->findChild<QWidget*>(QStringLiteral("cartActionBox"));
    ASSERT_NE(actions, nullptr);
    // Both positions are moved into the page's coordinates first, since the row and the action box
    // have different parents. The row's top must not be above the lower edge of the actions.
    EXPECT_GE(row->mapTo(page, QPoint(0, 0)).y(), actions->mapTo(page, QPoint(0, actions->height())).y())
        << "the row stands under the actions";
    prefs()->putInt(QStringLiteral("enableOneClickOrdering"), 0);
    add(catalogue(2));
    // The row is hidden and not deleted when the setting goes off, which is why the pointer taken
    // earlier can still be asked here.
    EXPECT_FALSE(row->isVisible()) << "switched off again";
    closeRoot();
    // Back to one line, taken out from the end so that the indexes stay right, before the page is
    // opened a second time with the setting already on.
    holders->cart().add(RemoveItemEvent(2));
    holders->cart().add(RemoveItemEvent(1));
    waitPriced();

    prefs()->putInt(QStringLiteral("enableOneClickOrdering"), 1);
    page = embed({}, std::nullopt, 800, 900);
    row = page->findChild<QuickPaymentRow*>();
    ASSERT_TRUE(row->isVisible());
    struct Case {
        const char* chip;
        const char* label;
        const char* badge;
    } cases[] = {{"quickPayCash", "Cash", "Ctrl + Shift + 1"},
                 {"quickPayCard", "Card", "Ctrl + Shift + 2"},
                 {"quickPayUpi", "UPI", "Ctrl + Shift + 3"},
                 {"quickPayMore", "More", nullptr}};
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.chip);
        // The parts of a chip are found by the chip's own name with "Label" or "Shortcut" after
        // it. "More" opens no payment mode of its own and has no shortcut, so its badge must not
        // exist.
        EXPECT_EQ(row->findChild<QLabel*>(name + "Label")->text(), QString::fromLatin1(c.label));
        auto* badge = row->findChild<QLabel*>(name + "Shortcut");
        if (c.badge) {
            ASSERT_NE(badge, nullptr) << c.chip;
            EXPECT_EQ(badge->text(), QString::fromLatin1(c.badge));
        } else {
            EXPECT_EQ(badge, nullptr);
        }
    }
    EXPECT_EQ(quickPayShortcutLabel(zt_core::PaymentKeys::wallet), std::nullopt);
    shoot("cart_page_mobile.png", 150);
}

// Asks the launcher itself first, apart from the page's own rules: a mode that is not configured
// gives no result and a message, and cash gives a payment of the full total. Then the page is
// asked, with the rule for customers switched on.
TEST_F(CartPageRoad, OneTapPaymentRefusesAnUnsetModeAndAMissingCustomer) {
    add(catalogue(0));
    CartPage* page = embed();
    CartPaymentLauncher launcher;
    const auto none = await(launcher.quickPay(holders->calculateCart().state().amountDetail, page, std::nullopt,
                                              zt_core::PaymentKeys::card));
    EXPECT_FALSE(none.has_value());
    EXPECT_TRUE(snackBars().contains(QStringLiteral("card not configured"))) << snackBars().join("|").toStdString();
    const auto cash = await(launcher.quickPay(holders->calculateCart().state().amountDetail, page, std::nullopt,
                                              zt_core::PaymentKeys::cash));
    ASSERT_TRUE(cash.has_value());
    EXPECT_EQ(cash->payment.key, QStringLiteral("PAYMENT_CASH"));
    // One tap leaves no room to type an amount, so the payment has to cover exactly the total that
    // was handed in.
    EXPECT_EQ(cash->acceptModel.amount(), holders->calculateCart().state().amountDetail.total());

    prefs()->putInt(QStringLiteral("mandateCustomerInfoInOrder"), 1);
    // The page checks for the customer before it reaches the launcher. The two checks after the
    // message make sure that it stopped there and did not open the payment page behind it.
    await(page->quickPay(zt_core::PaymentKeys::cash));
    EXPECT_TRUE(snackBars().contains(
        QStringLiteral("Customer details are required for this order. Add a customer to proceed.")));
    EXPECT_EQ(page->findChild<rodi::PaymentPage*>(), nullptr);
    EXPECT_FALSE(visibleOverlay("paymentPage"));
}

// ---- sales documents ----

TEST_F(CartPageRoad, SalesDocumentsNeedLinesAndACustomerAndFollowTheirMode) {
    // Takes a sales order through its refusals to the back office, then a proforma from the "More"
    // sheet on the same page. The services given here answer in place of the forms and count their
    // calls, so the test can tell which step was reached.
    storeSessionRecords();
    CartPageServices services = pageServices();
    std::vector<rodi::cart::SalesDetailsArgs> forms;
    services.salesDetails = [&forms](QWidget*, SalesDetailsArgs args) -> QCoro::Task<std::optional<rodi::SalesTransactionDraft>> {
        // Keeps the arguments of each call: an empty list proves that no form was opened before
        // the cart and the customer were in order, and the first entry shows the kind of document
        // asked for.
        forms.push_back(args);
        rodi::SalesTransactionDraft draft;
        draft.amountDetail = args.amountDetail;
        draft.remark = QStringLiteral("deliver at noon");
        co_return draft;
    };
    int paid = 0;
    services.documentPayment = [&paid](QWidget*, zt_core::PaymentRequest request,
                                       std::vector<zt_core::ItemSummary>) -> QCoro::Task<QVariant> {
        ++paid;
        zt_payment::ZTPaymentSuccess success;
        // Pays exactly the amount that is asked for in a single cash tender, so the order goes on
        // to be created. The counter beside it shows how many times payment was asked.
        success.payments = {rodi_test::tender("PAYMENT_CASH", request.amountDetail.total())};
        co_return QVariant::fromValue(success);
    };
    int proformaForms = 0;
    services.newProforma = [&proformaForms](QWidget*, rodi::ProformaInvoiceParam param) -> QCoro::Task<std::optional<rodi::RequestNewProforma>> {
        ++proformaForms;
        rodi::RequestNewProforma form;
        form.amountDetail = param.amountDetail;
        co_return form;
    };
    services.moreOptions = [](QWidget*) -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("Proforma Invoice"); };
    CartPageOptions order;
    order.billingMode = rodi::BillingMode::salesOrder;
    // The quotation's id has to travel from the page's options into the request for the order; the
    // body posted is searched for it further down.
    order.convertQuotationId = QStringLiteral("SQ-7");
    CartPage* page = embed(order, services);

    // The refusals come in a fixed order: an empty cart is reported first, and the missing
    // customer only once there is a line. Both end before the form, as the empty list of forms
    // confirms.
    await(page->proceed());
    EXPECT_TRUE(snackBars().contains(QStringLiteral("No cart items available")));
    add(catalogue(0));
    prefs()->putInt(QStringLiteral("mandateCustomerInfoInOrder"), 0);  // a document asks whatever it says
    await(page->proceed());
    EXPECT_TRUE(snackBars().contains(QStringLiteral("Customer details are required for this order. Add a customer to proceed.")));
    EXPECT_TRUE(forms.empty());

    zt_core::SelectedCustomer ravi;
    ravi.id = 2;
    ravi.firstName = QStringLiteral("Ravi");
    ravi.phone = QStringLiteral("9800000002");
    page->addCustomerToCart(ravi, false);
    settle();
    std::vector<rodi::CreateOrderState> states;
    // The proforma below may still be answered during the tear-down: the
    // listener goes with this body, before the list it writes to.
    QObject listening;
    QObject::connect(&holders->createOrder(), &zt_core::StateNotifier::stateChanged, &listening,
                     [&] { states.push_back(holders->createOrder().state()); });
    await(page->proceed());
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms.front().type, rodi::OrderTransactionType::salesOrder);
    EXPECT_EQ(paid, 1);
    // The holder reports loading first, so the wait is for a last state of another kind. Success
    // and failure both end it, and the check after it prints the message of whichever error came.
    ASSERT_TRUE(spinUntil([&] {
        return !states.empty() && !std::holds_alternative<rodi::CreateOrderLoading>(states.back());
    }, 10000));
    const auto* created = std::get_if<rodi::SalesOrderCreated>(&states.back());
    const auto* failed = std::get_if<rodi::SalesOrderError>(&states.back());
    const auto* error = std::get_if<rodi::CreateOrderError>(&states.back());
    ASSERT_NE(created, nullptr) << (failed ? failed->message.toStdString() : error ? error->message.toStdString() : "");
    const auto posted = office->requests("POST", QStringLiteral("v1/merchant/*/salesOrder/createSalesOrder"));
    ASSERT_FALSE(posted.empty());
    EXPECT_NE(posted.back().body.indexOf("SQ-7"), -1) << posted.back().body.toStdString();

    // The proforma from "More" never asks payment; a bundle line stops it.
    const int paidBefore = paid;
    await(page->openMoreOptions());
    EXPECT_EQ(proformaForms, 1);
    EXPECT_EQ(paid, paidBefore);
    zt_core::CartItem bundled = catalogue(1);
    // A bundle without content is enough: that the line has one at all is what stops the proforma,
    // whatever is inside it. The count of forms staying at 1 shows that it stops before the form.
    bundled.bundle = zt_core::SelectedBundle{};
    add(bundled);
    await(page->startProforma(true));
    EXPECT_TRUE(snackBars().contains(QStringLiteral("Proforma invoice is not supported when cart has bundle items")));
    EXPECT_EQ(proformaForms, 1);
}

// ---- a sale from the cart ----

TEST_F(CartPageRoad, CashFromTheCartSettlesAtOnceAndTheOrderReachesTheOffice) {
    // The full road of a sale: lines and customer, the charge caption, the price sheet, one tap on
    // cash, and the order as the back office received it. The prices are read once before the tap,
    // and the posted order is compared with them to the cent.
    storeSessionRecords();
    prefs()->putInt(QStringLiteral("enableOneClickOrdering"), 1);
    add(catalogue(0, 2));
    CartPage* page = embed({}, std::nullopt, 800, 900);
    add(catalogue(1, 1));
    const CartItemPtr first = holders->cart().itemState()->cartItems().at(0);
    holders->cart().add(IncreaseQtyEvent(first, 1, first->unit, 0));
    waitPriced();
    zt_core::SearchCustomerResult picked;
    picked.customerId = 1;
    page->pickCustomer(picked);
    ASSERT_TRUE(spinUntil([&] { return holders->selectedCustomer().state().has_value(); }, 3000));
    waitPriced();
    // A copy taken before the chip is tapped. The holder's state may move on once the sale is
    // made, and the posted order has to be measured against what the customer was shown.
    const CalculateCartState priced = holders->calculateCart().state();
    // The keys are kept in the cart's order, because the prices are stored by key while the posted
    // products come as a list. The loop at the end pairs the two by position.
    std::vector<qint64> lineKeys;
    for (const CartItemPtr& line : holders->cart().itemState()->cartItems()) lineKeys.push_back(zt_core::lineItemKey(*line));
    // The action row's label is the total in the store's currency.
    auto* action = page->findChild<zt_widgets::CartActionWidget*>(QStringLiteral("cartActionRow"));
    ASSERT_NE(action, nullptr);
    const QString label = QStringLiteral("Charge ") + priced.amountDetail.displayAmount(QStringLiteral("INR"));
    bool labelled = false;
    // The caption may be drawn by a label or be a button's own text, so both kinds of widget are
    // searched and one match is enough.
    for (QLabel* l : action->findChildren<QLabel*>()) labelled = labelled || l->text() == label;
    for (QAbstractButton* b : action->findChildren<QAbstractButton*>()) labelled = labelled || b->text() == label;
    EXPECT_TRUE(labelled) << label.toStdString();
    page->toggleDetailSheet();
    EXPECT_TRUE(page->detailSheetOpen());
    // The sheet's taxable row: the base the taxes are computed on, above the tax row.
    auto* taxable = page->findChild<QWidget*>(QStringLiteral("taxableRow"));
    ASSERT_NE(taxable, nullptr);
    EXPECT_EQ(taxable->findChild<QLabel*>(QStringLiteral("priceRowLabel"))->text(), "Taxable Amount");
    const auto& shown = priced.amountDetail;
    // Discounts come off the subtotal before tax and charges are added to it. With a subtotal of
    // 100, a discount of 10 and a charge of 5, for example, the row would read 95.
    const double base = shown.subtotal() - shown.totalDiscount() + shown.totalCharge();
    QString amountText;
    // The amount is drawn in several labels, so their texts are joined in order before they are
    // compared with the formatted price.
    for (QLabel* l : taxable->findChild<QWidget*>(QStringLiteral("priceRowAmount"))->findChildren<QLabel*>()) {
        amountText += l->text();
    }
    EXPECT_EQ(amountText, zt_core::NumberFormatter::price(base, QStringLiteral("INR")));
    shoot("cart_page_price_sheet.png", 150);
    page->toggleDetailSheet();
    EXPECT_FALSE(page->detailSheetOpen());

    std::vector<rodi::CreateOrderState> states;
    QObject listening;  // goes with this body, before the list it writes to
    QObject::connect(&holders->createOrder(), &zt_core::StateNotifier::stateChanged, &listening,
                     [&] { states.push_back(holders->createOrder().state()); });
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("quickPayCash")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] {
        return !states.empty() && !std::holds_alternative<rodi::CreateOrderLoading>(states.back());
    }, 20000)) << snackBars().join("|").toStdString();
    const auto* result = std::get_if<rodi::CreateOrderResult>(&states.back());
    const auto* error = std::get_if<rodi::CreateOrderError>(&states.back());
    ASSERT_NE(result, nullptr) << (error ? error->message.toStdString() : "");
    ASSERT_EQ(office->state().orders.size(), 1u);
    const auto posted = office->requests("POST", QStringLiteral("v1/merchant/*/order"));
    ASSERT_EQ(posted.size(), 1u);
    const zt_core::Json body = zt_core::Json::parse(posted.front().body.toStdString());
    // The stored total and the payments equal the charged total to the cent.
    const qint64 charged = zt_core::toMinorUnits(priced.amountDetail.total());
    // Amounts are compared as whole minor units. Two doubles for the same price may differ in
    // their last bits, and an exact comparison of them could fail although the cents agree.
    EXPECT_EQ(zt_core::toMinorUnits(body.value("grossBill", 0.0)), charged);
    ASSERT_EQ(body["paymentList"].size(), 1u) << body["paymentList"].dump();
    EXPECT_EQ(zt_core::toMinorUnits(body["paymentList"][0].value("amount", 0.0)), charged) << body["paymentList"].dump();
    EXPECT_EQ(body["paymentList"][0].value("paymentType", std::string()), "PAYMENT_CASH");
    // Each line goes with its priced amount.
    ASSERT_EQ(body["productsList"].size(), lineKeys.size());
    // Each product's value is compared with that line's priced total, so an error that cancels out
    // between two lines is found here, where the check of the grand total would miss it.
    for (std::size_t i = 0; i < lineKeys.size(); ++i) {
        EXPECT_EQ(zt_core::toMinorUnits(body["productsList"][i].value("productValue", 0.0)),
                  zt_core::toMinorUnits(priced.lineAmountDetails.value(lineKeys[i]).total()))
            << i;
    }
    // The order carries the customer's phone.
    EXPECT_NE(posted.front().body.indexOf(holders->selectedCustomer().state()->phone.toUtf8()), -1);
}

// Opens the real billing screen under the navigator and sells through its product tiles, so the
// cart page is reached the way a cashier reaches it. It checks when the panel comes to exist and
// that its stepper changes the billing screen's own cart.
TEST_F(CartPageRoad, TheBillingScreenShowsItsCartAsThisPage) {
    showSignInRoot(1280, 800);
    rodi::rodiRouter()->go(QStringLiteral("/dashboard"));
    QCoreApplication::processEvents();
    auto* billing = rodi::BillingPage::withBlocProvider();
    navigator().pushPage(billing, QStringLiteral("/billing"));
    // The products load after the page is shown. Their list is read right below for the first
    // product's id, and before this state there is nothing to read.
    ASSERT_TRUE(spinUntil([billing] {
        return std::holds_alternative<rodi::BillingProductResult>(billing->pageState().holders().products().state());
    }, 10000));
    settle(100);
    // The page comes with the cart's first state, so a billing screen that
    // never sells never builds the order holders.
    EXPECT_EQ(billing->cartPanel(), nullptr);
    const qint64 firstId = billing->pageState().holders().products().products()->front().id;
    QTest::mouseClick(billing->findChild<rodi::ProductTile*>(QStringLiteral("productTile_%1").arg(firstId)), Qt::LeftButton);
    CartPage* panel = nullptr;
    // The assignment inside the condition keeps the pointer from the turn in which the panel
    // appeared, so it need not be asked for again.
    ASSERT_TRUE(spinUntil([&] { return (panel = billing->cartPanel()) != nullptr; }, 3000));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(billing->fineDineCartPanel(), nullptr) << "a retail sale has no fine-dine cart";
    ASSERT_TRUE(spinUntil([&] { return tiles(panel).size() == 1u; }, 3000));
    auto* stepper = tiles(panel).front()->findChild<zt_widgets::QuantityButton*>();
    ASSERT_NE(stepper, nullptr);
    // The stepper's plus is its last button.
    const auto buttons = stepper->findChildren<QAbstractButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    QTest::mouseClick(buttons.back(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] {
        // There may be no item state yet, so the pointer is tested before its lines are read. The
        // wait goes on until the click on the plus has reached the cart and made the quantity 2.
        const auto* s = billing->pageState().holders().cart().itemState();
        return s && s->cartItems().front()->qty == 2;
    }, 3000));
    settle(150);
    EXPECT_EQ(countText(panel), QStringLiteral("Item 1 & qty 2.0"));
    shoot("cart_page_large.png", 150);
}

// The page is opened by its own navigate function here and not embedded, since the thing to prove
// is that it closes by itself: the coroutine waiting on it resumes once the order is saved, and by
// then the cart has been emptied.
TEST_F(CartPageRoad, ThePushedPageClosesOnceItsSalesOrderIsSaved) {
    storeSessionRecords();
    add(catalogue(0));
    zt_core::SelectedCustomer ravi;
    ravi.id = 2;
    ravi.firstName = QStringLiteral("Ravi");
    ravi.phone = QStringLiteral("9800000002");
    // The customer is set before the page exists, so the page has to take up the one already
    // selected. No customer is picked on the page in this test.
    holders->selectedCustomer().emitState(ravi);
    CartPageServices services = pageServices();
    services.salesDetails = [](QWidget*, SalesDetailsArgs args) -> QCoro::Task<std::optional<rodi::SalesTransactionDraft>> {
        rodi::SalesTransactionDraft draft;
        draft.amountDetail = args.amountDetail;
        co_return draft;
    };
    services.documentPayment = [](QWidget*, zt_core::PaymentRequest request,
                                  std::vector<zt_core::ItemSummary>) -> QCoro::Task<QVariant> {
        zt_payment::ZTPaymentSuccess success;
        success.payments = {rodi_test::tender("PAYMENT_CASH", request.amountDetail.total())};
        co_return QVariant::fromValue(success);
    };
    host = saleHostPage(800, 900);
    bool closed = false;
    // The closure has a name of its own, because the coroutine reads its captures through it after
    // every pause. A lambda called and dropped in one expression would leave the running coroutine
    // with dangling captures.
    auto pushed = [&]() -> QCoro::Task<void> {
        co_await CartPage::navigate(host, CartPageHolders::of(*holders), rodi::BillingMode::salesOrder, std::nullopt,
                                    std::nullopt, std::nullopt, std::nullopt, services);
        closed = true;
    };
    // The call runs at once up to its first wait and then returns the task. From there on the page
    // is open, and the flag turns true only after navigate has come back.
    auto running = pushed();
    CartPage* page = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (page = qobject_cast<CartPage*>(topPage())) != nullptr; }, 3000));
    EXPECT_TRUE(page->options().showAppBar);
    EXPECT_EQ(page->findChild<QuickPaymentRow*>(), nullptr) << "a document has no one-tap row";
    page->proceed();
    ASSERT_TRUE(spinUntil([&] { return closed; }, 10000)) << snackBars().join("|").toStdString();
    EXPECT_TRUE(snackBars().contains(QStringLiteral("Sales Order created successfully"))) << snackBars().join("|").toStdString();
    // The saved order leaves no item state behind, a null and not a list without lines, so whoever
    // reads the cart after a sale must check the pointer first.
    EXPECT_EQ(holders->cart().itemState(), nullptr);
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/salesOrder/createSalesOrder")).size(), 1u);
}

// ---- the documents' own pages ----

namespace {

// Customer 2 with a phone number, put straight into the selected customer by the tests below. They
// are about the documents' pages and do not need the loading of a customer.
zt_core::SelectedCustomer cartPageTestRavi() {
    zt_core::SelectedCustomer ravi;
    ravi.id = 2;
    ravi.firstName = QStringLiteral("Ravi");
    ravi.phone = QStringLiteral("9800000002");
    return ravi;
}

zt_core::Json postedBody(backoffice_sim::BackOffice& office, const char* route) {
    const auto posted = office.requests("POST", QString::fromLatin1(route));
    // No request gives a null Json and not a parse error. With several requests the body of the
    // last one is returned, so a test that repeats an action reads the newest.
    if (posted.empty()) return zt_core::Json();
    return zt_core::Json::parse(posted.back().body.toStdString());
}

}  // namespace

// The details page is the real one here. The test writes the date and the notes on it and finds
// them in the request, where a quotation's date goes out as its expiry date and its notes as
// "notes".
TEST_F(CartPageRoad, AQuotationMadeOnItsDetailsPageReachesTheOfficeWithItsDateAndNotes) {
    storeSessionRecords();
    add(catalogue(0, 2));
    holders->selectedCustomer().emitState(cartPageTestRavi());
    CartPageOptions quote;
    quote.billingMode = rodi::BillingMode::salesQuotation;
    quote.initialNotes = QStringLiteral("from the last visit");
    CartPage* page = embed(quote, pageServices());
    // Not awaited, because the call ends only after the details page has been closed, and it is
    // this test that has to fill and save that page. Awaiting it here would wait for ever.
    page->proceed();
    rodi::SalesTransactionDetailsPage* details = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (details = scope->findChild<rodi::SalesTransactionDetailsPage*>()) != nullptr; }, 5000));
    EXPECT_EQ(details->notesField()->toPlainText(), QStringLiteral("from the last visit"));
    EXPECT_TRUE(details->dateField()->text().isEmpty());
    // The order's lines are prepared while the page is already open. Save is pressed after they
    // are ready, so that the request can carry them.
    ASSERT_TRUE(spinUntil([&] { return details->linesReady(); }, 5000)) << snackBars().join('|').toStdString();
    details->setReferenceDate(QDate(2026, 12, 24));
    details->notesField()->setPlainText(QStringLiteral("Deliver to the back gate"));
    shoot("sales_details_quotation.png", 150);
    QTest::mouseClick(details->findChild<QPushButton*>(QStringLiteral("salesDetailsSave")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] {
        return !office->requests("POST", QStringLiteral("v1/merchant/*/salesOrder/createSalesQuotation")).empty();
    }, 10000)) << snackBars().join('|').toStdString();
    const zt_core::Json body = postedBody(*office, "v1/merchant/*/salesOrder/createSalesQuotation");
    EXPECT_EQ(body.value("notes", std::string()), "Deliver to the back gate");
    EXPECT_EQ(body.value("expiryDate", std::string()), "2026-12-24");
    ASSERT_EQ(body["productsList"].size(), 1u);
    EXPECT_EQ(body["productsList"][0].value("quantity", 0.0), 2.0);
    // The request reaches the back office before its answer has come back to the holder, so seeing
    // the request is not the end. The state is read once it is no longer loading.
    ASSERT_TRUE(spinUntil([&] {
        return !std::holds_alternative<rodi::CreateOrderLoading>(holders->createOrder().state());
    }, 5000));
    const auto* failed = std::get_if<rodi::SalesQuotationError>(&holders->createOrder().state());
    EXPECT_TRUE(std::holds_alternative<rodi::SalesQuotationCreated>(holders->createOrder().state()))
        << holders->createOrder().state().index() << " " << (failed ? failed->message.toStdString() : "");
}

// The counterpart of the planned orders below: with no plan configured the details page is asked
// and no plan page appears. The same two fields as on a quotation go out under other names, the
// notes as the order's remarks and the date as its fulfilment date.
TEST_F(CartPageRoad, ASalesOrderOfAStoreWithoutPlansCarriesItsDetailsDateAndNotes) {
    storeSessionRecords();
    add(catalogue(0, 1));
    holders->selectedCustomer().emitState(cartPageTestRavi());
    CartPageServices services = pageServices();
    services.documentPayment = [](QWidget*, zt_core::PaymentRequest request,
                                  std::vector<zt_core::ItemSummary>) -> QCoro::Task<QVariant> {
        zt_payment::ZTPaymentSuccess success;
        success.payments = {rodi_test::tender("PAYMENT_CASH", request.amountDetail.total())};
        co_return QVariant::fromValue(success);
    };
    CartPageOptions order;
    order.billingMode = rodi::BillingMode::salesOrder;
    CartPage* page = embed(order, services, 420, 860);
    page->proceed();
    rodi::SalesTransactionDetailsPage* details = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        // The page has to be found and its lines have to be ready in the same turn. The assignment
        // comes first, so the second half is not reached with a null pointer.
        return (details = scope->findChild<rodi::SalesTransactionDetailsPage*>()) != nullptr && details->linesReady();
    }, 10000)) << snackBars().join('|').toStdString();
    EXPECT_EQ(scope->findChild<rodi::DeliveryPlanPage*>(), nullptr);
    details->setReferenceDate(QDate(2026, 12, 29));
    details->notesField()->setPlainText(QStringLiteral("Pack in two boxes"));
    shoot("sales_details_mobile.png", 150);
    QTest::mouseClick(details->findChild<QPushButton*>(QStringLiteral("salesDetailsSave")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] {
        return !office->requests("POST", QStringLiteral("v1/merchant/*/salesOrder/createSalesOrder")).empty();
    }, 10000)) << snackBars().join('|').toStdString();
    const zt_core::Json body = postedBody(*office, "v1/merchant/*/salesOrder/createSalesOrder");
    EXPECT_EQ(body.value("salesOrderRemarks", std::string()), "Pack in two boxes");
    EXPECT_EQ(body.value("fulfillmentDate", std::string()), "2026-12-29");
    // The key must be missing altogether, not present with an empty list, when the store does not
    // plan its deliveries.
    EXPECT_FALSE(body.contains("deliveryPlanDetails"));
}

// The store plans the deliveries of its sales orders.
void planDeliveriesOfSalesOrders() {
    zt_core::SalesOrderConfigDTO row = zt_core::SalesOrderConfigDTO::fromJson(
        zt_core::Json{{"ID", 1}, {"serviceCode", "SALES_ORDER"}, {"eventCode", "GENERATION"}, {"sourceType", "ALL"},
                      {"locationType", "STORE"}, {"locationID", 11}, {"classificationType", "ALL"}, {"priority", 0},
                      {"isActive", true}});
    // Both entries are needed in the row: the permission to make sales orders and the policy that
    // switches the delivery plan on.
    row.configJson = zt_core::Json{{"PERMISSION", {{"allowed", true}}}, {"DELIVERY_PLAN_POLICY", {{"enabled", true}}}};
    zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_data_source::SOSettingRepository>()->insertSoConfigs({row}));
    // The helper keeps the settings it has read. Without dropping them, a helper that was asked
    // before the row was inserted would go on answering without a plan.
    zt_core::CoreDependencyInjection::inject<zt_core::SalesOrderConfigHelper>()->invalidate();
}

// With deliveries planned, the plan page takes the place of the details page. The test gives it up
// once, which must cost nothing, then plans three pieces over two days and reads both deliveries
// from the request.
TEST_F(CartPageRoad, APlannedSalesOrderAsksOnlyItsDeliveryPlanAndCarriesIt) {
    storeSessionRecords();
    planDeliveriesOfSalesOrders();
    add(catalogue(0, 3));
    holders->selectedCustomer().emitState(cartPageTestRavi());
    CartPageServices services = pageServices();
    int paid = 0;
    services.documentPayment = [&paid](QWidget*, zt_core::PaymentRequest request,
                                       std::vector<zt_core::ItemSummary>) -> QCoro::Task<QVariant> {
        ++paid;
        zt_payment::ZTPaymentSuccess success;
        success.payments = {rodi_test::tender("PAYMENT_CASH", request.amountDetail.total())};
        co_return QVariant::fromValue(success);
    };
    CartPageOptions order;
    order.billingMode = rodi::BillingMode::salesOrder;
    CartPage* page = embed(order, services);

    // Dismissed: nothing is paid or made.
    page->proceed();
    rodi::DeliveryPlanPage* plan = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (plan = scope->findChild<rodi::DeliveryPlanPage*>()) != nullptr; }, 10000))
        << snackBars().join('|').toStdString();
    EXPECT_EQ(scope->findChild<rodi::SalesTransactionDetailsPage*>(), nullptr);
    ASSERT_EQ(plan->units().size(), 1u);
    zt_core::AppNavigator::pop(plan);
    // Gives the closed page time to be deleted. The search for the plan page after the second
    // proceed would otherwise find the old one and work on a page about to go.
    settle(100);
    EXPECT_EQ(paid, 0);

    page->proceed();
    ASSERT_TRUE(spinUntil([&] { return (plan = scope->findChild<rodi::DeliveryPlanPage*>()) != nullptr; }, 10000));
    // A new plan has one delivery; the button adds the second.
    QTest::mouseClick(plan->findChild<QPushButton*>(QStringLiteral("addDeliveryButton")), Qt::LeftButton);
    ASSERT_EQ(plan->dropCount(), 2);
    // Quantities are set by the unit's key. There is one line in the cart, so there is one unit,
    // and its three pieces are split below as 2 and 1: the ordered quantity is planned in full
    // before Save is clicked.
    const QString unit = plan->units()[0].key;
    rodi::DeliveryPlanCubit& cubit = plan->cubit();
    cubit.setDate(0, QDate(2026, 12, 28));
    cubit.setQuantity(0, unit, 2);
    cubit.setRemarks(0, QStringLiteral("  gate 2 "));
    cubit.setStartTime(0, QTime(10, 0));
    // The first delivery gets a time slot and remarks, the second gets neither. The pair shows
    // what is sent when they are set and what is put in their place when they are not.
    cubit.setEndTime(0, QTime(12, 30));
    cubit.setDate(1, QDate(2026, 12, 30));
    cubit.setQuantity(1, unit, 1);
    settle(50);
    shoot("delivery_plan.png", 150);
    QTest::mouseClick(plan->findChild<QPushButton*>(QStringLiteral("deliveryPlanSave")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] {
        return !office->requests("POST", QStringLiteral("v1/merchant/*/salesOrder/createSalesOrder")).empty();
    }, 10000)) << snackBars().join('|').toStdString();
    EXPECT_EQ(paid, 1);
    const zt_core::Json body = postedBody(*office, "v1/merchant/*/salesOrder/createSalesOrder");
    ASSERT_EQ(body["deliveryPlanDetails"].size(), 2u) << body.dump();
    const zt_core::Json& first = body["deliveryPlanDetails"][0];
    EXPECT_EQ(first.value("deliveryDueDate", std::string()), "2026-12-28");
    EXPECT_EQ(first.value("planRemarks", std::string()), "gate 2");
    EXPECT_EQ(first.value("plannedQuantity", 0.0), 2.0);
    // A slot joins the delivery's own date with the time chosen for it, so 28 December and 10:00
    // become one stamp. The date is not entered a second time for the slot.
    EXPECT_EQ(first["deliverySlot"].value("deliveryStartTime", std::string()), "2026-12-28 10:00:00");
    EXPECT_EQ(first["deliverySlot"].value("deliveryEndTime", std::string()), "2026-12-28 12:30:00");
    const zt_core::Json& second = body["deliveryPlanDetails"][1];
    EXPECT_FALSE(second.contains("planRemarks"));
    // Without times the slot covers the day from 00:00 to 23:00, and the remarks are left out of
    // the entry instead of being sent empty.
    EXPECT_EQ(second["deliverySlot"].value("deliveryStartTime", std::string()), "2026-12-30 00:00:00");
    EXPECT_EQ(second["deliverySlot"].value("deliveryEndTime", std::string()), "2026-12-30 23:00:00");
    EXPECT_TRUE(body["salesOrderRemarks"].is_null());
}

// Two lines and two bundles of two components, planned over two deliveries
// through the cart, its payment page and the order: every component and line
// is booked in full over the plans, a second Save in the same turn makes no
// second order, and a plan page given up leaves the cart as it was.
TEST_F(CartPageRoad, APlanOverABundleBooksWhatTheCartHolds) {
    // The hardest plan: whole pieces, a fraction and a bundle, split over two deliveries. What is
    // planned is added up again from the posted deliveries and compared with what the same request
    // orders, so the two halves of one body have to agree.
    storeSessionRecords();
    planDeliveriesOfSalesOrders();
    add(catalogue(0, 3));
    add(catalogue(1, 2));
    zt_core::CartItem bundled = catalogue(2, 2);
    zt_core::SelectedBundle bundle;
    bundle.info.bundleId = products.at(2).id;
    bundle.info.bundleName = QStringLiteral("Snack Box");
    bundle.info.bundlePrice = 150;
    zt_core::SelectedBundleGroup group;
    group.groupId = 1;
    group.groupName = QStringLiteral("Inside");
    // Three of one component and one of the other go into each box, and the cart holds two boxes.
    // The plan is made in boxes, while the order is booked in components: 6 and 2.
    group.cartItem = {catalogue(3, 3), catalogue(4, 1)};
    bundle.groups.push_back(group);
    bundled.bundle = bundle;
    add(bundled);
    ASSERT_EQ(holders->cart().itemState()->cartItems().size(), 3u);
    holders->selectedCustomer().emitState(cartPageTestRavi());
    CartPageServices services = pageServices();
    int paid = 0;
    services.documentPayment = [&paid](QWidget*, zt_core::PaymentRequest request,
                                       std::vector<zt_core::ItemSummary>) -> QCoro::Task<QVariant> {
        ++paid;
        zt_payment::ZTPaymentSuccess success;
        success.payments = {rodi_test::tender("PAYMENT_CASH", request.amountDetail.total())};
        co_return QVariant::fromValue(success);
    };
    CartPageOptions order;
    order.billingMode = rodi::BillingMode::salesOrder;
    CartPage* page = embed(order, services);

    page->proceed();
    rodi::DeliveryPlanPage* plan = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (plan = scope->findChild<rodi::DeliveryPlanPage*>()) != nullptr; }, 10000))
        << snackBars().join('|').toStdString();
    ASSERT_EQ(plan->units().size(), 3u);
    const rodi::DeliveryPlanUnit box = plan->units()[2];
    EXPECT_TRUE(box.isBundle);
    EXPECT_EQ(box.orderedQuantity, 2) << "a bundle is planned in bundles";
    ASSERT_EQ(box.children.size(), 2u);
    EXPECT_EQ(box.children[0].perUnitQuantity, 3);
    // Given up by Escape: nothing paid, the cart and its (empty) plan kept.
    QPointer<rodi::DeliveryPlanPage> closing(plan);
    // A quantity is entered before the page is given up, so that there is something to lose. The
    // check on the cart's plan below proves that Escape does not keep it.
    plan->cubit().setQuantity(0, plan->units()[0].key, 3);
    QTest::keyClick(plan, Qt::Key_Escape);
    ASSERT_TRUE(spinUntil([&] { return closing.isNull(); }, 3000));
    settle(50);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(holders->cart().itemState()->cartItems().size(), 3u);
    EXPECT_TRUE(holders->cart().itemState()->deliveryPlanDetails.empty());

    page->proceed();
    ASSERT_TRUE(spinUntil([&] { return (plan = scope->findChild<rodi::DeliveryPlanPage*>()) != nullptr; }, 10000));
    QTest::mouseClick(plan->findChild<QPushButton*>(QStringLiteral("addDeliveryButton")), Qt::LeftButton);
    rodi::DeliveryPlanCubit& cubit = plan->cubit();
    const std::vector<rodi::DeliveryPlanUnit> units = plan->units();
    // Counted from today and not written as a fixed date, so the deliveries lie in the future
    // whenever the test is run. The second one follows three days after the first.
    const QDate day = QDate::currentDate().addDays(1);
    cubit.setDate(0, day);
    cubit.setDate(1, day.addDays(3));
    // The split covers three cases: the first line goes out completely in delivery 0, the second
    // is cut into 1.5 and the remaining 0.5, and the bundle into one box and the one that remains.
    // fillRemaining works out the rest itself, so it has to be called after the first delivery's
    // share is set.
    cubit.setQuantity(0, units[0].key, 3);
    cubit.setQuantity(0, units[1].key, 1.5);
    cubit.fillRemaining(1, units[1].key);
    cubit.setQuantity(0, units[2].key, 1);
    cubit.fillRemaining(1, units[2].key);
    settle(50);
    QPushButton* save = plan->findChild<QPushButton*>(QStringLiteral("deliveryPlanSave"));
    ASSERT_TRUE(save->isEnabled());
    // Two taps in the same turn of the event loop.
    save->click();
    save->click();
    ASSERT_TRUE(spinUntil([&] {
        return !office->requests("POST", QStringLiteral("v1/merchant/*/salesOrder/createSalesOrder")).empty();
    }, 10000)) << snackBars().join('|').toStdString();
    // Time for a second order to turn up, had the second click started one. Without the pause the
    // counts below would be read right after the first request and could not notice another.
    settle(300);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/salesOrder/createSalesOrder")).size(), 1u);

    const zt_core::Json body = postedBody(*office, "v1/merchant/*/salesOrder/createSalesOrder");
    ASSERT_EQ(body["deliveryPlanDetails"].size(), 2u) << body.dump();
    // Adds the planned quantities up over both deliveries, by the line's number in the order. A
    // number met for the first time starts at 0 in the map, so one product split over two
    // deliveries comes out as its full quantity.
    std::map<double, double> planned;
    for (const zt_core::Json& entry : body["deliveryPlanDetails"]) {
        double sum = 0;
        for (const zt_core::Json& p : entry["productsList"]) {
            planned[p["orderSubID"].get<double>()] += p["plannedQuantity"].get<double>();
            sum += p["plannedQuantity"].get<double>();
        }
        // The delivery's own total has to equal the sum of its products, so it is checked for each
        // entry before the entries are added together.
        EXPECT_DOUBLE_EQ(entry["plannedQuantity"].get<double>(), sum);
    }
    // Lines 3 and 2, components 3 and 1 a box for 2 boxes.
    std::map<double, double> ordered;
    for (const zt_core::Json& line : body["productsList"]) ordered[line["orderSubID"].get<double>()] += line["quantity"].get<double>();
    ASSERT_EQ(ordered.size(), 4u) << body["productsList"].dump();
    EXPECT_EQ(planned, ordered) << body["deliveryPlanDetails"].dump();
    std::vector<double> quantities;
    for (const auto& entry : ordered) quantities.push_back(entry.second);
    std::sort(quantities.begin(), quantities.end());
    // Sorted, because the numbering of the lines is not the point. The four amounts are the 3 and
    // 2 of the plain lines, and 3 x 2 = 6 and 1 x 2 = 2 of the two boxes.
    EXPECT_EQ(quantities, (std::vector<double>{2, 2, 3, 6}));
}

// A plan saved, its payment given up, then the cart's first line removed
// and another added: the lines are numbered anew, so the kept plan goes with
// the removed line rather than hand one line's deliveries to the next.
TEST_F(CartPageRoad, AKeptPlanGoesWhenALineLeavesTheCart) {
    storeSessionRecords();
    planDeliveriesOfSalesOrders();
    add(catalogue(0, 2));
    add(catalogue(1, 2));
    holders->selectedCustomer().emitState(cartPageTestRavi());
    CartPageServices services = pageServices();
    services.documentPayment = [](QWidget*, zt_core::PaymentRequest, std::vector<zt_core::ItemSummary>)
        -> QCoro::Task<QVariant> { co_return QVariant(); };
    CartPageOptions order;
    order.billingMode = rodi::BillingMode::salesOrder;
    CartPage* page = embed(order, services);

    page->proceed();
    rodi::DeliveryPlanPage* plan = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (plan = scope->findChild<rodi::DeliveryPlanPage*>()) != nullptr; }, 10000))
        << snackBars().join('|').toStdString();
    QTest::mouseClick(plan->findChild<QPushButton*>(QStringLiteral("addDeliveryButton")), Qt::LeftButton);
    // A copy, since the page and its units are gone by the time the labels are compared with those
    // of the new plan.
    const std::vector<rodi::DeliveryPlanUnit> first = plan->units();
    ASSERT_EQ(first.size(), 2u);
    const QDate day = QDate::currentDate().addDays(1);
    plan->cubit().setDate(0, day);
    plan->cubit().setDate(1, day.addDays(2));
    // The first line goes into the first delivery and the second line into the other. If the plan
    // were kept by line number after the removal, the second product would take over the first
    // one's delivery.
    plan->cubit().fillRemaining(0, first[0].key);
    plan->cubit().fillRemaining(1, first[1].key);
    QPointer<rodi::DeliveryPlanPage> closing(plan);
    plan->findChild<QPushButton*>(QStringLiteral("deliveryPlanSave"))->click();
    ASSERT_TRUE(spinUntil([&] { return closing.isNull(); }, 3000));
    settle(100);
    ASSERT_EQ(holders->cart().itemState()->deliveryPlanDetails.size(), 2u) << "the cart keeps the plan";

    // The first product goes, a third comes after the second.
    holders->cart().add(RemoveItemEvent(0));
    waitPriced();
    EXPECT_TRUE(holders->cart().itemState()->deliveryPlanDetails.empty());
    add(catalogue(2, 2));
    ASSERT_EQ(holders->cart().itemState()->cartItems().size(), 2u);
    page->proceed();
    ASSERT_TRUE(spinUntil([&] {
        plan = scope->findChild<rodi::DeliveryPlanPage*>();
        // The search can find the page that was closed as long as it exists, so the wait asks for
        // a page while the old one is known to be deleted.
        return plan && !closing && plan != closing.data();
    }, 10000));
    const std::vector<rodi::DeliveryPlanUnit> now = plan->units();
    ASSERT_EQ(now.size(), 2u);
    // The former second product now stands first, so the number that used to mean the first
    // product means this one. That is the mix-up which dropping the plan prevents.
    ASSERT_EQ(now[0].label, first[1].label);
    const rodi::DeliveryPlanState& restored = plan->cubit().state();
    // One delivery without quantities is what a new plan starts with. As nothing is planned yet,
    // Save is disabled as well.
    ASSERT_EQ(restored.deliveries.size(), 1u) << "a new plan";
    EXPECT_TRUE(restored.deliveries[0].quantities.empty());
    EXPECT_FALSE(plan->findChild<QPushButton*>(QStringLiteral("deliveryPlanSave"))->isEnabled());
}

// The proforma's own page is used, reached through "More". It is first refused for its missing
// store and short note, then checked for stock at all locations, and finally saved, and the number
// shown on the form has to be the number posted.
TEST_F(CartPageRoad, AProformaFromMoreIsFilledOnItsPageAndReachesTheOffice) {
    storeSessionRecords();
    prefs()->putInt(QStringLiteral("enableRecordPaymentPI"), 1);
    add(catalogue(0, 2));
    holders->selectedCustomer().emitState(cartPageTestRavi());
    CartPageServices services = pageServices();
    int paid = 0;
    services.documentPayment = [&paid](QWidget*, zt_core::PaymentRequest, std::vector<zt_core::ItemSummary>)
        -> QCoro::Task<QVariant> {
        ++paid;
        co_return QVariant();
    };
    services.moreOptions = [](QWidget*) -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("Proforma Invoice"); };
    CartPage* page = embed({}, services);
    page->openMoreOptions();
    rodi::NewProformaInvoicePage* form = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (form = scope->findChild<rodi::NewProformaInvoicePage*>()) != nullptr; }, 5000));
    // The page opens before its number, lines and stores are loaded. The picker is made after the
    // store list has come, so both conditions are waited for before anything on the form is read.
    ASSERT_TRUE(spinUntil([&] { return !form->loading() && form->storePicker() != nullptr; }, 5000))
        << snackBars().join('|').toStdString();
    EXPECT_TRUE(form->recordPayment());
    EXPECT_TRUE(form->proformaId().startsWith(QStringLiteral("PI3"))) << form->proformaId().toStdString();
    EXPECT_EQ(form->storePicker()->itemText(0), QStringLiteral("All Locations"));
    // The entry for all locations is followed by at least one store; a picker with the first entry
    // alone would mean that no store was read.
    EXPECT_GE(form->storePicker()->count(), 2);

    // No store, a one-letter note: refused with each field's message.
    form->noteField()->setText(QStringLiteral("a"));
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("proformaSave")), Qt::LeftButton);
    EXPECT_EQ(form->fieldError(QStringLiteral("store")), QStringLiteral("A fulfilment store is required for this order."));
    EXPECT_EQ(form->fieldError(QStringLiteral("note")), QStringLiteral("Note must be at least 2 characters long"));
    // Both fields are marked by the one click, and nothing may have been posted by it. Without
    // this check a form that shows its errors and sends the request anyway would pass.
    EXPECT_TRUE(office->requests("POST", QStringLiteral("v1/merchant/*/PI")).empty());

    // Every location: the stock of the lines is checked there.
    form->selectStore(-1);
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<rodi::InventoryInvoiceStatusAvailable>(form->stock().state()); }, 5000));
    const zt_core::Json check = postedBody(*office, "v1/merchant/*/checkStockInventoryForInvoice");
    // The form uses -1 for all locations, but the stock request carries the word "ALL" in place of
    // a store's number.
    EXPECT_EQ(check.value("storeID", std::string()), "ALL");
    EXPECT_EQ(check["productsList"].size(), 1u);
    form->noteField()->setText(QStringLiteral("Ring before delivery"));
    form->setExpiryDate(QDate(2026, 12, 31));
    shoot("new_proforma.png", 150);
    // Read before the click, because a successful save closes the page and its form must not be
    // asked afterwards.
    const QString proformaId = form->proformaId();
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("proformaSave")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return !office->requests("POST", QStringLiteral("v1/merchant/*/PI")).empty(); }, 10000))
        << snackBars().join('|').toStdString();
    const zt_core::Json body = postedBody(*office, "v1/merchant/*/PI");
    EXPECT_EQ(body.value("PIRemarks", std::string()), "Ring before delivery");
    EXPECT_EQ(body.value("expirationDate", std::string()), "2026-12-31");
    EXPECT_EQ(QString::fromStdString(body.value("proformaInvoiceID", std::string())), proformaId);
    EXPECT_EQ(body["productsList"].size(), 1u);
    EXPECT_FALSE(body.contains("PIPayment"));
    // From "More" a proforma never asks payment.
    EXPECT_EQ(paid, 0);
}

// With recorded payments switched off the form needs no store, hides the card for it and asks for
// no stock. The lines are held back by the test, to show that Save does not answer before they are
// there.
TEST_F(CartPageRoad, AProformaFormWithoutRecordedPaymentsAsksNoStoreAndWaitsForItsLines) {
    storeSessionRecords();
    prefs()->putInt(QStringLiteral("enableRecordPaymentPI"), 0);
    host = saleHostPage(420, 860);
    rodi::ProformaInvoiceParam param;
    param.cartItems = {catalogue(0, 1)};
    // Lines that are never built keep Save asking to wait.
    rodi::NewProformaSources slow = rodi::NewProformaSources::fromLocator();
    bool release = false;
    slow.orderLines = [&release](std::vector<zt_core::CartItem>, zt_core::LineAmounts,
                                 zt_core::BundleChildAmounts) -> QCoro::Task<std::vector<zt_core::NewOrderItem>> {
        while (!release) co_await QCoro::sleepFor(std::chrono::milliseconds(10));
        co_return std::vector<zt_core::NewOrderItem>(1);
    };
    // Two layers with two meanings: the outer one is empty while the page is still open, and the
    // inner one is empty when the page was closed without a form. The checks below open them in
    // that order.
    std::optional<std::optional<rodi::RequestNewProforma>> answer;
    auto run = [&]() -> QCoro::Task<void> { answer = co_await rodi::NewProformaInvoicePage::navigate(host, param, slow); };
    auto running = run();
    rodi::NewProformaInvoicePage* form = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (form = scope->findChild<rodi::NewProformaInvoicePage*>()) != nullptr; }, 5000));
    // The lines are still held back at this point. The click has to be answered with the request
    // to wait, and the page must stay open, which the empty outer answer shows.
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("proformaSave")), Qt::LeftButton);
    EXPECT_TRUE(snackBars().contains(QStringLiteral("Please wait...")));
    EXPECT_FALSE(answer.has_value());
    // The coroutine looks at this flag every 10 ms, so the lines arrive shortly after it is set,
    // and the form stops loading some turns later.
    release = true;
    ASSERT_TRUE(spinUntil([&] { return !form->loading(); }, 5000));
    EXPECT_FALSE(form->findChild<QWidget*>(QStringLiteral("fulfilmentStoreCard"))->isVisible());
    EXPECT_EQ(form->storePicker(), nullptr);
    shoot("new_proforma_mobile.png", 150);
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("proformaSave")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }, 5000));
    ASSERT_TRUE(answer->has_value());
    // A form saved without touching a field is dated today, has no expiry date and an empty note:
    // these are its defaults, and none of them keeps it from being saved.
    EXPECT_EQ((*answer)->invoiceDate, QDate::currentDate());
    EXPECT_FALSE((*answer)->expiryDate.has_value());
    EXPECT_TRUE((*answer)->note.isEmpty());
    EXPECT_EQ((*answer)->orderItems.size(), 1u);
    EXPECT_TRUE(office->requests("POST", QStringLiteral("v1/merchant/*/checkStockInventoryForInvoice")).empty());
}

// Runs the form twice with sources of the test's own. The first run chooses a store that is short
// and then all locations; the second starts with a store list that fails and is loaded again by
// the retry button.
TEST_F(CartPageRoad, ShortStockHoldsTheProformaBackAndAFailedStoreListAsksNoStore) {
    storeSessionRecords();
    prefs()->putInt(QStringLiteral("enableRecordPaymentPI"), 1);
    host = saleHostPage(1280, 800);
    rodi::ProformaInvoiceParam param;
    param.cartItems = {catalogue(0, 1)};
    rodi::NewProformaSources sources = rodi::NewProformaSources::fromLocator();
    sources.orderLines = [](std::vector<zt_core::CartItem>, zt_core::LineAmounts,
                            zt_core::BundleChildAmounts) -> QCoro::Task<std::vector<zt_core::NewOrderItem>> {
        co_return std::vector<zt_core::NewOrderItem>(1);
    };
    sources.stores = []() -> QCoro::Task<zt_core::Resource<std::vector<zt_core::StoreInfo>>> {
        co_return zt_core::Result<std::vector<zt_core::StoreInfo>>{{{11, QStringLiteral("Demo Store")}}};
    };
    // Store 11 is short of the lines; every location has them.
    sources.stock = [](qint64 store, zt_core::Json) -> QCoro::Task<zt_core::Resource<zt_core::InventoryStatus>> {
        zt_core::InventoryStatus s;
        // Store 11 gets false and any other id true, including the -1 that means all locations.
        // Changing the choice on the form is therefore enough to change the answer.
        s.status = store != 11;
        co_return zt_core::Result<zt_core::InventoryStatus>{s};
    };
    std::optional<std::optional<rodi::RequestNewProforma>> answer;
    // The sources are taken by value, so the running coroutine keeps a copy of its own. The test
    // changes the list function afterwards for the second run without reaching into the first.
    auto run = [&](rodi::NewProformaSources given) -> QCoro::Task<void> {
        answer = co_await rodi::NewProformaInvoicePage::navigate(host, param, given);
    };
    auto running = run(sources);
    rodi::NewProformaInvoicePage* form = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        form = scope->findChild<rodi::NewProformaInvoicePage*>();
        return form && !form->loading() && form->storePicker();
    }, 5000));
    form->selectStore(11);
    ASSERT_TRUE(spinUntil([&] {
        return std::holds_alternative<rodi::InventoryInvoiceStatusNotAvailable>(form->stock().state());
    }, 3000));
    EXPECT_TRUE(snackBars().contains(QStringLiteral("Inventory Not Available")));
    EXPECT_TRUE(form->saveBlocked());
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("proformaSave")), Qt::LeftButton);
    settle(50);
    // The blocked Save must do nothing at all: the page stays open and no answer comes. The short
    // pause before this gives a wrongly accepted click the time to show itself.
    EXPECT_FALSE(answer.has_value());
    shoot("new_proforma_short_stock.png", 150);
    form->selectStore(-1);
    ASSERT_TRUE(spinUntil([&] { return !form->saveBlocked(); }, 3000));
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("proformaSave")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }, 3000));
    EXPECT_TRUE(answer->has_value());

    // A store list that fails shows its message and a retry; the store
    // stays required, so Save does not go without one.
    answer.reset();
    // The list function reads this flag each time it is called, so turning it off just before the
    // retry makes the same function succeed on its second call.
    bool storesFail = true;
    sources.stores = [&storesFail]() -> QCoro::Task<zt_core::Resource<std::vector<zt_core::StoreInfo>>> {
        if (storesFail) co_return zt_core::Error<std::vector<zt_core::StoreInfo>>{QStringLiteral("Stores could not be read")};
        co_return zt_core::Result<std::vector<zt_core::StoreInfo>>{{{11, QStringLiteral("Demo Store")}}};
    };
    auto again = run(sources);
    ASSERT_TRUE(spinUntil([&] {
        form = scope->findChild<rodi::NewProformaInvoicePage*>();
        return form && !form->loading() && form->findChild<QLabel*>(QStringLiteral("storeListError"));
    }, 5000));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("storeListError"))->text(), QStringLiteral("Stores could not be read"));
    EXPECT_EQ(form->storePicker(), nullptr);
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("proformaSave")), Qt::LeftButton);
    settle(50);
    EXPECT_FALSE(answer.has_value());
    // A failed list leaves the store as required as before. If the missing picker were taken to
    // mean that no store is asked for, the form would go through here without one.
    EXPECT_EQ(form->fieldError(QStringLiteral("store")), QStringLiteral("A fulfilment store is required for this order."));
    shoot("new_proforma_store_list_failed.png", 150);
    storesFail = false;
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("storeListRetry")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return form->storePicker() != nullptr; }, 3000));
    form->selectStore(-1);
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<rodi::InventoryInvoiceStatusAvailable>(form->stock().state()); }, 3000));
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("proformaSave")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }, 3000));
    EXPECT_TRUE(answer->has_value());
}

// Joins the billing screen's real "More" sheet to the function the cart page waits on. The text of
// the tapped entry has to come back from it, since the cart page decides by that text what to
// open.
TEST_F(CartPageRoad, TheBillingScreensMoreSheetGivesTheCartPageItsProforma) {
    prefs()->putInt(QStringLiteral("enableProformaInvoice"), 1);
    showSignInRoot(1280, 800);
    rodi::rodiRouter()->go(QStringLiteral("/dashboard"));
    QCoreApplication::processEvents();
    auto* billing = rodi::BillingPage::withBlocProvider();
    navigator().pushPage(billing, QStringLiteral("/billing"));
    ASSERT_TRUE(spinUntil([billing] {
        return std::holds_alternative<rodi::BillingProductResult>(billing->pageState().holders().products().state());
    }, 10000));
    const qint64 firstId = billing->pageState().holders().products().products()->front().id;
    QTest::mouseClick(billing->findChild<rodi::ProductTile*>(QStringLiteral("productTile_%1").arg(firstId)), Qt::LeftButton);
    CartPage* panel = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (panel = billing->cartPanel()) != nullptr; }, 3000));
    // The outer layer tells whether the sheet has been closed yet, and the inner one which entry
    // was taken, if any. The wait below is for the outer one.
    std::optional<std::optional<QString>> chosen;
    auto opener = rodi::cartPageMoreOpener(&billing->pageState());
    auto run = [&]() -> QCoro::Task<void> { chosen = co_await opener(panel); };
    auto running = run();
    QWidget* sheet = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (sheet = visibleOverlay("billingMoreOptionsSheet")) != nullptr; }, 3000));
    zt_widgets::MenuOptionTile* proforma = nullptr;
    for (auto* tile : sheet->findChildren<zt_widgets::MenuOptionTile*>()) {
        // The entry is found by the text of a label inside it, not by its place in the sheet, so
        // other entries before or after it do not disturb the test.
        for (QLabel* label : tile->findChildren<QLabel*>()) {
            if (label->text() == QStringLiteral("Proforma Invoice")) proforma = tile;
        }
    }
    ASSERT_NE(proforma, nullptr);
    QTest::mouseClick(proforma, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return chosen.has_value(); }, 3000));
    EXPECT_EQ(*chosen, std::optional<QString>(QStringLiteral("Proforma Invoice")));
}

// ---- a terminal card from the cart ----

TEST_F(CartPageRoad, ACardPaidOnTheTerminalLeavesItsPendingOrderLinkedBeforeTheOrderIsPosted) {
    // Pins the order of events for a card on the terminal: the sale is stored and linked to its
    // pending payment while the customer is still at the terminal, the order is posted after the
    // approval, and then the pending row goes. A break in between thus leaves a row that names its
    // order.
    storeSessionRecords();
    prefs()->putBool(QStringLiteral("enable_payment_recovery"), true);
    rodi_test::storeTerminalCard();
    // The terminal approves at its first status check.
    office->state().terminalScripts.push_back({QStringLiteral("approved"), 0});
    // The terminal's timers move only when the test advances them. The time of waiting can
    // therefore be looked at for as long as the checks need, with no status check running in
    // between.
    rodi_test::SteppedTerminalTimers stepped;

    add(catalogue(0, 2));
    CartPageServices services = pageServices();
    services.paymentServices = rodi_test::terminalPaymentServices;
    CartPage* page = embed({}, services, 1280, 800);
    page->openPayment();
    ASSERT_NE(rodi_test::startTerminalCard(scope), nullptr) << snackBars().join('|').toStdString();

    // Waiting for the card: the sale is parked in the file and the recovery
    // row names it; nothing has reached the back office yet.
    const QString orderId = holders->cart().orderId.value_or(QString());
    // The order has its id before the payment is finished. The parked order, the recovery row and
    // the final request are all compared with this one id.
    ASSERT_FALSE(orderId.isEmpty());
    const auto parked = await(use<zt_database::OrderDao>()->getActiveOrderByOrderId(orderId));
    ASSERT_TRUE(parked.has_value()) << orderId.toStdString();
    const auto rows = await(use<zt_database::PendingPaymentDao>()->getAllPendingPayments());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().orderId, std::optional<QString>(orderId));
    EXPECT_TRUE(office->requests("POST", QStringLiteral("v1/merchant/*/order")).empty());
    shoot("cart_page_terminal_waiting.png", 150);

    // The approved card: the sale is posted under the parked order's id.
    std::vector<rodi::CreateOrderState> states;
    QObject listening;  // goes with this body, before the list it writes to
    QObject::connect(&holders->createOrder(), &zt_core::StateNotifier::stateChanged, &listening,
                     [&] { states.push_back(holders->createOrder().state()); });
    // Three seconds of the terminal's time pass at once, which brings on the status check that
    // returns the approval.
    stepped.timers->advance(3000);
    ASSERT_TRUE(spinUntil([&] {
        return !states.empty() && !std::holds_alternative<rodi::CreateOrderLoading>(states.back());
    }, 20000)) << snackBars().join('|').toStdString();
    const auto* error = std::get_if<rodi::CreateOrderError>(&states.back());
    // The message is read through a pointer that is null when all is well. The macro evaluates
    // what is streamed into it only if the check has failed, and then the pointer is not null.
    ASSERT_EQ(error, nullptr) << error->message.toStdString();
    const auto posted = office->requests("POST", QStringLiteral("v1/merchant/*/order"));
    ASSERT_EQ(posted.size(), 1u);
    const zt_core::Json body = zt_core::Json::parse(posted.front().body.toStdString());
    EXPECT_EQ(QString::fromStdString(body.value("orderID", std::string())), orderId);
    ASSERT_EQ(body["paymentList"].size(), 1u);
    EXPECT_EQ(body["paymentList"][0].value("paymentType", std::string()), "PAYMENT_CARD");
    // The row is removed after the order has been accepted, and perhaps some turns later, so the
    // file is read again until it is empty.
    EXPECT_TRUE(spinUntil([&] { return await(use<zt_database::PendingPaymentDao>()->getAllPendingPayments()).empty(); }, 3000));
}

// A line's price that comes in a pass of its own (the first scan on a fresh
// page prices late, and so does a loaded machine) changes nothing the tile
// of a line without a discount shows: the tile built for the unpriced line
// stays, and only its line's later change builds it again.
TEST_F(CartPageRoad, ALinePricedInAPassOfItsOwnKeepsTheTileItWasShownWith) {
    // Takes pricing away from the cart's own signal and does it by hand, so that the moment
    // between a line's appearance and its price lasts as long as the test wants. In that gap the
    // tile is recorded, and after the price it has to be the same one.
    add(catalogue(0));
    CartPage* page = embed();
    // The cart's states are no longer priced as they come: the test prices.
    QObject::disconnect(&holders->cart(), &zt_core::StateNotifier::stateChanged, &holders->cart(), nullptr);
    const auto priceNow = [&] {
        zt_testing::await(priceCartState(&holders->calculateCart(), holders->cart().state(), std::nullopt));
        settle(30);
    };
    // Prices the line that was there at the opening, so the one line without a price in what
    // follows is the one about to be added.
    priceNow();
    holders->cart().add(AddItemEvent(lineOf(catalogue(1)), 1));
    ASSERT_TRUE(spinUntil([&] { return tiles(page).size() == 2; }));
    const CartItemPtr added = holders->cart().itemState()->cartItems().at(1);
    ASSERT_FALSE(holders->calculateCart().state().lineAmountDetails.contains(zt_core::lineItemKey(*added)))
        << "shown before its price";
    const int built = page->tilesBuilt();
    const std::vector<CartTile*> shown = tiles(page);
    const std::vector<QPointer<CartTile>> before(shown.begin(), shown.end());

    priceNow();
    ASSERT_TRUE(holders->calculateCart().state().lineAmountDetails.contains(zt_core::lineItemKey(*added)));
    // The rule holds for a line without a discount, as a discount would add a row to the tile.
    // This makes sure that the catalogue's line is such a line before the tile count is judged.
    ASSERT_EQ(holders->calculateCart().state().lineAmountDetails.value(zt_core::lineItemKey(*added)).totalDiscount(), 0);
    EXPECT_EQ(page->tilesBuilt(), built) << "a tile built again for its price alone";
    const std::vector<CartTile*> after = tiles(page);
    ASSERT_EQ(after.size(), 2u);
    for (const QPointer<CartTile>& tile : before) {
        // The pointer must still be alive and its tile must still be among those shown. The tiles
        // are looked up and not compared by index, since their order in the list of children is
        // not what is tested.
        EXPECT_TRUE(tile && std::find(after.begin(), after.end(), tile.data()) != after.end());
    }

    // What the tile shows still builds it again.
    holders->cart().add(IncreaseQtyEvent(added, 1, added->unit, 1));
    priceNow();
    EXPECT_GE(page->tilesBuilt() - built, 1);
    EXPECT_DOUBLE_EQ(holders->cart().itemState()->cartItems().at(1)->qty, 2);
}

// The panel made for a sale's first line has no empty cart picture; the
// cart emptied shows it, whole.
TEST_F(CartPageRoad, TheEmptyCartPictureIsMadeWhenTheCartIsFirstEmpty) {
    // The picture is made late and then kept: absent while the cart has had lines from the start,
    // made at the first empty state, hidden when a line comes, and shown again as the same widget.
    add(catalogue(0));
    CartPage* page = embed();
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("cartEmptyView")), nullptr);
    EXPECT_EQ(tiles(page).size(), 1u);

    holders->cart().add(ClearCartEvent{});
    waitPriced();
    auto* empty = page->findChild<QWidget*>(QStringLiteral("cartEmptyView"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    QLabel* text = nullptr;
    for (QLabel* label : empty->findChildren<QLabel*>()) {
        if (label->text() == QStringLiteral("Cart is empty")) text = label;
    }
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isVisible());
    EXPECT_GE(text->width(), text->sizeHint().width()) << "the text is whole";
    EXPECT_TRUE(tiles(page).empty());

    // A line again leaves the picture for the list, and one more empty cart
    // shows the same picture, not a second one.
    add(catalogue(1));
    EXPECT_FALSE(empty->isVisible());
    EXPECT_EQ(tiles(page).size(), 1u);
    holders->cart().add(ClearCartEvent{});
    waitPriced();
    EXPECT_TRUE(empty->isVisible());
    // A hidden picture would be found as well, since the search does not ask for visibility. One
    // match after two empty carts therefore means that no second picture was made.
    EXPECT_EQ(page->findChildren<QWidget*>(QStringLiteral("cartEmptyView")).size(), 1);
}

// The tile keeps itself when only the priced view changes, but not when the
// priced view changes what it shows: an order discount raised, cut or taken
// off changes no field of the line, only the line's discount row.
TEST_F(CartPageRoad, AnOrderDiscountChangedAloneReachesTheLinesDiscountRow) {
    // Changes the order's discount while the line itself stays the same, and after each change
    // compares the tile's discount row with the priced amounts. The last step keeps the amount and
    // changes just the name, which the tile must notice too.
    add(catalogue(0, 2));
    CartPage* page = embed();
    // An empty text means that there is no discount row. A wrong number of tiles or a row without
    // its amount gives a text of its own, so such a failure cannot pass for a line without a
    // discount.
    const auto discountShown = [&]() -> QString {
        const std::vector<CartTile*> shown = tiles(page);
        if (shown.size() != 1) return QStringLiteral("tiles: %1").arg(shown.size());
        auto* row = shown.front()->findChild<QWidget*>(QStringLiteral("cartTileDiscountRow"));
        if (!row) return QString();
        auto* amount = row->findChild<zt_widgets::PriceTextWrapper*>();
        return amount ? amount->priceText()->text() : QStringLiteral("no amount");
    };
    const auto expected = [&] {
        const CartItemPtr line = holders->cart().itemState()->cartItems().front();
        const double discount =
            holders->calculateCart().state().lineAmountDetails.value(zt_core::lineItemKey(*line)).totalDiscount();
        // The expected text is made by the same kind of price widget the row uses, so the check is
        // about the amount and does not repeat the rules for writing a price.
        return discount == 0 ? QString() : zt_widgets::PriceTextWrapper(discount).priceText()->text();
    };
    // The names the discount row's info lists for the line.
    const auto namesShown = [&]() -> QString {
        const std::vector<CartTile*> shown = tiles(page);
        auto* info = shown.size() == 1 ? shown.front()->findChild<QWidget*>(QStringLiteral("cartTileDiscountInfo")) : nullptr;
        return info ? info->toolTip() : QString();
    };
    ASSERT_EQ(discountShown(), QString()) << "no discount yet";
    const struct {
        const char* what;
        double percent;  // 0: no discount
        // The name has a default, so the rows that are about the percentage need not give one; the
        // last row alone sets another.
        const char* name = "Manager";
    } rows[] = {{"ten per cent", 10},
                {"twenty per cent", 20},
                {"taken off", 0},
                {"five per cent", 5},
                // The same amount under another name: the row's names change.
                {"five per cent, renamed", 5, "Owner"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        cart::ApplyDiscountEvent2 event;
        // With 0 per cent the event goes out with an empty list, and that is how the discount is
        // taken off again.
        if (row.percent > 0) {
            auto order = std::make_shared<zt_core::OrderDiscount>();
            order->id = QStringLiteral("-7");
            order->name = QString::fromLatin1(row.name);
            order->value = {zt_core::DiscountValueType::percentage, row.percent, std::nullopt, false};
            event.discounts = {order};
        }
        holders->cart().add(event);
        // Two things are waited for: that the prices belong to the cart's present state, and that
        // there is a discount exactly when the step has one. Between 10 and 20 per cent the second
        // holds all along, so it is the first that keeps the old amount from being read.
        ASSERT_TRUE(spinUntil([&] {
            return holders->calculateCart().isCurrent() &&
                   (holders->calculateCart().state().amountDetail.totalDiscount() > 0) == (row.percent > 0);
        }));
        waitPriced();
        EXPECT_EQ(discountShown(), expected());
        EXPECT_EQ(discountShown().isEmpty(), row.percent == 0);
        // The names are read from the tool tip, which begins with the discount's name. In the last
        // step the amount is still that of 5 per cent, so the name is the one thing that can show
        // that the tile was built again.
        if (row.percent > 0) EXPECT_TRUE(namesShown().startsWith(QString::fromLatin1(row.name) + QStringLiteral(" : ")))
            << namesShown().toStdString();
    }
}

// The emptied cart's picture at the till's smallest sizes: its text whole,
// the picture saved to be looked at.
TEST_F(CartPageRoad, TheEmptiedCartPictureIsWholeAtTheSmallestSizes) {
    // The picture is made once, at 800 by 600, and the window is then resized around it. The
    // second size therefore also tests that the existing picture follows its window.
    add(catalogue(0));
    CartPage* page = embed({}, std::nullopt, 800, 600);
    holders->cart().add(ClearCartEvent{});
    waitPriced();
    auto* empty = page->findChild<QWidget*>(QStringLiteral("cartEmptyView"));
    ASSERT_NE(empty, nullptr);
    const struct {
        int width, height;
        const char* shot;
    } sizes[] = {{800, 600, "cart_emptied_800.png"}, {1280, 720, "cart_emptied_1280x720.png"}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.shot);
        host->window()->resize(size.width, size.height);
        // A resize may take effect some turns later. Measuring the text before the window has its
        // new width would check the old layout a second time.
        ASSERT_TRUE(spinUntil([&] { return empty->isVisible() && host->window()->width() == size.width; }));
        settle(80);
        QLabel* text = nullptr;
        for (QLabel* label : empty->findChildren<QLabel*>()) {
            if (label->text() == QStringLiteral("Cart is empty")) text = label;
        }
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->isVisible());
        EXPECT_GE(text->width(), text->sizeHint().width()) << "the text is whole";
        EXPECT_GE(text->height(), text->sizeHint().height()) << "the text is whole";
        EXPECT_TRUE(empty->rect().contains(text->geometry())) << "inside the picture";
        EXPECT_TRUE(tiles(page).empty());
        shoot(size.shot);
    }
}

// A line removed while its flash runs, then the same product added again and
// stepped up: each time the shown line is one box in the list, its tile inside
// its flash, and what was dropped on the way is gone (ASan sees any use of it).
TEST_F(CartPageRoad, ALineRemovedMidFlashAndAddedAgainIsOneShownBoxWithItsTileInItsFlash) {
    // A removed line's flash may still be running when the same product comes back under the same
    // key. The helper below is called after each step, to make sure that the list shows one box
    // for the line and that its parts hang together.
    CartPage* page = embed();
    auto* column = page->findChild<zt_widgets::RowColumn*>(QStringLiteral("cartLineListBody"));
    ASSERT_NE(column, nullptr);
    add(catalogue(0));
    add(catalogue(1));
    const auto shownFlash = [&](const char* when) -> CartItemHighlight* {
        const qint64 key = zt_core::lineItemKey(*holders->cart().itemState()->cartItems().back());
        CartItemHighlight* flash = nullptr;
        int shown = 0;
        // Looks through all flashes with the key, since a dropped one may exist for a while before
        // it is deleted. The visible ones are counted, and more than one would mean that the line
        // stands in the list twice.
        for (auto* candidate : page->findChildren<CartItemHighlight*>(QStringLiteral("cart-flash-%1").arg(key))) {
            if (candidate->isVisibleTo(page)) {
                flash = candidate;
                ++shown;
            }
        }
        EXPECT_EQ(shown, 1) << when;
        if (!flash) return nullptr;
        EXPECT_NE(flash->tile(), nullptr) << when;
        if (flash->tile()) EXPECT_EQ(flash->tile()->parentWidget(), flash) << when;
        // The flash sits in the line's box and the box in the column, so the column is its
        // grandparent. A flash left hanging under the box of a removed line, outside the list,
        // fails here.
        EXPECT_EQ(flash->parentWidget() ? flash->parentWidget()->parentWidget() : nullptr, column) << when;
        return flash;
    };
    CartItemHighlight* first = shownFlash("added");
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->strength(), 0.01) << "the added line flashes";

    holders->cart().add(RemoveItemEvent(1));
    waitPriced();
    // Short against the second the last check allows for the flash to end, so the removal and the
    // line's return follow closely on the first flash.
    settle(50);
    holders->cart().add(AddItemEvent(lineOf(catalogue(1)), 1));
    waitPriced();
    CartItemHighlight* again = shownFlash("added again");
    ASSERT_NE(again, nullptr);
    EXPECT_GT(again->strength(), 0.01);

    const CartItemPtr last = holders->cart().itemState()->cartItems().back();
    holders->cart().add(IncreaseQtyEvent(last, 1, last->unit, 0));
    waitPriced();
    shownFlash("stepped up mid-flash");
    // Long enough for the flash to run out. The line must then still be shown in its box with its
    // tile, so the end of the flash takes nothing away but the colour.
    settle(1000);
    ASSERT_NE(shownFlash("after the flash"), nullptr);
}
