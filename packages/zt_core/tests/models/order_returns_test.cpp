/*
 * Checks how a sold line is split when its units come back in several returns, and how returned
 * lines become refund rows. Amounts are held as whole hundredths, and each return gets the
 * difference of two cumulative shares, so the rounded parts add up to the line exactly. A
 * SalesOrderItem is turned into a ReturnableLine, whose reverse() gives the amounts for a number
 * of units; the caller then raises consumedQuantity itself. The last test covers buildRefundItems,
 * which works on grouped order lines instead.
 */
#include <gtest/gtest.h>

#include "zt_core/models/order/stored/proportional_allocator.h"
#include "zt_core/models/order/stored/refund_item.h"
#include "zt_core/models/order/stored/returnable_line.h"

using namespace zt_core;

namespace {

SalesOrderItem tenRupeeLineOfThree() {
    // The taxes, discounts and charges come as comma-separated columns that are matched by
    // position: tax 4 is "cgst" at 9% with 0.85. The spaces after commas, the percent signs and
    // the amounts given as text are there to exercise the parsing.
    return SalesOrderItem::fromJson(Json{{"quantityOrdered", 3},
                                         {"itemSales", 10.00},
                                         {"discountTotalValue", "1.00"},
                                         {"totalChargeValue", 0.5},
                                         {"taxIDs", "4, 5"},
                                         {"taxNames", "cgst,igst"},
                                         {"taxPercentages", "9%, 9%"},
                                         {"taxValues", "0.85,0.85"},
                                         {"discountIDs", "D1"},
                                         {"discountNames", "Festive"},
                                         {"discountType", "AMOUNT"},
                                         {"discountPrices", "1.00"},
                                         {"discountValues", "1"},
                                         {"additionalChargeIDs", "8"},
                                         {"additionalChargeNames", "Packing"},
                                         {"additionalChargePrices", "0.50"},
                                         {"additionalChargeValues", "5%"}});
}

}  // namespace

TEST(ProportionalAllocation, CumulativeSharesAddUpToTheWhole) {
    struct Case {
        double total, upTo;
        qint64 amount, expected;
    };
    // Each row asks what the first upTo units of total get of amount: 1000 * 2/3 = 666.67 gives
    // 667. Asking for 5 of 3 units is capped at the whole, and a total or upTo of 0 gives 0.
    for (const Case& c : std::vector<Case>{{3, 1, 1000, 333},
                                           {3, 2, 1000, 667},
                                           {3, 3, 1000, 1000},
                                           {3, 5, 1000, 1000},
                                           {0, 1, 1000, 0},
                                           {3, 0, 1000, 0},
                                           {2, 1, 1, 1},     // a half goes away from zero
                                           {2, 1, -1, -1}}) {
        EXPECT_EQ(ProportionalAllocator::cumulative(c.total, c.upTo, c.amount), c.expected)
            << c.total << " " << c.upTo << " " << c.amount;
    }
    // The second unit gets 667 - 333 = 334. Rounding each unit alone would give 333 three times
    // and lose 1 of the 1000.
    EXPECT_EQ(ProportionalAllocator::step(3, 1, 1, 1000), 334);
    EXPECT_EQ(toMinor(10.0), 1000);
    // 12.5 is rounded up to 13. 0.125 has an exact binary form, so this tests the rounding rule
    // and not a representation error.
    EXPECT_EQ(toMinor(0.125), 13);
    EXPECT_EQ(toMinor(-2.5), -250);
}

