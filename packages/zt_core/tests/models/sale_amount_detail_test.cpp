/*
 * Checks how a bill's amounts are held, stored and added up. The helpers in the anonymous
 * namespace build tax lines and one filled AmountDetail, which the tests send through JSON or
 * combine with operator+. The rules that matter most are that the total is rounded to two decimals
 * on every path tried here, that some working values are not stored, and that addition merges
 * lines by tax id or by name while dropping order charges.
 */
#include <gtest/gtest.h>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/utils/number_formatter.h"

using namespace zt_core;

namespace {

// Builds a tax line whose account and bill name follow from the id, so tax(5, 9) has account 105
// and the name "CGST 5". The base stays absent unless given, which lets tests tell "no base" from
// a base of 0.
CalculatedTax tax(qint64 id, double value, std::optional<double> base = std::nullopt) {
    CalculatedTax t;
    t.taxID = id;
    t.accountID = 100 + id;
    t.accountName = QStringLiteral("GST Payable");
    t.taxValue = value;
    t.taxPercentage = 9;
    t.nameOnBill = QStringLiteral("CGST %1").arg(id);
    t.taxName = QStringLiteral("CGST");
    t.taxableAmount = base;
    t.isIGST = false;
    return t;
}

// Fills every list and also the working values that JSON leaves out, so that a round trip shows
// what is kept and what is lost. Designated initializers must follow the declaration order of the
// members, so a new one has to go in its proper place.
AmountDetail sample() {
    return AmountDetail({.total = 118.006,
                         .subtotal = 100,
                         .basePrice = 100,
                         .totalTax = 18,
                         .totalDiscount = 5,
                         .totalCharge = 5,
                         .rounding = 0.25,
                         .taxes = {tax(5, 9), tax(6, 9)},
                         .discounts = {{"Festive", 5, Json{{"discountID", 7}}}},
                         .charges = {{"Packing", 5, std::nullopt}},
                         .orderCharges = {{"Delivery", 30, std::nullopt}},
                         .orderLevelCharge = 30,
                         .productLevelCharge = 5,
                         .grossBillDecimal = 118.006});
}

}  // namespace

TEST(SaleAmountDetail, RoundTripKeepsKeysInOrderAndDropsWorkingValues) {
    const AmountDetail detail = sample();
    const Json j = detail.toJson();
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    // Comparing vectors makes the order count as well as the names. The order-level charge,
    // product-level charge and decimal gross bill are absent from the list.
    EXPECT_EQ(keys, (std::vector<std::string>{"total", "subtotal", "basePrice", "totalTax", "totalDiscount",
                                              "totalCharge", "rounding", "taxes", "discounts", "charges",
                                              "orderCharges"}));
    // The dump shows the number kinds too: amounts are written as 9.0, ids as plain integers.
    EXPECT_EQ(j["taxes"][0].dump(),
              R"({"taxID":5,"accountID":105,"accountName":"GST Payable","taxValue":9.0,"taxPercentage":9.0,)"
              R"("nameOnBill":"CGST 5","taxName":"CGST","isIGST":false})");
    EXPECT_EQ(j["discounts"][0].dump(), R"({"name":"Festive","value":5.0,"meta":{"discountID":7}})");

    const AmountDetail back = AmountDetail::fromJson(Json::parse(j.dump()));
    EXPECT_EQ(back.toJson(), j);
    // The given 118.006 is held as 118.01, and that rounded figure is what gets stored.
    EXPECT_DOUBLE_EQ(back.total(), 118.01);
    // These were 30, 5 and 118.006 in the sample; since they are not written, reading leaves them
    // at 0.
    EXPECT_EQ(back.orderLevelCharge(), 0);
    EXPECT_EQ(back.productLevelCharge(), 0);
    EXPECT_EQ(back.grossBillDecimal(), 0);
}

