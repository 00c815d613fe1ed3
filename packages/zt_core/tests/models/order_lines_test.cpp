/*
 * Pins down how order lines are merged and turned into bill amounts, and how stored lines,
 * summaries and customers map to the types that take part. OrderLines::mergeSameProducts joins
 * equal lines and their comma-separated texts, which amountDetail later splits back into separate
 * entries. OrderLines::buildAmountDetail combines a summary with grouped lines and counts charges
 * of both levels once. The proforma lines use the same text format but round to whole amounts.
 */
#include <gtest/gtest.h>

#include "zt_core/models/order/answers/pi_data.h"
#include "zt_core/models/order/stored/order_detail_mapping.h"
#include "zt_core/models/order/stored/order_lines.h"

using namespace zt_core;

namespace {

// A line at 50 a piece with 5% tax; qty 2 gives a taxable value of 100, a tax of 5 and a product
// value of 105. The tax text is passed separately, so it agrees with totalTaxValue only when the
// caller gives 2.5 * qty, as in seven(2, "5.00").
OrderDetailItem seven(double qty, const char* taxValue) {
    OrderDetailItem line;
    line.productID = 7;
    line.productName = QStringLiteral("Tea");
    line.quantityOrdered = qty;
    line.displayQuantityOrdered = qty;
    line.productActualPrice = 50;
    line.itemSales = 50 * qty;
    line.taxableValue = 50 * qty;
    line.productValue = 52.5 * qty;
    line.totalTaxValue = 2.5 * qty;
    line.taxIDs = QStringLiteral("3");
    line.taxNames = QStringLiteral("GST");
    line.taxPercentages = QStringLiteral("5%");
    line.taxValues = QString::fromLatin1(taxValue);
    return line;
}

ModifierOrderItemDto modifier(qint64 id, double price, const char* remarks = "") {
    // Parsing an empty object fills the remaining fields with the parser's defaults. The product
    // and variant ids derive from id: modifier 1 has product 101 and variant 201, as the keys
    // below spell out.
    ModifierOrderItemDto m = ModifierOrderItemDto::fromJson(Json::object());
    m.modifierID = id;
    m.productID = 100 + id;
    m.variantID = 200 + id;
    m.modifierPrice = price;
    m.modifierValue = price;
    m.modifierQuantity = 1;
    m.modifierRemarks = QString::fromLatin1(remarks);
    return m;
}

}  // namespace

// Quantities and amounts add up (52.5 + 105 = 157.5), while the tax texts are joined and keep
// repeated ids, so taxIDs and taxValues stay lined up by position. Dropping the second 3 from
// "3,3" would leave the 5.00 without an id.
TEST(OrderLines, TwoLinesOfOneProductMergeWithTheirTaxTextsJoined) {
    OrderDetailItem first = seven(1, "2.50");
    first.voidUser = QString();
    OrderDetailItem second = seven(2, "5.00");
    second.voidUser = QStringLiteral("asha");
    second.isVoid = true;
    second.productActualPrice = 49;  // the first line's price is kept
    const std::vector<OrderDetailItem> merged = OrderLines::mergeSameProducts({first, second});
    ASSERT_EQ(merged.size(), 1u);
    const OrderDetailItem& m = merged[0];
    EXPECT_EQ(m.quantityOrdered, 3);
    EXPECT_EQ(m.displayQuantityOrdered, 3);
    EXPECT_EQ(m.productValue, 157.5);
    EXPECT_EQ(m.totalTaxValue, 7.5);
    EXPECT_EQ(m.taxValues, "2.50,5.00");
    EXPECT_EQ(m.taxIDs, "3,3");
    EXPECT_EQ(m.productActualPrice, 50);
    // One voided line voids the merged one, and the user is taken from the second line because the
    // first has none.
    EXPECT_TRUE(m.isVoid);
    EXPECT_EQ(m.voidUser, "asha");
    ASSERT_TRUE(m.modifierArrayList.has_value());
    EXPECT_TRUE(m.modifierArrayList->empty());
    // The joined texts still rebuild both parts of the merged line's tax.
    const AmountDetail amounts = m.amountDetail();
    // Both entries have tax id 3 and stay separate on the line itself; adding the amounts to
    // another AmountDetail is what folds them into one.
    ASSERT_EQ(amounts.taxes().size(), 2u);
    EXPECT_EQ(amounts.taxes()[0].taxValue + amounts.taxes()[1].taxValue, 7.5);
    EXPECT_EQ((AmountDetail::zero() + amounts).taxes().size(), 1u);
}