TEST(Returns, ThreeUnitsReturnedOneAtATimeRefundTheWholeLine) {
    ReturnableLine line = toFulfilmentReturnableLine(tenRupeeLineOfThree());
    ASSERT_EQ(line.quantity, 3);
    ASSERT_EQ(line.taxes.size(), 2u);
    EXPECT_FALSE(line.taxes[0].isIGST);
    EXPECT_TRUE(line.taxes[1].isIGST);  // the name is matched in any case
    EXPECT_EQ(line.taxes[0].percentage, 9);
    ASSERT_EQ(line.charges.size(), 1u);
    // The percent sign in "5%" decides the type; the sign itself is then dropped from the value.
    EXPECT_EQ(line.charges[0].chargeType, "PERCENTAGE");
    EXPECT_EQ(line.charges[0].value, 5);

    std::vector<qint64> itemSales;
    qint64 tax = 0, discount = 0, charge = 0, productValue = 0;
    for (int unit = 0; unit < 3; ++unit) {
        // reverse() computes the next unit's amounts from the units already consumed, but does not
        // mark that unit as returned.
        const ReversedLineAmount back = line.reverse(1);
        itemSales.push_back(back.itemSalesMinor());
        for (const ReturnableTax& t : back.taxes()) tax += t.amountMinor;
        discount += back.discountMinor();
        charge += back.charges().at(0).amountMinor;
        productValue += back.productValueMinor();
        // For the first unit this is 333 - 33 + 17 = 317. It must hold for every single return,
        // not just for the sum.
        EXPECT_EQ(back.taxableValueMinor(), back.itemSalesMinor() - back.discountMinor() + back.charges()[0].amountMinor);
        // Moves the start for the next pass. Without it each pass would be given the first unit's
        // share again, and the sales would add up to 999.
        line.consumedQuantity += 1;
    }
    EXPECT_EQ(itemSales, (std::vector<qint64>{333, 334, 333}));
    // Two taxes of 85 each, split as 28, 29 and 28, are fully refunded after three returns.
    EXPECT_EQ(tax, 170);
    EXPECT_EQ(discount, 100);
    EXPECT_EQ(charge, 50);
    EXPECT_EQ(productValue, 1000 - 100 + 50 + 170);
    EXPECT_EQ(line.returnableQuantity(), 0);
    // Nothing is left to return, so a further request gives zero amounts instead of negative ones
    // or an error.
    EXPECT_EQ(line.reverse(1).productValueMinor(), 0);
}

TEST(Returns, AReturnIsCappedAtWhatIsLeft) {
    ReturnableLine line = toFulfilmentReturnableLine(tenRupeeLineOfThree());
    // Only 3 units are left, so asking for 7 gives the same as asking for 3. Below, a negative
    // quantity counts as 0.
    EXPECT_EQ(line.reverse(7), line.reverse(3));
    EXPECT_DOUBLE_EQ(line.reverse(7).itemSales(), 10.0);
    EXPECT_EQ(line.reverse(-2), line.reverse(0));
    EXPECT_EQ(line.reverse(-2).itemSalesMinor(), 0);

    SalesOrderItem planned = tenRupeeLineOfThree();
    planned.quantityOrdered = 5;
    planned.fulfilledQuantity = 2;
    // Of 5 planned units, 2 are fulfilled, which leaves 3. The second argument limits this
    // further: 2 gives 2, a negative number gives 0, and none leaves the 3.
    const ReturnableLine plan = toDeliveryPlanReturnableLine(planned, 2.0);
    EXPECT_EQ(plan.returnableQuantity(), 2);
    EXPECT_EQ(toDeliveryPlanReturnableLine(planned, -1.0).returnableQuantity(), 0);
    EXPECT_EQ(toDeliveryPlanReturnableLine(planned, std::nullopt).returnableQuantity(), 3);
    // Units 3 and 4 of 5: the share of the first four less that of the first two.
    EXPECT_EQ(plan.reverse(9).itemSalesMinor(), 800 - 400);

    ReturnableLine fulfilled = toFulfilmentReturnableLine(planned);
    // For a fulfilment the fulfilled 2 count, not the ordered 5. In the first test, where no
    // fulfilled quantity was given, the ordered 3 were used.
    EXPECT_EQ(fulfilled.quantity, 2);
}

TEST(Returns, DiscountTotalsWithoutEntriesAreSharedToo) {
    SalesOrderItem line = tenRupeeLineOfThree();
    // None of these columns gives a usable entry: the discount id is 0 or blank, the charge id is
    // not a number, and the tax values are 0 or unreadable. The line totals for discount and
    // charge are still set.
    line.discountIDs = QStringLiteral("0, ");
    line.additionalChargeIDs = QStringLiteral("x");
    line.taxValues = QStringLiteral("0,abc");
    const ReturnableLine r = toFulfilmentReturnableLine(line);
    EXPECT_TRUE(r.discounts.empty());
    EXPECT_TRUE(r.charges.empty());
    EXPECT_TRUE(r.taxes.empty());
    const ReversedLineAmount back = r.reverse(2);
    // The share comes from the total instead: 100 * 2/3 = 66.67 gives 67. The charge total of 50
    // gives 33 in the same way.
    EXPECT_EQ(back.discountMinor(), 67);
    EXPECT_EQ(back.taxableValueMinor(), 667 - 67 + 33);
    // Without taxes nothing is added on top of the taxable value.
    EXPECT_EQ(back.productValueMinor(), back.taxableValueMinor());

    SalesOrderItem bundled = tenRupeeLineOfThree();
    bundled.bundleID = 12;
    bundled.bundleSubID = 2;
    EXPECT_EQ(toFulfilmentReturnableLine(bundled).bundle->key(), "12:2");
    // A bundle id of 0 means that the line belongs to no bundle.
    bundled.bundleID = 0;
    EXPECT_FALSE(toFulfilmentReturnableLine(bundled).bundle.has_value());

    // An item with no data must not lead to a division by its zero quantity; the result equals an
    // empty amount.
    const ReturnableLine none = toFulfilmentReturnableLine(SalesOrderItem{});
    EXPECT_EQ(none.reverse(1), ReversedLineAmount());
}

