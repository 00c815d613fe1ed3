/*
 * Checks how amounts of a priced bundle line are divided among its stored children. The helpers
 * build the two inputs, children holding amounts for one bundle and a parent line holding
 * discounts or a charge total, and the tests pass both with a quantity to split. They then read
 * back each child's shares, meta, taxes and totals. The cent division beneath is also tested
 * directly through distribute. Most expectations compare doubles exactly, so a result must already
 * be rounded to its cent.
 */
#include <numeric>

#include <gtest/gtest.h>

#include "zt_core/cart_calculation/bundle_child_amount_splitter.h"
#include "zt_core/utils/number_formatter.h"

using namespace zt_core;

namespace {

// The value is stored as given and not derived from the percentage, so the caller must pass a
// matching, already rounded amount.
CalculatedTax gst(qint64 id, double pct, double value) {
    CalculatedTax t;
    t.taxID = id;
    t.accountID = 70 + id;
    t.taxPercentage = pct;
    t.taxValue = value;
    t.nameOnBill = QStringLiteral("GST");
    return t;
}

// A child as a bundle stores it for one bundle: its subtotal, one 5 % tax.
AmountDetail child(double subtotal, std::vector<AppliedAmount> charges = {}) {
    AmountDetail::Fields f;
    f.subtotal = subtotal;
    f.basePrice = subtotal;
    // The tax is rounded before it enters the totals, so child(100) holds tax 5 and, without
    // charges, total 105.
    f.taxes = {gst(1, 5, Rounding2::rounding2(subtotal * 0.05))};
    f.totalTax = f.taxes[0].taxValue;
    f.charges = std::move(charges);
    f.totalCharge = AppliedAmountList::sum(f.charges);
    f.total = subtotal + f.totalTax + f.totalCharge;
    return AmountDetail(std::move(f));
}

// The discount total follows from the entries, but the charge total is set with no charge entry
// behind it, which the charge test relies on. Taxes and total stay at their defaults.
AmountDetail bundleLine(double subtotal, std::vector<AppliedAmount> discounts, double totalCharge = 0) {
    AmountDetail::Fields f;
    f.subtotal = subtotal;
    f.discounts = std::move(discounts);
    f.totalDiscount = AppliedAmountList::sum(f.discounts);
    f.totalCharge = totalCharge;
    return AmountDetail(std::move(f));
}

std::vector<double> discountShares(const std::vector<AmountDetail>& children, std::size_t entry = 0) {
    std::vector<double> out;
    // at() throws when a child lacks the entry, so a missing share fails the test instead of
    // reading past the end.
    for (const AmountDetail& c : children) out.push_back(c.discounts().at(entry).value);
    return out;
}

// The 0.0 start keeps the sum in double; an int 0 would drop the cents at every step.
double sumOf(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

}  // namespace

TEST(CartBundleSplit, ThreeEqualChildrenShareTenToTheCentLowestIndexTakesTheOddCent) {
    // Price and value both start at 10, so the checks below can tell the replaced price from the
    // untouched value.
    const Json meta{{"discountID", "7"}, {"discountName", "Combo"}, {"discountPrice", 10.0}, {"discountValue", 10.0}};
    const AppliedAmount discount{QStringLiteral("Combo"), 10.0, meta};
    const auto children = BundleChildAmountSplitter::split({child(100), child(100), child(100)},
                                                           bundleLine(300, {discount}), 1);
    ASSERT_EQ(children.size(), 3u);
    // 1000 cents over three equal weights give 333 each with one left over; the remainders tie, so
    // the first child gets it.
    EXPECT_EQ(discountShares(children), (std::vector<double>{3.34, 3.33, 3.33}));
    EXPECT_EQ(Rounding2::rounding2(sumOf(discountShares(children))), 10.0);

    // The parent's entry travels with the share as its value and its price.
    const AppliedAmount& first = children[0].discounts()[0];
    EXPECT_EQ(first.name, "Combo");
    EXPECT_EQ(first.meta->at("discountPrice"), 3.34);
    EXPECT_EQ(first.meta->at("discountID"), "7");
    EXPECT_EQ(first.meta->at("discountValue"), 10.0);

    // Children subtotals add up to the bundle's: each child's tax is taken on
    // its subtotal less its share.
    EXPECT_EQ(children[0].subtotal(), 100);
    EXPECT_EQ(children[0].totalDiscount(), 3.34);
    EXPECT_EQ(children[0].taxes()[0].taxValue, 4.83);  // 5 % of 96.66
    EXPECT_EQ(children[0].totalTax(), 4.83);
    // 100 less 3.34 plus 4.83 tax.
    EXPECT_EQ(children[0].total(), 101.49);
    EXPECT_EQ(children[1].taxes()[0].taxValue, 4.83);  // 5 % of 96.67 = 4.8335
    EXPECT_EQ(children[1].total(), 101.5);
    EXPECT_EQ(children[0].basePrice(), 100);
}

TEST(CartBundleSplit, LargestRemainderTable) {
    struct Case {
        const char* what;
        std::vector<double> weights;
        double amount;
        std::vector<double> expected;
    };
    // For weights 1, 2, 3 the 100 cents divide into 16.67, 33.33 and 50; rounding down leaves one
    // cent, which goes to the largest remainder, the first. For -10 each base rounds down to -334
    // cents, two below the target in sum, so the first two get one back.
    const std::vector<Case> cases{
        {"one cent over weights 1, 1, 0", {1, 1, 0}, 0.01, {0.01, 0, 0}},
        {"negative amount: bases round down, the first take the units back", {1, 1, 1}, -10, {-3.33, -3.33, -3.34}},
        {"largest remainder first", {1, 2, 3}, 1, {0.17, 0.33, 0.5}},
        {"exact shares need no extra unit", {1, 3}, 4, {1, 3}},
        {"an amount with a fraction of a cent is taken in whole cents", {1, 1}, 0.015, {0.01, 0.01}},
        {"nothing to share", {2, 5}, 0, {0, 0}},
        {"no weights", {}, 5, {}},
    };
    for (const Case& c : cases) {
        // The caller supplies the weight total; with no weights it is 0 and the result must still
        // be an empty list.
        const double total = std::accumulate(c.weights.begin(), c.weights.end(), 0.0);
        EXPECT_EQ(BundleChildAmountSplitter::distribute(c.weights, c.amount, total), c.expected) << c.what;
    }
}

TEST(CartBundleSplit, ChildrenWithoutValueShareEquallyFirstOnesTakeTheOddCents) {
    const auto children = BundleChildAmountSplitter::split(
        {AmountDetail(), AmountDetail(), AmountDetail()}, bundleLine(0, {{QStringLiteral("D"), 0.05, std::nullopt}}), 1);
    // Five cents over three children give one each, and the two left over go to the first two.
    EXPECT_EQ(discountShares(children), (std::vector<double>{0.02, 0.02, 0.01}));
    // A parent entry without meta gives each child a meta of its own price.
    EXPECT_EQ(children[2].discounts()[0].meta, (Json{{"discountPrice", 0.01}}));
}

TEST(CartBundleSplit, ChargeTotalWithoutEntriesIsSharedAsOneCharge) {
    const auto children =
        BundleChildAmountSplitter::split({child(100), child(100), child(100)}, bundleLine(300, {}, 5), 1);
    ASSERT_EQ(children.size(), 3u);
    std::vector<double> shares;
    for (const AmountDetail& c : children) {
        // Stops the test before the entry is indexed below.
        ASSERT_EQ(c.charges().size(), 1u);
        EXPECT_EQ(c.charges()[0].name, "Charge");
        EXPECT_EQ(c.charges()[0].meta->at("additionalChargePrice"), c.charges()[0].value);
        EXPECT_EQ(c.totalCharge(), c.charges()[0].value);
        shares.push_back(c.charges()[0].value);
    }
    // 500 cents give 166 each, with two left for the first two children.
    EXPECT_EQ(shares, (std::vector<double>{1.67, 1.67, 1.66}));
    EXPECT_EQ(children[0].total(), 106.67);  // 100 + 1.67 + 5 % of 100
}

TEST(CartBundleSplit, ChildrenWorthMoreThanTheNetBundleOnlyLowerTaxableValueByThePart) {
    // Children worth 285 for a bundle of 300 less 30: only 15 of the discount
    // lowers the taxable value (k = 0.5).
    const auto children = BundleChildAmountSplitter::split(
        {child(95), child(95), child(95)}, bundleLine(300, {{QStringLiteral("D"), 30, std::nullopt}}), 1);
    ASSERT_EQ(children.size(), 3u);
    // The full 30 is still shared out, 10 a child. The children exceed the net 270 by 15, half the
    // discount, so each taxable value drops by 5 to 90.
    EXPECT_EQ(children[0].totalDiscount(), 10);
    EXPECT_EQ(children[0].taxes()[0].taxValue, 4.5);  // 5 % of 95 - 10 x 0.5
    EXPECT_EQ(children[0].subtotal(), 100);           // the taxable value plus the share
    EXPECT_EQ(children[0].total(), 94.5);
}

TEST(CartBundleSplit, QuantityScalesChildrenAndTheirMonetaryMetaOnly) {
    const Json chargeMeta{{"additionalChargeID", 4},
                          {"additionalChargePrice", 1.0},
                          {"additionalChargeValue", 10.0},
                          {"chargePrice", 1.25},
                          {"taxes", Json::array({Json{{"taxValue", 0.18}, {"taxPercentage", 18.0}}, 7.5})}};
    const AppliedAmount own{QStringLiteral("Pack"), 1.0, chargeMeta};
    // The parent's 200 equals the children's 100 for one bundle times the quantity 2, and no
    // discount interferes, so the differences come from scaling alone.
    const auto children = BundleChildAmountSplitter::split({child(40, {own}), child(60)}, bundleLine(200, {}), 2);
    ASSERT_EQ(children.size(), 2u);

    const AppliedAmount& scaled = children[0].charges().at(0);
    EXPECT_EQ(scaled.value, 2);
    const Json& m = *scaled.meta;
    EXPECT_EQ(m.at("additionalChargePrice"), 2.0);
    EXPECT_EQ(m.at("additionalChargeValue"), 10.0);  // a rate, not an amount
    EXPECT_EQ(m.at("chargePrice"), 2.5);
    EXPECT_EQ(m.at("additionalChargeID"), 4);
    // Scaling reaches into objects nested in a list, doubling 0.18 while the percentage beside it
    // stays.
    EXPECT_EQ(m.at("taxes")[0].at("taxValue"), 0.36);
    EXPECT_EQ(m.at("taxes")[0].at("taxPercentage"), 18.0);
    EXPECT_EQ(m.at("taxes")[1], 7.5);  // a bare number in a list has no key to call it money

    EXPECT_EQ(children[0].subtotal(), 80);
    EXPECT_EQ(children[0].totalCharge(), 2);
    EXPECT_EQ(children[0].basePrice(), 40);  // a unit price: not scaled
    EXPECT_EQ(children[0].taxes()[0].taxValue, 4);
    // 80 plus the charge of 2 plus 4 tax; the tax is 5 % of 80, without the charge.
    EXPECT_EQ(children[0].total(), 86);
    EXPECT_EQ(children[1].subtotal(), 120);
    EXPECT_EQ(children[1].total(), 126);
}

TEST(CartBundleSplit, NoChildrenGiveNothing) {
    // The parent has a value of 10 but no child to carry it, so the result is empty.
    EXPECT_TRUE(BundleChildAmountSplitter::split({}, bundleLine(10, {}), 1).empty());
}