TEST(OrderLines, ModifierOrderDoesNotMatterButTheirValuesAndBatchesDo) {
    OrderDetailItem a = seven(1, "2.50");
    a.modifierArrayList = std::vector{modifier(1, 10), modifier(2, 5.5, "no sugar")};
    OrderDetailItem b = seven(1, "2.50");
    b.modifierArrayList = std::vector{modifier(2, 5.5, "no sugar"), modifier(1, 10)};
    // A modifier contributes id, product, variant, price, value, quantity and remarks, joined by
    // underscores, with a bar between modifiers. Modifier 1 has no remarks, so its part ends in an
    // underscore.
    EXPECT_EQ(OrderLines::buildModifierKey(a.modifierArrayList), "1_101_201_10.0_10.0_1_|2_102_202_5.5_5.5_1_no sugar");
    // No list and an empty list give the same key, so lines without modifiers can merge whichever
    // form they have.
    EXPECT_EQ(OrderLines::buildModifierKey(std::nullopt), "no_modifiers");
    EXPECT_EQ(OrderLines::buildModifierKey(std::vector<ModifierOrderItemDto>{}), "no_modifiers");

    const std::vector<OrderDetailItem> same = OrderLines::mergeSameProducts({a, b});
    ASSERT_EQ(same.size(), 1u);
    // The modifiers of both lines are kept, two from each, without folding equal ones.
    EXPECT_EQ(same[0].modifierArrayList->size(), 4u);

    OrderDetailItem otherRemark = b;
    otherRemark.modifierArrayList = std::vector{modifier(2, 5.5, "less sugar"), modifier(1, 10)};
    OrderDetailItem plain = seven(1, "2.50");
    OrderDetailItem batch3 = seven(1, "2.50");
    batch3.batchID = 3;
    OrderDetailItem batch3Again = seven(4, "10.00");
    batch3Again.batchID = 3;
    // The five lines share product 7 but come out as four: a different remark, no modifiers and
    // batch 3 set lines apart. Results keep the order of first appearance, so the batch pair is
    // last, with 1 + 4 = 5.
    const std::vector<OrderDetailItem> apart =
        OrderLines::mergeSameProducts({a, otherRemark, plain, batch3, batch3Again});
    ASSERT_EQ(apart.size(), 4u);
    EXPECT_EQ(apart[2].batchID, 0);
    EXPECT_EQ(apart[2].quantityOrdered, 1);
    EXPECT_EQ(apart[3].batchID, 3);
    EXPECT_EQ(apart[3].quantityOrdered, 5);
}

// Bundle quantities may sit on the line or in its bundleDetails entry for the same product.
// Merging adds the effective values, a's 3 from its entry and b's own 4; adding just the lines'
// own fields would lose the 3.
TEST(OrderLines, BundleQuantitiesAddTheirEffectiveValues) {
    OrderDetailItem a = seven(1, "2.50");
    a.bundleDetails = std::vector{BundleDetailDto{.bundleProductID = 7, .bundlePrice = 0, .bundleQuantity = 2,
                                                  .bundleAppliedQuantity = 3}};
    OrderDetailItem b = seven(1, "2.50");
    b.bundleAppliedQuantity = 4;
    EXPECT_EQ(a.effectiveBundleAppliedQuantity(), 3);
    EXPECT_EQ(a.effectiveBundleQuantity(), 2);
    // With neither a field nor an entry the answer is nullopt, not 0.
    EXPECT_EQ(b.effectiveBundleQuantity(), std::nullopt);
    EXPECT_EQ(OrderLines::mergeSameProducts({a, b})[0].bundleAppliedQuantity, 7);

    OrderDetailItem other = seven(1, "2.50");
    other.bundleQuantity = 5;
    other.bundleDetails = std::vector{BundleDetailDto{.bundleProductID = 9, .bundlePrice = 0, .bundleQuantity = 0,
                                                      .bundleAppliedQuantity = -1}};
    EXPECT_EQ(other.bundleDetail()->bundleProductID, 9);  // none of its own: the first
    // The line's own 5 is used and not the entry's 0; the entry's applied quantity of -1 comes out
    // as 0.
    EXPECT_EQ(other.effectiveBundleQuantity(), 5);
    EXPECT_EQ(other.effectiveBundleAppliedQuantity(), 0);
}

