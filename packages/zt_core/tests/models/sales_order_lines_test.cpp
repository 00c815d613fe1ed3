/*
 * Follows sales order lines from JSON through the steps built on them: reading, grouping into
 * bundles, turning into cart lines, rebuilding discounts, and summing taxes, charges and discounts
 * into a document breakup. Many line fields are comma lists that run in parallel, so an id, its
 * name and its value belong together by position. The later steps depend on that pairing, on
 * blanks and zero ids being filtered at the right moment, and on results keeping the order of
 * first appearance.
 */
#include <gtest/gtest.h>

#include "zt_core/models/order/stored/comma_lists.h"
#include "zt_core/models/sales_order/sales_order_item.h"

using namespace zt_core;

namespace {

SalesOrderItem salesOrderLine(const char* json) { return SalesOrderItem::fromJson(Json::parse(json)); }

// Renders each amount as name=value, so one list comparison checks names, values and order
// together. The number is written in short form: 3 gives "Pack=3" and 12.5 gives "Fest=12.5".
QStringList salesOrderNames(const std::vector<AppliedAmount>& amounts) {
    QStringList out;
    for (const AppliedAmount& a : amounts) out << a.name + QLatin1Char('=') + QString::number(a.value);
    return out;
}

}  // namespace

TEST(SalesOrderLineReaders, ValueReadersOfTheLine) {
    const SalesOrderItem line = salesOrderLine(R"({"productID": 7.9, "quantityOrdered": 2.5, "itemSales": "12.5",
        "productValue": "n/a", "discountIDs": [3, 4], "additionalChargeIDs": 9, "taxIDs": 5,
        "displayBundleItemsOnInvoice": 1.5, "bundleSubID": null, "quantityCancelled": 1})");
    // A fraction in an integer field is cut off, not rounded: 7.9 gives 7.
    EXPECT_EQ(line.productID, 7);
    EXPECT_DOUBLE_EQ(line.quantityOrdered, 2.5);
    EXPECT_DOUBLE_EQ(line.itemSales, 12.5);
    // Money fields are lenient: the text "12.5" above is read as a number, and a text that is no
    // number, such as "n/a", becomes 0 instead of failing.
    EXPECT_DOUBLE_EQ(line.productValue, 0);
    EXPECT_EQ(line.discountIDs, "3,4");  // a list is joined without blanks
    EXPECT_EQ(line.additionalChargeIDs, "9");
    EXPECT_EQ(line.taxIDs, "5");
    // The flag holds when the whole part of the number is exactly 1: 1.5 counts as 1, while 2 and
    // 0.9, checked below, do not.
    EXPECT_TRUE(line.displayBundleItemsOnInvoice);
    EXPECT_EQ(line.bundleSubID, 0);
    EXPECT_FALSE(line.soldIn.has_value());
    EXPECT_FALSE(SalesOrderItem::fromJson(Json{{"displayBundleItemsOnInvoice", 2}}).displayBundleItemsOnInvoice);
    EXPECT_FALSE(SalesOrderItem::fromJson(Json{{"displayBundleItemsOnInvoice", 0.9}}).displayBundleItemsOnInvoice);

    // Integers, quantities and the invoice flag are strict: a text fails the read.
    for (const char* bad : {R"({"productID": "7"})", R"({"quantityOrdered": "1"})", R"({"bundleID": true})",
                            R"({"displayBundleItemsOnInvoice": "1"})", R"({"displayBundleItemsOnInvoice": true})",
                            R"({"quantityExchanged": "2"})", R"({"orderSubID": [1]})"}) {
        EXPECT_THROW(salesOrderLine(bad), JsonReadError) << bad;
    }
    // Ids are trimmed, and repeats, empty entries and the id 0 are dropped, so five entries shrink
    // to two in their first order.
    EXPECT_EQ(CommaLists::idList(QStringLiteral("3, 3,0,,7")), (QStringList{"3", "7"}));
    EXPECT_TRUE(CommaLists::idList(QString()).isEmpty());
}

