/*
 * Builds a SplitBillPageData from cart lines, applies selections, moves and bill changes, and
 * compares the bills as short text. Each operation returns a new page value and leaves the one it
 * was called on as it was, so a result has to be kept and earlier values can be used again. The
 * last test covers the step after the page, where buildSplitItems turns a bill's lines into the
 * items of a split request.
 */
#include <gtest/gtest.h>

#include "rodi/domain/billing/split_bill/split_bill_page_data.h"
#include "rodi/domain/billing/split_bill/split_bill_request.h"

using namespace rodi;

namespace {

// The KOT number defaults to 1 because buildSplitItems gives no list for a line that has a
// quantity but no KOT number.
zt_core::CartItem splitDish(qint64 product, double qty, double price = 100, std::optional<qint64> kot = 1,
                            std::optional<qint64> sub = std::nullopt) {
    zt_core::CartItem line;
    line.productId = product;
    line.name = QStringLiteral("dish %1").arg(product);
    line.qty = qty;
    line.price = price;
    line.kotId = kot;
    line.kotSubId = sub;
    return line;
}

zt_core::MeasurementUnit splitKilogram() {
    zt_core::MeasurementUnit unit;
    unit.displayText = QStringLiteral("Kilogram");
    unit.conversionFactor = 1;
    return unit;
}

// Writes each line as id:quantity. The id is the line's position in the list given to start, not
// its product, and lines that dropped to 0 are still printed, although visibleItems hides them.
QString splitBillsText(const SplitBillPageData& d) {
    QStringList out;
    for (int index : d.billIndexes()) {
        QStringList lines;
        // The indexes come from billIndexes, so billLines has an entry for each and can be
        // dereferenced without a check.
        for (const auto& l : *d.billLines(index)) lines << QStringLiteral("%1:%2").arg(l.id).arg(l.qty);
        out << QStringLiteral("Bill %1 [%2]").arg(index + 1).arg(lines.join(' '));
    }
    return out.join(QStringLiteral(" | "));
}

}  // namespace

TEST(SplitBillPageDataTest, StartsWithEveryLineOfQuantityOnBillOneAndAnEmptyBillTwo) {
    const auto d = SplitBillPageData::start({splitDish(1, 2), splitDish(2, 0), splitDish(3, 1.5)});
    // The dish with quantity 0 is left out, but ids are not closed up: the third dish keeps id 2.
    EXPECT_EQ(splitBillsText(d), "Bill 1 [0:2 2:1.5] | Bill 2 []");
    EXPECT_FALSE(d.hasSplitItems()) << "save disabled";
    EXPECT_EQ(d.billItemCount(0), 3.5) << "the quantity, not the number of lines";
    EXPECT_EQ(d.selectedBillIndex, 0);
    EXPECT_FALSE(d.allVisibleSelected());
    EXPECT_EQ(d.showBill(1).visibleItems().size(), 0u);
    EXPECT_FALSE(d.showBill(1).allVisibleSelected()) << "no visible line";
}

TEST(SplitBillPageDataTest, MovesWholeSelectedLinesAndMergesThemBack) {
    const auto start = SplitBillPageData::start({splitDish(1, 2), splitDish(2, 1)});
    const auto all = start.toggleVisibleItems(true);
    EXPECT_TRUE(all.allVisibleSelected());
    EXPECT_TRUE(all.toggleVisibleItems(false).selectedItemIds.empty());
    const auto moved = all.moveSelectedItems(1);
    // A move leaves the line in the old bill at quantity 0 instead of removing it. Moving it back
    // later raises that same entry, so no second line appears.
    EXPECT_EQ(splitBillsText(moved), "Bill 1 [0:0 1:0] | Bill 2 [0:2 1:1]");
    EXPECT_EQ(moved.selectedBillIndex, 1);
    EXPECT_TRUE(moved.selectedItemIds.empty());
    EXPECT_TRUE(moved.showBill(0).visibleItems().empty()) << "Bill 1 shows no items";
    EXPECT_EQ(moved.billItems(1)[0].item.qty, 2) << "the item carries the bill's quantity";

    const auto back = moved.toggleItemSelection(moved.visibleItems()[0], true).moveSelectedItems(0);
    EXPECT_EQ(splitBillsText(back), "Bill 1 [0:2 1:0] | Bill 2 [0:0 1:1]") << "one line, at full quantity";
    // A move to a bill that does not exist yet creates it.
    const auto third = back.toggleVisibleItems(true).moveSelectedItems(2);
    EXPECT_EQ(splitBillsText(third), "Bill 1 [0:0 1:0] | Bill 2 [0:0 1:1] | Bill 3 [0:2]");
}

TEST(SplitBillPageDataTest, AddsAndDeletesBillsKeepingTheirNumbers) {
    auto d = SplitBillPageData::start({splitDish(1, 2)}).addBill();
    EXPECT_EQ(d.billIndexes(), (std::vector<int>{0, 1, 2}));
    d = d.showBill(1);
    const auto deleted = d.deleteSelectedSplitBill();
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->selectedBillIndex, 0);
    // A new bill gets the index after the highest one in use. The gap left by index 1 is not
    // filled, so bills already on screen keep their numbers.
    EXPECT_EQ(deleted->addBill().billIndexes(), (std::vector<int>{0, 2, 3})) << "Bill 1, Bill 3, Bill 4";
    // A bill holding lines is not deleted; Bill 1 never is.
    const auto holding = SplitBillPageData::start({splitDish(1, 2)}).toggleVisibleItems(true).moveSelectedItems(1);
    // Two kinds of refusal: a split bill with lines gives no result, while on Bill 1 the call
    // returns a page with the bills unchanged.
    EXPECT_FALSE(holding.deleteSelectedSplitBill());
    EXPECT_EQ(splitBillsText(*holding.showBill(0).deleteSelectedSplitBill()), splitBillsText(holding));
}