TEST(SaleAmountDetail, TotalIsHeldInTheTextRoundedForm) {
    struct Case {
        double given;
        double held;
    };
    // 1.005 is stored just below, 10.005 just above; 2.675 just below.
    for (const Case& c : {Case{1.005, 1.0}, Case{2.675, 2.67}, Case{10.005, 10.01}, Case{99.999, 100.0}}) {
        // Both ways in, constructor and JSON, must round alike, otherwise a bill could change its
        // total by being saved and loaded.
        EXPECT_EQ(AmountDetail({.total = c.given}).total(), c.held) << c.given;
        EXPECT_EQ(AmountDetail::fromJson(Json{{"total", c.given}}).total(), c.held) << c.given;
    }
    // Only the total is rounded; the subtotal keeps the figure as given.
    const AmountDetail plain = AmountDetail::amount(99.999);
    EXPECT_EQ(plain.subtotal(), 99.999);
    EXPECT_EQ(plain.total(), 100.0);
    EXPECT_EQ(plain.totalTax(), 0);
}

TEST(SaleAmountDetail, ReadingFallsBackOnMissingAndFailsOnWrongKinds) {
    // An absent key and an explicit null both mean the default, so neither fails.
    EXPECT_EQ(AmountDetail::fromJson(Json::object()), AmountDetail::zero());
    EXPECT_EQ(AmountDetail::fromJson(Json{{"total", nullptr}, {"taxes", nullptr}}), AmountDetail::zero());
    // A number given as text is refused here, unlike in a tax line, where "1.5" is read as 1.5.
    EXPECT_THROW(AmountDetail::fromJson(Json{{"total", "12.5"}}), JsonReadError);
    EXPECT_THROW(AmountDetail::fromJson(Json{{"taxes", "x"}}), JsonReadError);
    // The list itself is valid, but its element is not an object, and that is an error rather than
    // a skipped entry.
    EXPECT_THROW(AmountDetail::fromJson(Json{{"discounts", Json::array({1})}}), JsonReadError);
    EXPECT_THROW(AppliedAmount::fromJson(Json{{"meta", "x"}}), JsonReadError);
}

TEST(SaleAmountDetail, AdditionMergesTaxesByIdAndNamedAmountsByNameAndDropsOrderCharges) {
    const AmountDetail a({.total = 10,
                          .subtotal = 10,
                          .taxes = {tax(5, 1.0, 10), tax(7, 0.5)},
                          .discounts = {{"Festive", 1, Json{{"from", "a"}}}, {"Staff", 2, std::nullopt}},
                          .charges = {{"Packing", 1, std::nullopt}},
                          .orderCharges = {{"Delivery", 30, std::nullopt}},
                          .orderLevelCharge = 1});
    const AmountDetail b({.total = 20.006,
                          .subtotal = 20,
                          .taxes = {tax(6, 2.0), tax(5, 1.5, 15)},
                          .discounts = {{"Staff", 3, Json{{"from", "b"}}}, {"Festive", 4, Json{{"from", "b"}}}},
                          .charges = {{"Packing", 2, Json{{"from", "b"}}}, {"Service", 3, std::nullopt}},
                          .orderCharges = {{"Delivery", 30, std::nullopt}},
                          .orderLevelCharge = 2});
    // Lines of the first operand keep their places and new ones from the second follow, so tax ids
    // 5, 7 and 6, 5 come out as 5, 7, 6.
    const AmountDetail sum = a + b;

    ASSERT_EQ(sum.taxes().size(), 3u);
    EXPECT_EQ(sum.taxes()[0].taxID, 5);
    EXPECT_DOUBLE_EQ(sum.taxes()[0].taxValue, 2.5);
    // The bases add up along with the values: 10 + 15 = 25.
    EXPECT_DOUBLE_EQ(*sum.taxes()[0].taxableAmount, 25);
    EXPECT_EQ(sum.taxes()[1].taxID, 7);
    EXPECT_EQ(sum.taxes()[2].taxID, 6);

    ASSERT_EQ(sum.discounts().size(), 2u);
    EXPECT_EQ(sum.discounts()[0].name, "Festive");
    EXPECT_DOUBLE_EQ(sum.discounts()[0].value, 5);
    // Both sides carry a meta for this name, and the first operand's wins.
    EXPECT_EQ(sum.discounts()[0].meta, (Json{{"from", "a"}}));
    EXPECT_EQ(sum.discounts()[1].name, "Staff");
    EXPECT_EQ(sum.discounts()[1].meta, (Json{{"from", "b"}}));  // the first had none

    ASSERT_EQ(sum.charges().size(), 2u);
    EXPECT_DOUBLE_EQ(sum.charges()[0].value, 3);
    EXPECT_EQ(sum.charges()[1].name, "Service");

    EXPECT_TRUE(sum.orderCharges().empty());
    // The total of b is already held as 20.01, so the sum is 10 + 20.01.
    EXPECT_EQ(sum.total(), 30.01);
    EXPECT_EQ(sum.subtotal(), 30);
    // The order-level figure is still added, 1 + 2, although the order charge lines themselves are
    // gone.
    EXPECT_EQ(sum.orderLevelCharge(), 3);

    // Adding to zero is therefore not a plain copy: total and taxes survive, order charges do not.
    const AmountDetail withZero = AmountDetail::zero() + sample();
    EXPECT_TRUE(withZero.orderCharges().empty());
    EXPECT_EQ(withZero.total(), sample().total());
    EXPECT_EQ(withZero.taxes(), sample().taxes());
}

