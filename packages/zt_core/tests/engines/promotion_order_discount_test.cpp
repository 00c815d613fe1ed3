/*
 * Checks order discounts from selection to the price of each line. The resolver first decides
 * which discounts may run together, and each survivor is then expressed as a share of the order
 * value and spread over the lines in proportion to their worth. Discounts that run together apply
 * one after another, each to the prices the one before left. Capped totals are split in whole
 * cents and must add up exactly, while uncapped shares stay unrounded.
 */
#include <numeric>

#include <gtest/gtest.h>

#include "promotion_fixtures.h"
#include "zt_core/promotion_engine/order_discount_strategy3.h"

using namespace promo_test;
using VT = DiscountValueType;

TEST(PromotionOrderDiscount, ResolverTable) {
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<OrderDiscount>> list;
        QStringList kept;
    };
    // Only removeOtherDiscount is set here, since the fixture takes the merge flag itself. A
    // discount that is neither mergeable nor exclusive competes with its like, and one of them is
    // kept.
    auto make = [](const char* id, VT type, double value, bool merge, bool exclusive = false) {
        auto d = orderOff(id, type, value, merge);
        d->removeOtherDiscount = exclusive;
        return d;
    };
    // The kept ids are listed in running order: mergeable discounts first, in their given order,
    // then the single non-mergeable winner, even if it came first in the input. An exclusive
    // discount wins by its flag and not its size: 5 % drops both the 20 % and the mergeable 5 %.
    const Case cases[] = {
        {"two mergeable run", {make("m10", VT::percentage, 10, true), make("m5", VT::percentage, 5, true)},
         {"m10", "m5"}},
        {"largest non-mergeable wins, mergeable kept",
         {make("n10", VT::percentage, 10, false), make("n15", VT::percentage, 15, false),
          make("m5", VT::percentage, 5, true)},
         {"m5", "n15"}},
        {"an exclusive non-mergeable drops every other",
         {make("x5", VT::percentage, 5, false, true), make("n20", VT::percentage, 20, false),
          make("m5", VT::percentage, 5, true)},
         {"x5"}},
        // Base 1000: flat 150 is 15 %, against 10 %.
        {"flat 150 beats 10 %", {make("f150", VT::amount, 150, false), make("n10", VT::percentage, 10, false)},
         {"f150"}},
        {"equal percentages: the earlier", {make("f100", VT::amount, 100, false), make("n10", VT::percentage, 10, false)},
         {"f100"}},
        {"one non-mergeable after the mergeable", {make("n1", VT::percentage, 1, false), make("m2", VT::percentage, 2, true)},
         {"m2", "n1"}},
        {"empty", {}, {}},
    };
    for (const auto& c : cases) {
        const std::vector<DiscountPtr> list(c.list.begin(), c.list.end());
        QStringList kept;
        // The base of 1000 lets flat amounts be compared with percentages: a flat 100 equals 10 %,
        // and on such a tie the earlier one stays.
        for (const auto& d : OrderDiscountResolver::resolve(list, 1000)) kept << d->id;
        EXPECT_EQ(kept, c.kept) << c.what;
    }
}

