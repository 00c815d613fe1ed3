#include <gtest/gtest.h>

#include "promotion_fixtures.h"
#include "zt_core/promotion_engine/product_discount_strategy2.h"

using namespace promo_test;
using VT = DiscountValueType;

// Every figure is worked by hand from unit price, quantity and the discount value.
TEST(PromotionProductStrategy, ValueTypesTable) {
    struct Case {
        const char* what;
        CartSnapshot cart;
        std::shared_ptr<ProductDiscount> discount;
        std::vector<Entry> entries;
        std::vector<std::pair<QString, double>> finalPrices;
    };
    auto mrpTen = productOff("1", VT::percentage, 10);
    mrpTen->value.applyOnMRP = true;
    std::vector<Case> cases;
    cases.push_back({"10 % off 100 and 200", cart({{"a", 1, 100}, {"b", 1, 200}}), productOff("1", VT::percentage, 10),
                     {{"a", "1", 10}, {"b", "1", 20}}, {{"a", 90}, {"b", 180}}});
    cases.push_back({"flat 30 per unit, 2 units at 100", cart({{"a", 2, 100}}), productOff("1", VT::amount, 30),
                     {{"a", "1", 60}}, {{"a", 70}}});
    // 118 entered with 18 % tax is 100 net; the first line is at 200 net, the second already at 100.
    cases.push_back({"re-price 118 incl. 18 % tax",
                     cart({{"a", 1, 200, {}, {}, -1, true, 18}, {"b", 1, 100, {}, {}, -1, true, 18}}),
                     productOff("1", VT::rePrice, 118), {{"a", "1", 100}}, {{"a", 100}, {"b", 100}}});
    cases.push_back({"free, 3 units at 50", cart({{"a", 3, 50}}), productOff("1", VT::free, 0), {{"a", "1", 150}},
                     {{"a", 0}}});
    cases.push_back({"10 % of MRP 100 on a price of 90", cart({{"a", 1, 90, {}, {}, 100}}), mrpTen, {{"a", "1", 10}},
                     {{"a", 80}}});
    // Capped: 150 off a line worth 2 x 50 = 100 would leave -50.
    cases.push_back({"flat 75 per unit above a price of 50", cart({{"a", 2, 50}}), productOff("1", VT::amount, 75),
                     {{"a", "1", 100}}, {{"a", 0}}});
    cases.push_back({"scope by category", cart({{"a", 1, 100, QString("C1")}, {"b", 1, 100, QString("C2")}}),
                     productOff("1", VT::percentage, 50, EntityType::category, {"C2"}), {{"b", "1", 50}},
                     {{"a", 100}, {"b", 50}}});
    cases.push_back({"empty id list covers nothing", cart({{"a", 1, 100}}),
                     productOff("1", VT::percentage, 50, EntityType::product, {}), {}, {{"a", 100}}});
    for (const auto& c : cases) {
        const auto r = run(c.cart, {c.discount});
        EXPECT_EQ(entries(r), c.entries) << c.what;
        for (const auto& [key, price] : c.finalPrices) EXPECT_NEAR(finalPrice(r, key), price, 1e-9) << c.what;
    }
}