TEST(SaleAmountDetail, DuplicateTaxIdsWithinTheFirstOperandKeepTheLaterLineInTheEarlierPlace) {
    const AmountDetail a({.taxes = {tax(5, 1), tax(6, 2), tax(5, 3)}});
    const AmountDetail sum = a + AmountDetail::zero();
    ASSERT_EQ(sum.taxes().size(), 2u);
    EXPECT_EQ(sum.taxes()[0].taxID, 5);
    // The later line replaces the earlier one of the same id, giving 3 and not 1 + 3 = 4.
    EXPECT_EQ(sum.taxes()[0].taxValue, 3);
    EXPECT_EQ(sum.taxes()[1].taxID, 6);
}

TEST(SaleAmountDetail, DerivedValuesAndTexts) {
    const AmountDetail d({.total = 113.4, .subtotal = 100, .totalTax = 13.4, .totalDiscount = 10, .totalCharge = 5,
                          .taxes = {tax(1, 6.7)}});
    // Subtotal less discount plus charge, 100 - 10 + 5; tax is not part of it.
    EXPECT_EQ(d.netBill(), 95.0);
    ASSERT_EQ(d.taxBreakups().size(), 1u);
    // A breakup takes its name from the tax's bill name, not from its tax name.
    EXPECT_EQ(d.taxBreakups()[0], (AppliedAmount{"CGST 1", 6.7, std::nullopt}));
    EXPECT_EQ(d.displayAmount(), NumberFormatter::price(113.4, "INR"));
    EXPECT_TRUE(d.toString().contains("      Total Amount : 113.4\n"));
    EXPECT_TRUE(d.toString().contains("      Taxes : [6.7 CGST 1]"));
    EXPECT_EQ((AppliedAmount{"Packing", 2.5, std::nullopt}).toString(), "Packing : 2.50");
    EXPECT_EQ(AppliedAmountList::sum({}), 0);
    EXPECT_EQ(AppliedAmountList::sum({{"a", 1.5, {}}, {"b", 2, {}}}), 3.5);
}

TEST(SaleCalculatedTax, AdditionOnlyWithinOneTaxAndReadingLeavesNoBase) {
    const CalculatedTax left = tax(1, 1.25, 10);
    // Adding a line of another tax changes nothing: the left side comes back as it was.
    EXPECT_EQ(left + tax(2, 5, 50), left);
    const CalculatedTax sum = left + tax(1, 1.25);
    EXPECT_EQ(sum.taxValue, 2.5);
    // The right side has no base, so the left one's 10 stands.
    EXPECT_EQ(sum.taxableAmount, 10.0);
    EXPECT_EQ(left.copyWith(7).taxValue, 7);

    const CalculatedTax read = CalculatedTax::fromJson(left.toJson());
    // The base of 10 is not written to JSON, so a line that was read has none.
    EXPECT_FALSE(read.taxableAmount.has_value());
    EXPECT_EQ(read.taxID, 1);
    EXPECT_EQ(read.nameOnBill, "CGST 1");
    EXPECT_EQ(CalculatedTax::fromJson(Json{{"taxID", "12"}, {"taxValue", "1.5"}}).taxValue, 1.5);
}