TEST(SalesOrderLineGroups, BundleInstancesStayApart) {
    const std::vector<SalesOrderItem> lines{
        salesOrderLine(R"({"productName": "A", "productValue": 5})"),
        salesOrderLine(R"({"productName": "B", "bundleID": 3, "bundleSubID": 1, "bundleName": "Kit", "bundlePrice": 40,
                           "bundleAppliedQuantity": 2})"),
        salesOrderLine(R"({"productName": "C", "bundleID": 3, "bundleSubID": 2, "productValue": 7})"),
        salesOrderLine(R"({"productName": "D", "bundleID": 3, "bundleSubID": 1, "bundleName": "Other"})"),
        salesOrderLine(R"({"productName": "E", "bundleID": 0, "bundleSubID": 4})")};
    // The group key is the pair of bundleID and bundleSubID. B and D share 3 and 1 and join even
    // though C sits between them; C has the same bundle but instance 2. Groups come out in the
    // order of their first line: A, B with D, C, E.
    const std::vector<SalesOrderItemGroup> groups = SalesOrderItemGroup::group(lines);
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0].single().productName, "A");
    EXPECT_EQ(groups[0].bundleID, 0);
    EXPECT_EQ(groups[0].bundleQuantity, 1);
    ASSERT_EQ(groups[1].lines.size(), 2u);
    EXPECT_EQ(groups[1].lines[1].productName, "D");
    // D names the bundle "Other", but the name from the first line of the group is kept.
    EXPECT_EQ(groups[1].bundleName, QStringLiteral("Kit"));
    // With a bundle price the total is price times applied quantity, 40 * 2 = 80. The values of
    // the lines inside are not added.
    EXPECT_DOUBLE_EQ(groups[1].totalValue(), 80);
    EXPECT_EQ(groups[2].single().productName, "C");
    EXPECT_EQ(groups[2].bundleQuantity, 1);  // applied quantity 0
    EXPECT_DOUBLE_EQ(groups[2].totalValue(), 7);  // no bundle price: the lines' values
    EXPECT_EQ(groups[3].bundleID, 0);  // a sub id without a bundle is a plain line
    EXPECT_DOUBLE_EQ(groups[0].totalValue(), 5);
}

TEST(SalesOrderLineCart, TheCartLineOfADocumentLine) {
    const SalesOrderItem line = salesOrderLine(R"({"productID": 11, "productName": "Tea", "quantityOrdered": 3,
        "productActualPrice": 118, "productBasePrice": 100, "taxIDs": "3, 3,0,,7", "additionalChargeIDs": [5, 0, 5],
        "displayUnitID": "4", "displayUnitName": "Box", "batchVariantID": 2, "MRP": 130, "itemSales": 300})");
    const CartItem item = line.toCartItem();
    EXPECT_EQ(item.productId, 11);
    EXPECT_EQ(item.name, "Tea");
    EXPECT_EQ(item.qty, 3);
    EXPECT_EQ(item.price, 118);
    EXPECT_EQ(item.actualPrice, 118.0);
    // The actual price 118 differs from the base price 100, so the price is taken to hold the tax.
    // Equal prices, as in the last check of this test, give false.
    EXPECT_TRUE(item.priceIncludesTaxes);
    // The cart gets the cleaned id lists: "3, 3,0,,7" becomes 3 and 7, and the charge list 5, 0, 5
    // becomes a single 5.
    EXPECT_EQ(item.taxIds, (QStringList{"3", "7"}));
    EXPECT_EQ(item.chargeIds, (QStringList{"5"}));
    EXPECT_EQ(item.soldIn, 4);
    EXPECT_EQ(item.soldInValue, "Box");
    EXPECT_EQ(item.batchVariantId, 2);
    EXPECT_EQ(item.mrp, 130);
    EXPECT_FALSE(item.salesOrderId.has_value());
    EXPECT_EQ(item.amountDetail, AmountDetail::zero());  // the cart prices it again
    // A quantity passed in replaces the ordered quantity 3, so part of a line can be put in the
    // cart.
    EXPECT_EQ(line.toCartItem(1.5).qty, 1.5);

    const CartItem plain = salesOrderLine(R"({"productActualPrice": 0, "displayUnitID": "box"})").toCartItem();
    EXPECT_EQ(plain.price, 0);
    // An actual price of 0 leaves the optional empty, while price itself is still 0; code that
    // reads actualPrice must check it first.
    EXPECT_FALSE(plain.actualPrice.has_value());
    // A unit id that is not a number falls back to unit 1, and with no unit name given the text is
    // "Piece".
    EXPECT_EQ(plain.soldIn, 1);
    EXPECT_EQ(plain.soldInValue, "Piece");
    EXPECT_FALSE(plain.batchVariantId.has_value());
    EXPECT_FALSE(salesOrderLine(R"({"productActualPrice": 100, "productBasePrice": 100})").toCartItem().priceIncludesTaxes);
}