TEST(OrderLines, OrderAmountsFromTheSummaryAndTheLines) {
    OrderDetailItem tea = seven(2, "5.00");
    tea.additionalChargeNames = QStringLiteral("Packing");
    tea.additionalChargePrices = QStringLiteral("2.00");
    // The taxable value includes the Packing charge, 100 + 2, and the product value adds the tax
    // of 5 to that.
    tea.taxableValue = 102;
    tea.productValue = 107;
    tea.discountNames = QStringLiteral("Happy hour,Zero");
    tea.discountPrices = QStringLiteral("3.00,0");
    tea.discountTotalValue = 3;
    OrderDetailItem child = seven(1, "2.50");
    child.productID = 8;
    const std::vector<GroupedOrderDetailItem> groups = {
        GroupedOrderDetailItem{.items = {tea, seven(0, "")}},
        GroupedOrderDetailItem{.bundleId = 5, .items = {child, child}}};
    // This is not a sum of quantities, which would be 2 + 0 + 1 + 1 = 4.
    EXPECT_EQ(OrderLines::totalItemCount(groups), 3);

    OrderSummaryItem summary;
    summary.netBill = 150;
    summary.grossBill = 160.456;
    summary.totalChargeValue = 10;
    summary.chargeTotal = 10;
    summary.discountTotalValue = 3;
    summary.taxes = 10;
    summary.rounding = 0.04;
    summary.additionalChargeNames = QStringLiteral("Delivery,Service");
    // "x" is not a number, so Service yields no charge, and the order-level charge below is the
    // list's 8 even though chargeTotal says 10.
    summary.additionalChargePrices = QStringLiteral("8, x");

    const AmountDetail d = OrderLines::buildAmountDetail(summary, groups);
    EXPECT_EQ(d.total(), 160.46);
    // The net bill contains the charges and already has the discount taken off, so one is removed
    // and the other put back, giving 143.
    EXPECT_EQ(d.subtotal(), 150 - 10 + 3);
    EXPECT_EQ(d.rounding(), 0.04);
    EXPECT_EQ(d.totalTax(), 10);
    // The line's Packing 2 and the order's Delivery 8, each counted once.
    EXPECT_EQ(d.totalCharge(), 2 + 8);
    EXPECT_EQ(d.orderLevelCharge(), 8);
    ASSERT_EQ(d.orderCharges().size(), 1u);
    EXPECT_EQ(d.orderCharges()[0].name, "Delivery");
    ASSERT_EQ(d.charges().size(), 2u);
    EXPECT_EQ(d.charges()[0].name, "Packing");
    EXPECT_EQ(d.charges()[1].name, "Delivery");
    ASSERT_EQ(d.discounts().size(), 1u);
    EXPECT_EQ(d.discounts()[0].value, 3);
    ASSERT_EQ(d.taxes().size(), 1u);  // one tax id over all lines
    EXPECT_EQ(d.taxes()[0].taxValue, 5.0 + 2.5 * 2);
    EXPECT_DOUBLE_EQ(*d.taxes()[0].taxableAmount, 200);

    const AmountDetail teaLine = tea.amountDetail();
    // The line's subtotal leaves out the 2 of Packing that its taxable value of 102 contains.
    EXPECT_EQ(teaLine.subtotal(), 100);
    EXPECT_EQ(teaLine.total(), 107);
    EXPECT_EQ(teaLine.totalCharge(), 2);
}