TEST(Returns, WrittenFormsUseTheMajorUnit) {
    // Returning the whole line gives back the original figures, so the texts below can be checked
    // against the fixture: 85 hundredths are written as 0.85. The account fields stay 0 and empty
    // because the fixture sets none.
    const ReversedLineAmount back = toFulfilmentReturnableLine(tenRupeeLineOfThree()).reverse(3);
    EXPECT_EQ(back.taxes()[0].toJson().dump(),
              R"({"taxID":4,"accountID":0,"accountName":"","taxValue":0.85,"taxPercentage":9.0,"nameOnBill":"cgst",)"
              R"("taxName":"cgst","isIGST":false})");
    EXPECT_EQ(back.discounts()[0].toJson().dump(),
              R"({"discountID":"D1","discountName":"Festive","accountID":0,"accountName":"","discountPrice":1.0,)"
              R"("discountType":"AMOUNT","discountValue":1.0})");
    EXPECT_EQ(back.charges()[0].toJson().dump(),
              R"({"additionalChargeID":8,"additionalChargeName":"Packing","accountID":0,"accountName":"",)"
              R"("additionalChargePrice":0.5,"additionalChargeValue":5.0,"appliedOnLevel":"PRODUCT","chargeType":"PERCENTAGE"})");
}

namespace {

OrderDetailItem returnedLine(const char* subId, double qty, double price) {
    OrderDetailItem item;
    item.orderSubID = QString::fromLatin1(subId);
    item.productName = QStringLiteral("Item ") + item.orderSubID;
    item.quantityOrdered = qty;
    item.productActualPrice = price;
    // Half the actual price, so that the price checks can tell which of the two was used.
    item.productBasePrice = price / 2;
    return item;
}

}  // namespace

TEST(Returns, RefundRowsOfSingleLinesAndBundles) {
    // The second line has quantity 0 and must not get a row.
    GroupedOrderDetailItem singles{.items = {returnedLine("1", 2, 50), returnedLine("2", 0, 10)}};
    OrderDetailItem child = returnedLine("3", 1, 30);
    OrderDetailItem returned = returnedLine("4", -1, 40);
    // A sub-bundle id marks this negative line as part of the bundle, so it is kept. The stray one
    // below lacks it and is left out.
    returned.bundleSubId = 2;
    OrderDetailItem stray = returnedLine("5", -1, 40);  // negative outside any bundle
    GroupedOrderDetailItem bundle{.bundleId = 77, .bundleName = std::nullopt, .bundlePrice = 0.0, .items = {child, returned, stray}};
    // This bundle has a price of its own, so the 99 must win over the child's 30. The bundle
    // before it has price 0 and is priced from its children.
    GroupedOrderDetailItem priced{.bundleId = 78, .bundleName = QStringLiteral("Combo"), .bundlePrice = 99.0,
                                  .bundleQuantity = 2, .items = {child}};
    GroupedOrderDetailItem empty{.bundleId = 79, .items = {returnedLine("6", 0, 5)}};

    const std::vector<RefundItem> rows = buildRefundItems({singles, bundle, priced, empty});
    // Four groups give three rows: one for the single line, one for each of the two bundles with
    // usable children, and none for the bundle whose child has quantity 0.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[0].isBundle);
    EXPECT_EQ(rows[0].name, "Item 1");
    EXPECT_EQ(rows[0].price, 50);
    EXPECT_EQ(rows[0].quantity, 2);
    ASSERT_TRUE(rows[0].item.has_value());
    // Building the rows again from the same line must give the same id, so a row can be found
    // again after a rebuild.
    EXPECT_EQ(rows[0].id, buildRefundItems({singles})[0].id);

    EXPECT_TRUE(rows[1].isBundle);
    EXPECT_EQ(rows[1].id, 77);
    // Stands in for the missing bundle name.
    EXPECT_EQ(rows[1].name, "Bundle");
    EXPECT_EQ(rows[1].quantity, 1);
    ASSERT_EQ(rows[1].items.size(), 2u);
    EXPECT_EQ(rows[1].price, 30 * 1 + 20 * -1);  // a returned line counts at its base price

    EXPECT_EQ(rows[2].name, "Combo");
    EXPECT_EQ(rows[2].price, 99);
    EXPECT_EQ(rows[2].quantity, 2);
}