TEST(SalesOrderLineDiscounts, RebuiltFromTheLines) {
    const std::vector<SalesOrderItem> lines{
        salesOrderLine(R"({"productID": 1, "discountIDs": "D1, 0 ,D2", "discountNames": "One,Zero,Two",
            "discountType": "PERCENTAGE,AMOUNT,AMOUNT", "discountValues": "10,0,5", "discountLevels": "PRODUCT,,"})"),
        salesOrderLine(R"({"productID": 2, "discountIDs": ["D2"], "discountNames": "Renamed", "discountType": "percent",
            "discountValues": "50", "discountLevels": "PRODUCT"})")};
    // Ids, names, types, values and levels are matched by position before the id 0 is dropped. D2
    // is third in the first line, so it takes "Two", AMOUNT and 5; filtering first would shift it
    // onto "Zero" and 0. An id seen again adds its product to the existing discount.
    const std::vector<DiscountPtr> discounts = SalesOrderItem::reconstructAppliedDiscounts(lines);
    ASSERT_EQ(discounts.size(), 2u);
    // The cast checks which class was built and gives null for another one. The pointer is only
    // borrowed from the vector, which must outlive it.
    const auto* d1 = dynamic_cast<const ProductDiscount*>(discounts[0].get());
    ASSERT_NE(d1, nullptr);
    EXPECT_EQ(d1->id, "D1");
    EXPECT_EQ(d1->value.type, DiscountValueType::percentage);
    EXPECT_EQ(d1->scope.baseIds, (QStringList{"1"}));
    EXPECT_EQ(d1->kind, DiscountKind::product);
    EXPECT_EQ(d1->applyMode, DiscountApplyMode::manual);
    // D2 keeps the first line's entries and holds both products; its empty
    // level over two products makes it an order discount on everything.
    const auto* d2 = dynamic_cast<const OrderDiscount*>(discounts[1].get());
    ASSERT_NE(d2, nullptr);
    EXPECT_EQ(d2->name, "Two");
    EXPECT_EQ(d2->value.type, DiscountValueType::amount);
    EXPECT_EQ(d2->value.value, 5);
    EXPECT_EQ(d2->scope.baseIds, (QStringList{"ALL"}));
    EXPECT_EQ(d2->kind, DiscountKind::order);

    // With no level given and a single product, the discount stays a product discount, and the
    // type "FLAT" is read as an amount.
    const std::vector<SalesOrderItem> one{salesOrderLine(R"({"productID": 4, "discountIDs": "D3", "discountType": "FLAT"})")};
    const std::vector<DiscountPtr> oneDiscount = SalesOrderItem::reconstructAppliedDiscounts(one);
    const auto* d3 = dynamic_cast<const ProductDiscount*>(oneDiscount[0].get());
    ASSERT_NE(d3, nullptr);
    EXPECT_EQ(d3->scope.baseIds, (QStringList{"4"}));
    EXPECT_EQ(d3->value.type, DiscountValueType::amount);
    const std::vector<SalesOrderItem> ordered{salesOrderLine(R"({"productID": 4, "discountIDs": "D4", "discountLevels": "order"})")};
    // The level is matched without regard to case. The vector here is a temporary, so the pointer
    // may be compared within this expression but not kept.
    EXPECT_NE(dynamic_cast<const OrderDiscount*>(SalesOrderItem::reconstructAppliedDiscounts(ordered)[0].get()), nullptr);
}

TEST(SalesOrderLineAmounts, NamedAmountsOfALine) {
    struct Case {
        const char *names, *values;
        QStringList expected;
    };
    // Names and values pair by position. A name without a value, like Gift, is kept with 0, and so
    // is one whose value is no number. An entry is dropped when its name is empty and its value is
    // 0, which is why "," with "0,5" leaves just "=5".
    for (const Case& c : std::vector<Case>{{"Pack,Gift", "3", {"Pack=3", "Gift=0"}},
                                           {",", "0,5", {"=5"}},
                                           {"", "", {}},
                                           {"A", "x", {"A=0"}}}) {
        SalesOrderItem line;
        line.additionalChargeNames = c.names;
        line.additionalChargePrices = c.values;
        line.discountNames = c.names;
        line.discountPrices = c.values;
        EXPECT_EQ(salesOrderNames(line.appliedCharges()), c.expected) << c.names << " / " << c.values;
        EXPECT_EQ(salesOrderNames(line.appliedDiscounts()), c.expected) << c.names << " / " << c.values;
    }
    const std::vector<SalesOrderItem> lines{salesOrderLine(R"({"discountNames": "Fest,Staff", "discountPrices": "5,1"})"),
                                            salesOrderLine(R"({"discountNames": "Staff2,Fest", "discountPrices": "2,7.5"})")};
    // Equal names are summed across lines wherever they stand: Fest is 5 + 7.5 = 12.5 and keeps
    // the first place it had.
    EXPECT_EQ(salesOrderNames(SalesOrderItem::aggregateDiscounts(lines)), (QStringList{"Fest=12.5", "Staff=1", "Staff2=2"}));
}