// The subtotal, the charges and their list of an order as the detail shows
// them: subtotal + charges − discount + tax is what was paid, whichever
// level a charge was taken at.
TEST(OrderLines, EachChargeIsShownOnceAndOutsideTheSubtotal) {
    // totalCharge serves twice, to build the posted net bill and as the expected result, so a row
    // must give the sum of both levels: 10 + 25 = 35 for "both". The names in charges are in the
    // order shown, line charges first.
    struct Case {
        const char* name;
        const char* lineChargeNames;
        const char* lineChargePrices;
        double summaryChargeTotal;  // the posted order-level total
        const char* orderChargeNames;
        const char* orderChargePrices;
        double totalCharge;
        QStringList charges;
    };
    // Lines of 1,550.42 less a discount of 20, and 10 % tax: the subtotal
    // stays 1,550.42 whatever is charged on top.
    const Case cases[] = {
        {"a product-level packing charge", "Packing Charge", "10", 0, "", "", 10, {"Packing Charge"}},
        {"an order-level delivery charge", "", "", 25, "Delivery", "25", 25, {"Delivery"}},
        {"both", "Packing Charge", "10", 25, "Delivery", "25", 35, {"Packing Charge", "Delivery"}},
        {"an order-level total without its list", "", "", 25, "", "", 25, {}},
        {"no charge", "", "", 0, "", "", 0, {}},
    };
    for (const Case& c : cases) {
        OrderDetailItem line = seven(1, "153.04");
        line.additionalChargeNames = QString::fromLatin1(c.lineChargeNames);
        line.additionalChargePrices = QString::fromLatin1(c.lineChargePrices);
        const double lineCharge = QString::fromLatin1(c.lineChargePrices).toDouble();
        // 1,550.42 less the discount of 20, plus the charge taken on the line, which is part of
        // its taxable value.
        line.taxableValue = 1530.42 + lineCharge;
        line.discountTotalValue = 20;
        OrderSummaryItem summary;
        summary.netBill = 1530.42 + c.totalCharge;  // subtotal − discount + every charge, as posted
        summary.discountTotalValue = 20;
        summary.totalChargeValue = c.summaryChargeTotal;
        summary.chargeTotal = c.summaryChargeTotal;
        summary.taxes = 153.04;
        summary.grossBill = summary.netBill + summary.taxes;
        summary.additionalChargeNames = QString::fromLatin1(c.orderChargeNames);
        summary.additionalChargePrices = QString::fromLatin1(c.orderChargePrices);

        const AmountDetail d = OrderLines::buildAmountDetail(summary, {GroupedOrderDetailItem{.items = {line}}});
        EXPECT_NEAR(d.subtotal(), 1550.42, 0.001) << c.name;
        // When the order has no charge list its posted total is used instead, which gives the 25
        // of the fourth row although no name can be listed.
        EXPECT_DOUBLE_EQ(d.totalCharge(), c.totalCharge) << c.name;
        QStringList names;
        for (const AppliedAmount& a : d.charges()) names << a.name;
        EXPECT_EQ(names, c.charges) << c.name;
        // For "both" this is 1550.42 - 20 + 35 + 153.04 = 1718.46, the same as the net bill of
        // 1565.42 plus the tax. The tolerance absorbs binary fractions.
        EXPECT_NEAR(d.subtotal() - d.totalDiscount() + d.totalCharge() + d.totalTax(), d.total(), 0.001) << c.name;
    }
}

// The total is the product value rounded to a whole amount, with the difference kept as rounding:
// 99.5 becomes 100 with 0.5, and 10.49 becomes 10 with -0.49. A number sent as text, like
// taxableValue here, is read too.
TEST(ProformaAmounts, ALineTotalIsAlwaysWhole) {
    const PIDetail line = PIDetail::fromJson(Json{{"productValue", 99.5},
                                                  {"taxableValue", "94.76"},
                                                  {"productBasePrice", 94.76},
                                                  {"totalTaxValue", 4.74},
                                                  {"taxIDs", "3,4"},
                                                  {"taxNames", "CGST,SGST"},
                                                  {"taxPercentages", "2.5,x"},
                                                  {"taxValues", "2.37,2.37"},
                                                  {"additionalChargeNames", "Pack,Free"},
                                                  {"additionalChargePrices", "1.5,0"},
                                                  {"MRP", 120}});
    EXPECT_EQ(line.mrp, 120);
    const AmountDetail d = line.amountDetail();
    EXPECT_EQ(d.total(), 100);
    EXPECT_EQ(d.rounding(), 0.5);
    EXPECT_DOUBLE_EQ(d.subtotal(), 94.76 - 1.5);
    EXPECT_EQ(d.totalCharge(), 1.5);
    ASSERT_EQ(d.charges().size(), 1u);
    ASSERT_EQ(d.taxes().size(), 2u);
    EXPECT_EQ(d.taxes()[0].taxPercentage, 2.5);
    // An unreadable rate does not drop the tax: the entry keeps its place and name, with -1 as the
    // rate.
    EXPECT_EQ(d.taxes()[1].taxPercentage, -1);
    EXPECT_EQ(d.taxes()[1].nameOnBill, "SGST");
    // Empty discount texts still give one entry, with no name and nothing off.
    ASSERT_EQ(d.discounts().size(), 1u);
    EXPECT_EQ(d.discounts()[0].name, "");
    EXPECT_EQ(d.discounts()[0].value, 0);

    const AmountDetail bare = PIDetail::fromJson(Json{{"productValue", 10.49}}).amountDetail();
    EXPECT_TRUE(bare.taxes().empty());
    EXPECT_EQ(bare.total(), 10);
    EXPECT_NEAR(bare.rounding(), -0.49, 1e-9);
}