TEST(PromotionOrderDiscount, PercentageOfAnOrderDiscount) {
    struct Case {
        VT type;
        double value, base, percent;
    };
    // The result stays within 0 to 100: a flat 1500 on 1000 would be 150 % and gives 100, and -5 %
    // gives 0. A re-price counts by what it takes off, so 900 on 1000 is 10 %. A base of 0 gives 0
    // instead of a division by zero.
    const Case cases[] = {
        {VT::percentage, 10, 1000, 10}, {VT::amount, 150, 1000, 15}, {VT::rePrice, 900, 1000, 10},
        {VT::free, 0, 1000, 100},       {VT::amount, 1500, 1000, 100},
        {VT::rePrice, 1200, 1000, 0},  // a new total above the base is no discount, not a surcharge
        {VT::percentage, 130, 1000, 100}, {VT::percentage, -5, 1000, 0},
        {VT::amount, 50, 0, 0},  // nothing to take a share of
        {VT::rePrice, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(orderDiscountPercentage({c.type, c.value, std::nullopt, false}, c.base), c.percent)
            << enumText(c.type).toStdString() << " " << c.value << " on " << c.base;
    }
}

TEST(PromotionOrderDiscount, SpreadByLineValueTable) {
    struct Case {
        const char* what;
        CartSnapshot cart;
        std::vector<std::shared_ptr<OrderDiscount>> discounts;
        std::vector<Entry> entries;
        std::vector<std::pair<QString, double>> prices;
    };
    // The caps are set on the objects beforehand because the fixture call has no argument for
    // them.
    auto capped = orderOff("c", VT::amount, 100);
    capped->value.maxDiscount = 50;
    auto freeCapped = orderOff("f", VT::free, 0);
    freeCapped->value.maxDiscount = 70;
    // Entries hold the amount for the whole line, prices are per unit: in the first case a is
    // worth 600 of 1000, bears 60 of the 100, and each of its 2 units falls by 30 to 270. In the
    // second case 10 % leaves 540 and 360, so the 5 % is taken from 900 and its 45 splits into 27
    // and 18. A line worth 0 in a cart of some value gets an entry of 0, but a cart worth 0 gets
    // no entries.
    const Case cases[] = {
        {"10 % on 2 x 300 and 1 x 400", cart({{"a", 2, 300}, {"b", 1, 400}}), {orderOff("p", VT::percentage, 10)},
         {{"a", "p", 60}, {"b", "p", 40}}, {{"a", 270}, {"b", 360}}},
        {"mergeable 10 % then 5 % on 1000", cart({{"a", 1, 600}, {"b", 1, 400}}),
         {orderOff("p10", VT::percentage, 10), orderOff("p5", VT::percentage, 5)},
         {{"a", "p10", 60}, {"b", "p10", 40}, {"a", "p5", 27}, {"b", "p5", 18}}, {{"a", 513}, {"b", 342}}},
        {"flat 100 capped at 50", cart({{"a", 1, 600}, {"b", 1, 400}}), {capped}, {{"a", "c", 30}, {"b", "c", 20}},
         {{"a", 570}, {"b", 380}}},
        {"free capped at 70", cart({{"a", 1, 600}, {"b", 1, 400}}), {freeCapped}, {{"a", "f", 42}, {"b", "f", 28}},
         {{"a", 558}, {"b", 372}}},
        {"re-price the order to 900", cart({{"a", 1, 600}, {"b", 1, 400}}), {orderOff("r", VT::rePrice, 900)},
         {{"a", "r", 60}, {"b", "r", 40}}, {{"a", 540}, {"b", 360}}},
        {"a zero-value line gets an entry of 0", cart({{"a", 1, 100}, {"z", 1, 0}}), {orderOff("p", VT::percentage, 10)},
         {{"a", "p", 10}, {"z", "p", 0}}, {{"a", 90}, {"z", 0}}},
        {"a cart worth 0 is skipped", cart({{"a", 1, 0}, {"b", 2, 0}}), {orderOff("p", VT::amount, 10)}, {},
         {{"a", 0}, {"b", 0}}},
        {"re-price above the cart value grants nothing", cart({{"a", 1, 100}}), {orderOff("r", VT::rePrice, 150)},
         {{"a", "r", 0}}, {{"a", 100}}},
    };
    for (const auto& c : cases) {
        const std::vector<DiscountPtr> list(c.discounts.begin(), c.discounts.end());
        const auto r = run(c.cart, list);
        EXPECT_EQ(entries(r), c.entries) << c.what;
        for (const auto& [key, price] : c.prices) EXPECT_NEAR(finalPrice(r, key), price, 1e-9) << c.what;
    }
}

TEST(PromotionOrderDiscount, CappedDiscountAddsUpToTheCapToTheCent) {
    struct Case {
        const char* what;
        CartSnapshot cart;
        double percent, cap;
        std::vector<double> shares;
    };
    const Case cases[] = {
        // 20 % of 300 is 60, capped at 50: a third each is 16.666..; the two cents left
        // after 16.66 each go to the first two lines.
        {"cap 50 over three equal lines", cart({{"a", 1, 100}, {"b", 2, 50}, {"c", 4, 25}}), 20, 50,
         {16.67, 16.67, 16.66}},
        // Base 683.33: 7.317.., 18.292.., 24.390..; floors 7.31 + 18.29 + 24.39 = 49.99, and
        // the largest cut-off fraction (a: 0.709 of a cent) takes the last cent.
        {"cap 50 over uneven lines", cart({{"a", 1, 100}, {"b", 2, 125}, {"c", 3, 111.11}}), 20, 50,
         {7.32, 18.29, 24.39}},
    };
    for (const auto& c : cases) {
        auto d = orderOff("c", VT::percentage, c.percent);
        if (c.cap > 0) d->value.maxDiscount = c.cap;
        const auto r = run(c.cart, {d});
        // The loop below uses one index for the shares, the entries and the cart lines, so there
        // must be one entry per line, in cart order.
        ASSERT_EQ(r.appliedDiscounts.size(), c.shares.size()) << c.what;
        long long sumCents = 0;
        double before = 0, after = 0;
        for (std::size_t i = 0; i < c.shares.size(); ++i) {
            EXPECT_NEAR(r.appliedDiscounts[i].amount, c.shares[i], 1e-9) << c.what << " line " << i;
            // Cents are summed as whole numbers, so the comparison with the cap is exact and free
            // of floating-point drift.
            sumCents += std::llround(r.appliedDiscounts[i].amount * 100);
            const auto& line = c.cart.products[i];
            before += line.unitPrice * line.quantity;
            // The fall in unit prices times quantities must also equal the cap, which holds only
            // if unit prices are not rounded: 18.29 over the 2 units of b is 9.145 each.
            after += finalPrice(r, line.productId) * line.quantity;
        }
        const double expectedTotal = c.cap;
        EXPECT_EQ(sumCents, std::llround(expectedTotal * 100)) << c.what;
        EXPECT_NEAR(before - after, expectedTotal, 1e-9) << c.what;
    }
}

// Uncapped, the shares are the exact proportions of the total: the cart
// calculation rounds each line's amounts.
TEST(PromotionOrderDiscount, UncappedSharesAreNotRounded) {
    // The cart is worth 100.01, so the discount is 10.001 and no share is a whole number of cents.
    // Rounding the first to 3.33 would break the tolerance of 1e-12.
    const auto r = run(cart({{"a", 1, 33.34}, {"b", 1, 33.33}, {"c", 1, 33.34}}),
                       {orderOff("p", VT::percentage, 10)});
    ASSERT_EQ(r.appliedDiscounts.size(), 3u);
    EXPECT_NEAR(r.appliedDiscounts[0].amount, 3.334, 1e-12);
    EXPECT_NEAR(r.appliedDiscounts[1].amount, 3.333, 1e-12);
    EXPECT_NEAR(r.appliedDiscounts[2].amount, 3.334, 1e-12);
    // A flat amount behaves the same way: a third of 3.015 is 1.005, half a cent more than a whole
    // cent.
    const auto flat = run(cart({{"a", 1, 10}, {"b", 1, 10}, {"c", 1, 10}}), {orderOff("f", VT::amount, 3.015)});
    for (const auto& share : flat.appliedDiscounts) EXPECT_NEAR(share.amount, 1.005, 1e-12);
}

TEST(PromotionOrderDiscount, OnMrpTheSharesAddUpToTheTotal) {
    // 10 % of MRP value 1000 (MRP 600 and 400) is 100; spread by MRP value: 60 and 40.
    auto d = orderOff("m", VT::percentage, 10);
    d->value.applyOnMRP = true;
    // Line a sells at 500 but has an MRP of 600. Spreading the 100 by selling price would give a
    // about 55.56 of it instead of 60, so total and shares must use the same base.
    const auto r = run(cart({{"a", 1, 500, {}, {}, 600}, {"b", 1, 400, {}, {}, 400}}), {d});
    EXPECT_EQ(entries(r), (std::vector<Entry>{{"a", "m", 60}, {"b", "m", 40}}));
}

TEST(PromotionOrderDiscount, ZeroQuantityLineKeepsItsPrice) {
    // Line z has a price but no units, so it is worth 0 and its share is 0. Its price must stay
    // 50, although a reduction per unit would mean dividing by a quantity of 0.
    const auto r = run(cart({{"a", 1, 100}, {"z", 0, 50}}), {orderOff("p", VT::percentage, 10)});
    EXPECT_EQ(entries(r), (std::vector<Entry>{{"a", "p", 10}, {"z", "p", 0}}));
    EXPECT_EQ(finalPrice(r, "z"), 50);
}