TEST(SplitBillPageDataTest, EmptyBillMessagesAndCounts) {
    // Bill indexes count from 0 and the text from 1, so index 2 reads "Bill 3". The second
    // argument is the number of bills to print.
    EXPECT_EQ(splitBillEmptyBillsMessage({2}, 2), "Bill 3 has no items. Print 2 bills?");
    EXPECT_EQ(splitBillEmptyBillsMessage({2, 3}, 2), "Bills 3, 4 have no items. Print 2 bills?");
    EXPECT_EQ(splitBillCombinedText(1), "COMBINED \u2022 1 BILL");
    EXPECT_EQ(splitBillCombinedText(3), "COMBINED \u2022 3 BILLS");
    EXPECT_EQ(splitBillSelectionText(1), "1 selected");
    EXPECT_EQ(splitBillSelectionText(0), "Tap items to select");
    auto d = SplitBillPageData::start({splitDish(1, 2), splitDish(2, 1)}).addBill().addBill();
    d = d.toggleItemSelection(d.visibleItems()[1], true).moveSelectedItems(1);
    EXPECT_EQ(d.nonEmptyBillIndexes(), (std::vector<int>{0, 1}));
    EXPECT_EQ(d.emptyBillIndexes(), (std::vector<int>{2, 3}));
    // The amount covers the bills together, wherever the lines were moved: 2 × 100 + 1 × 100.
    EXPECT_EQ(d.combinedAmount(), 300);
}

TEST(SplitBillPageDataTest, LineTextsOfWeighedAndPieceLines) {
    auto weighed = splitDish(1, 0.25, 400);
    weighed.soldInValue = QStringLiteral("Kilogram");
    weighed.unit = splitKilogram();
    weighed.baseUnit = splitKilogram();
    const SplitBillLine kg{0, weighed, 0.25};
    EXPECT_TRUE(kg.isWeightedItem());
    EXPECT_EQ(QStringLiteral("Qty ") + kg.formatQtyWithUnit(kg.qty), "Qty 0.25 Kg");
    EXPECT_TRUE(kg.formatPriceWithUnit("INR").endsWith("/Kg")) << kg.formatPriceWithUnit("INR").toStdString();
    // The total uses the quantity on this bill: 0.25 × 400.
    EXPECT_EQ(kg.lineTotal(), 100);
    const SplitBillLine piece{1, splitDish(2, 3), 3};
    EXPECT_FALSE(piece.isWeightedItem());
    EXPECT_EQ(piece.formatQtyWithUnit(3), "3");
    EXPECT_FALSE(piece.formatPriceWithUnit("INR").contains('/'));
}

TEST(SplitBillItemsTest, ItemsAreKeyedBySubIdAndNeedAKotNumber) {
    auto bundle = splitDish(9, 1, 100, 2);
    zt_core::SelectedBundle b;
    zt_core::SelectedBundleGroup group;
    group.cartItem = {splitDish(91, 1, 0, 2, 3), splitDish(92, 1, 0, 2, std::nullopt), splitDish(93, 1, 0, 2, 4)};
    b.groups.push_back(group);
    bundle.bundle = b;
    // Each entry is line id, cart line and the quantity on this bill; that last quantity decides
    // what is sent.
    const std::vector<SplitBillLine> lines{{0, splitDish(1, 1, 100, 1, 1), 1},
                                           {1, splitDish(1, 2, 100, 1, 2), 2},
                                           {2, splitDish(1, 1, 100, 1, 2), 1},
                                           {3, splitDish(2, 1), 0},
                                           {4, splitDish(3, 1, 100, 1, std::nullopt), 1},
                                           {5, bundle, 1}};
    const auto items = buildSplitItems(lines);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 4u);
    EXPECT_EQ((*items)[0].kotSubId, 1);
    EXPECT_EQ((*items)[0].qty, 1) << "sub-ids 1 and 2 stay apart";
    EXPECT_EQ((*items)[1].kotSubId, 2);
    EXPECT_EQ((*items)[1].qty, 3) << "the same source line is summed";
    EXPECT_EQ((*items)[2].productId, 3);
    EXPECT_EQ((*items)[2].kotSubId, 1) << "a line without sub-id";
    // The second child has no sub-id and is left out of the list.
    EXPECT_EQ((*items)[3].bundleKotSubIds, QStringLiteral("3,4"));
    EXPECT_FALSE(buildSplitItems({{0, splitDish(1, 1, 100, std::nullopt), 1}})) << "no KOT number";
    // Quantity is looked at before the KOT number, so a line with nothing on this bill cannot make
    // the request fail.
    EXPECT_TRUE(buildSplitItems({{0, splitDish(1, 0, 100, std::nullopt), 0}})) << "quantity 0 is skipped";
}