// bundleDetails arrives as JSON inside a text and has to be parsed a second time. The line's own
// bundleQuantity of 0 gives way to the entry's 2, and the applied quantity, absent on the line, is
// the entry's 4.
TEST(OrderLines, StoredLinesMapWithBatchNamesAndEffectiveBundleQuantities) {
    const OrderItemDetailDto dto = OrderItemDetailDto::fromJson(
        Json{{"productID", 7},
             {"productName", "Rice"},
             {"batchVariantName", "B-12"},
             {"batchVariantID", 12},
             {"bundleSubID", 3},
             {"bundleQuantity", 0},
             {"bundleDetails", R"([{"bundleProductID": 7, "bundleQuantity": 2, "bundleAppliedQuantity": 4}])"},
             {"quantityOrdered", 2},
             {"productBasePrice", 40},
             {"isVoid", 1},
             {"voidQuantity", 1}});
    const OrderDetailItem line = OrderDetailMapping::item(dto);
    EXPECT_EQ(line.productName, "Rice - B-12");
    EXPECT_EQ(line.batchID, 12);
    EXPECT_EQ(line.bundleQuantity, 2);
    EXPECT_EQ(line.bundleAppliedQuantity, 4);
    EXPECT_EQ(line.basePrice, 40);
    EXPECT_TRUE(line.isVoid);
    EXPECT_EQ(line.voidedQuantity, 1);
    // Without a batch the id is 0 and the name gets no suffix.
    EXPECT_EQ(OrderDetailMapping::item(OrderItemDetailDto::fromJson(Json{{"productName", "Tea"}})).batchID, 0);
    EXPECT_EQ(OrderDetailMapping::item(OrderItemDetailDto::fromJson(Json{{"productName", "Tea"}})).productName, "Tea");

    OrderSummaryDto summary;
    summary.totalChargeValue = 12;
    summary.orderChargeValue = 8;
    const OrderSummaryItem item = OrderDetailMapping::summary(summary);
    EXPECT_EQ(item.totalChargeValue, 12);
    // chargeTotal is filled from orderChargeValue and stays apart from totalChargeValue; mixing
    // them up would turn this 8 into 12.
    EXPECT_EQ(item.chargeTotal, 8);
}

// The flags are set by any count above 0 (the back office sends 2 and more),
// and a customer has an address when any of its six parts is not blank.
TEST(OrderLines, FlagsAboveZeroAndAnAddressOfAnyOfItsParts) {
    // A plain truth test would read -1 as set, so the mapping has to compare with zero.
    for (const int value : {0, 1, 2, 5, -1}) {
        const OrderDetailItem line = OrderDetailMapping::item(
            OrderItemDetailDto::fromJson(Json{{"productName", "Tea"}, {"isVoid", value}, {"displayBundleItemsOnInvoice", value}}));
        EXPECT_EQ(line.isVoid, value > 0) << value;
        EXPECT_EQ(line.displayBundleItemsOnInvoice, value > 0) << value;
    }
    const char* parts[] = {"addressLine1", "addressLine2", "city", "state", "country", "pincode"};
    for (const char* part : parts) {
        // One part is filled per round, so a part left out of the address check would show up as a
        // missing address. The phone is copied into the address but is not one of the six parts.
        OrderCustomerInfoDto c;
        c.phone = QStringLiteral("98450");
        // The std::string matters: comparing the char pointers directly would test addresses, not
        // text.
        if (std::string(part) == "addressLine1") c.addressLine1 = "12 MG Road";
        if (std::string(part) == "addressLine2") c.addressLine2 = "Block B";
        if (std::string(part) == "city") c.city = "Pune";
        if (std::string(part) == "state") c.state = "MH";
        if (std::string(part) == "country") c.country = "India";
        if (std::string(part) == "pincode") c.pincode = "411001";
        const OrderCustomerInfo info = OrderDetailMapping::customer(c);
        ASSERT_EQ(info.addresses.size(), 1u) << part;
        EXPECT_EQ(info.addresses[0].phone, "98450") << part;
        EXPECT_EQ(info.addresses[0].addressType, AddressType::billing) << part;
    }
    OrderCustomerInfoDto blank;
    blank.addressLine1 = "  ";
    blank.city = " ";
    EXPECT_TRUE(OrderDetailMapping::customer(blank).addresses.empty());
}