TEST(PromotionProductStrategy, SetRepetitionSpreadsWholeSetsOverLines) {
    // minCartQty 3 over A 4, B 2, C 3: 9 units, 3 sets; order A (1 set, 4), C (1 set, 3), B (0 sets).
    auto setOf3 = [](std::optional<qint64> maxRepeat) {
        auto d = productOff("1", VT::percentage, 10);
        d->repeatType = DiscountRepeatType::set;
        d->minCartQty = 3;
        d->scope.maxRepeat = maxRepeat;
        return d;
    };
    const CartSnapshot c = cart({{"A", 4, 10}, {"B", 2, 10}, {"C", 3, 10}});
    auto r = run(c, {setOf3(std::nullopt)});
    EXPECT_EQ(entries(r), (std::vector<Entry>{{"A", "1", 4}, {"B", "1", 2}, {"C", "1", 3}}));

    // Two sets: A takes 3 of its 4, C 3, B none and keeps its price.
    r = run(c, {setOf3(2)});
    EXPECT_EQ(entries(r), (std::vector<Entry>{{"A", "1", 3}, {"C", "1", 3}}));
    EXPECT_NEAR(finalPrice(r, "A"), 10 - 3.0 / 4, 1e-9);
    EXPECT_EQ(finalPrice(r, "B"), 10);

    // Only 2 units in scope: no set.
    r = run(cart({{"A", 2, 10}}), {setOf3(std::nullopt)});
    EXPECT_TRUE(r.appliedDiscounts.empty());

    const std::vector<int> lines{0, 1, 2};
    DiscountExecutionContext ctx = DiscountExecutionContext::fromSnapshot(c, monday());
    EXPECT_EQ(ProductDiscountStrategy2::allocateEligibleQty(lines, ctx, 6, 3), (std::vector<double>{3, 0, 3}));
    // Left-over units of A (1) and B (2) complete a set across lines.
    EXPECT_EQ(ProductDiscountStrategy2::allocateEligibleQty(lines, ctx, 9, 3), (std::vector<double>{4, 2, 3}));
}

TEST(PromotionProductStrategy, OneProductDiscountPerLineTable) {
    struct Case {
        const char* what;
        double first, second;
        bool firstExclusive, secondExclusive;
        std::vector<Entry> entries;
        double finalPrice;
    };
    // Line of 1 unit at 100; both discounts are flat amounts, run in list order (equal priority).
    const Case cases[] = {
        {"15 then 15: the first stays", 15, 15, false, false, {{"a", "1", 15}}, 85},
        {"15 then 20: the larger replaces", 15, 20, false, false, {{"a", "2", 20}}, 80},
        {"20 then 15: the smaller is left", 20, 15, false, false, {{"a", "1", 20}}, 80},
        {"80 then exclusive 50: exclusive replaces", 80, 50, false, true, {{"a", "2", 50}}, 50},
        {"exclusive 50 then 80: the 80 is blocked", 50, 80, true, false, {{"a", "1", 50}}, 50},
        {"exclusive 50 then exclusive 50: earlier stays", 50, 50, true, true, {{"a", "1", 50}}, 50},
        {"exclusive 50 then exclusive 60: larger replaces", 50, 60, true, true, {{"a", "2", 60}}, 40},
    };
    for (const auto& c : cases) {
        auto a = productOff("1", VT::amount, c.first);
        a->removeOtherDiscount = c.firstExclusive;
        auto b = productOff("2", VT::amount, c.second);
        b->removeOtherDiscount = c.secondExclusive;
        const auto r = run(cart({{"a", 1, 100}}), {a, b});
        EXPECT_EQ(entries(r), c.entries) << c.what;
        EXPECT_NEAR(finalPrice(r, "a"), c.finalPrice, 1e-9) << c.what;
    }
}

TEST(PromotionProductStrategy, LineOutsideTheSetAllocationKeepsItsEarlierDiscount) {
    // "5" gives 1 off every unit; "6" gives 5 off per unit on 2 whole sets of 3 (A 3, C 3; B none).
    auto flat = productOff("5", VT::amount, 1);
    auto sets = productOff("6", VT::amount, 5);
    sets->repeatType = DiscountRepeatType::set;
    sets->minCartQty = 3;
    sets->scope.maxRepeat = 2;
    const auto r = run(cart({{"A", 4, 10}, {"B", 2, 10}, {"C", 3, 10}}), {flat, sets});
    EXPECT_EQ(entries(r), (std::vector<Entry>{{"B", "5", 2}, {"A", "6", 15}, {"C", "6", 15}}));
    EXPECT_NEAR(finalPrice(r, "B"), 9, 1e-9);
    EXPECT_NEAR(finalPrice(r, "A"), 10 - 15.0 / 4, 1e-9);
}