TEST(SalesOrderLineAmounts, TaxesOfALineAndTheirTotals) {
    // Without a tax id there is no tax, even when a value such as 9 is present; a blank id list
    // counts as empty.
    EXPECT_TRUE(salesOrderLine(R"({"taxIDs": "", "taxValues": "9"})").calculatedTaxes().empty());
    EXPECT_TRUE(salesOrderLine(R"({"taxIDs": " ", "taxValues": "9"})").calculatedTaxes().empty());
    const SalesOrderItem line = salesOrderLine(
        R"({"taxIDs": "1,2", "taxNames": "CGST,SGST", "taxPercentages": "9 %,9", "taxValues": "9,0"})");
    const std::vector<CalculatedTax> taxes = line.calculatedTaxes();
    // SGST has the value 0 and is left out. The percentage text "9 %" is still read as 9.
    ASSERT_EQ(taxes.size(), 1u);
    EXPECT_EQ(taxes[0].toJson().dump(),
              R"({"taxID":1,"accountID":0,"accountName":"","taxValue":9.0,"taxPercentage":9.0,"nameOnBill":"CGST",)"
              R"("taxName":"CGST","isIGST":false})");

    CalculatedTax byName;
    byName.taxID = 0;
    byName.nameOnBill = "Cess";
    byName.taxValue = 1;
    CalculatedTax sameIdOtherName = taxes[0];
    sameIdOtherName.nameOnBill = "Central";
    sameIdOtherName.taxValue = 2;
    // The second argument adds taxes that come from outside the lines. Entries with the same tax
    // id merge even under another name: 9 + 9 + 2 = 20. The two Cess entries have id 0 and add up
    // to 2.
    const std::vector<CalculatedTax> total =
        SalesOrderItem::aggregateTaxes({line, line}, {byName, sameIdOtherName, byName});
    ASSERT_EQ(total.size(), 2u);
    EXPECT_EQ(total[0].nameOnBill, QStringLiteral("CGST"));  // the first name stays
    EXPECT_DOUBLE_EQ(total[0].taxValue, 20);
    EXPECT_EQ(total[1].nameOnBill, QStringLiteral("Cess"));
    EXPECT_DOUBLE_EQ(total[1].taxValue, 2);
}

TEST(SalesOrderLineAmounts, BreakupOfADocument) {
    const std::vector<SalesOrderItem> lines{
        salesOrderLine(R"({"discountNames": "Fest", "discountPrices": "12", "additionalChargeNames": "Pack",
                           "additionalChargePrices": "5", "taxIDs": "1", "taxNames": "GST", "taxValues": "18"})"),
        salesOrderLine(R"({"discountNames": "Fest", "discountPrices": "8"})")};
    const AmountDetail breakup = SalesOrderItem::buildBreakupAmount(
        lines, {.grossBill = 99.999, .netBill = 200, .orderLevelChargeNet = 15, .rounding = 0.01, .taxes = 18});
    EXPECT_DOUBLE_EQ(breakup.subtotal(), 200);
    EXPECT_DOUBLE_EQ(breakup.basePrice(), 200);
    // Charges join both levels: 5 from the lines plus 15 for the order. Discounts come from the
    // lines alone, 12 + 8 = 20.
    EXPECT_DOUBLE_EQ(breakup.totalCharge(), 20);
    EXPECT_DOUBLE_EQ(breakup.totalDiscount(), 20);
    EXPECT_DOUBLE_EQ(breakup.productLevelCharge(), 5);
    EXPECT_DOUBLE_EQ(breakup.orderLevelCharge(), 15);
    // The total is the given gross bill, rounded from 99.999 to 100. It is not summed from the
    // parts, which would give 200 + 20 + 18 - 20 = 218, and the rounding of 0.01 is reported by
    // itself.
    EXPECT_DOUBLE_EQ(breakup.total(), 100);
    EXPECT_DOUBLE_EQ(breakup.totalTax(), 18);
    EXPECT_DOUBLE_EQ(breakup.rounding(), 0.01);
    EXPECT_EQ(breakup.taxes().size(), 1u);
    EXPECT_EQ(salesOrderNames(breakup.discounts()), (QStringList{"Fest=20"}));
    EXPECT_EQ(salesOrderNames(breakup.charges()), (QStringList{"Pack=5"}));
    // The order level charge is known as a number only, so it has no named entry here even though
    // it counts 15 in the totals.
    EXPECT_TRUE(breakup.orderCharges().empty());
}
