#include <gtest/gtest.h>

#include "promotion_fixtures.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/promotion_engine/promotional_discount_strategy3.h"
#include "zt_testing/test_support.h"

using namespace promo_test;
using VT = DiscountValueType;

namespace {

std::shared_ptr<PromotionalDiscount> buy2Get1FreeInCategory() {
    return buyGet("7", 2, 1, VT::free, 0, EntityType::category, {"C"}, EntityType::category, {"C"});
}

}  // namespace

TEST(PromotionBuyGet, Buy2Get1OverThreeLinesGoesToCheapestOrCostliest) {
    // One unit each at 100, 60, 30, all base and target: one application.
    // Cheapest-first reserves the dearest two as base (100, 60) and frees the 30;
    // costliest-first reserves the cheapest two (30, 60) and frees the 100.
    struct Case {
        bool cheapestFirst;
        std::vector<Entry> entries;
        std::vector<std::pair<QString, double>> prices;
    };
    const Case cases[] = {
        {true, {{"c", "7", 30}}, {{"a", 100}, {"b", 60}, {"c", 0}}},
        {false, {{"a", "7", 100}}, {{"a", 0}, {"b", 60}, {"c", 30}}},
    };
    const CartSnapshot c = cart({{"a", 1, 100, QString("C")}, {"b", 1, 60, QString("C")}, {"c", 1, 30, QString("C")}});
    for (const auto& k : cases) {
        const auto r = run(c, {buy2Get1FreeInCategory()}, k.cheapestFirst);
        EXPECT_EQ(entries(r), k.entries) << "cheapest first: " << k.cheapestFirst;
        for (const auto& [key, price] : k.prices) EXPECT_NEAR(finalPrice(r, key), price, 1e-9) << key.toStdString();
    }
}

TEST(PromotionBuyGet, TwoLinesOfOneCategory) {
    // X 2 units at 100, Y 1 unit at 50.
    const CartSnapshot c = cart({{"X", 2, 100, QString("C")}, {"Y", 1, 50, QString("C")}});
    auto r = run(c, {buy2Get1FreeInCategory()}, /*cheapestFirst=*/true);
    EXPECT_EQ(entries(r), (std::vector<Entry>{{"Y", "7", 50}}));
    EXPECT_EQ(finalPrice(r, "Y"), 0);
    r = run(c, {buy2Get1FreeInCategory()}, /*cheapestFirst=*/false);
    EXPECT_EQ(entries(r), (std::vector<Entry>{{"X", "7", 100}}));
    EXPECT_EQ(finalPrice(r, "X"), 50);  // one of two units free
}

TEST(PromotionBuyGet, BuyThreeOfBrandAGetOneOfBrandBAtHalfPrice) {
    // 7 units of A make two applications (6 base units); B lines at 30, 40, 50.
    const CartSnapshot c = cart({{"a", 7, 10, {}, QString("A")},
                                 {"b30", 1, 30, {}, QString("B")},
                                 {"b40", 1, 40, {}, QString("B")},
                                 {"b50", 1, 50, {}, QString("B")}});
    struct Case {
        bool cheapestFirst;
        std::optional<qint64> maxRepeat;
        std::vector<Entry> entries;
    };
    const Case cases[] = {
        {false, 0, {{"b50", "3", 25}, {"b40", "3", 20}}},
        {true, 0, {{"b30", "3", 15}, {"b40", "3", 20}}},
        {false, 1, {{"b50", "3", 25}}},
        {true, 1, {{"b30", "3", 15}}},
    };
    for (const auto& k : cases) {
        auto d = buyGet("3", 3, 1, VT::percentage, 50, EntityType::brand, {"A"}, EntityType::brand, {"B"});
        d->scope.maxRepeat = k.maxRepeat;
        EXPECT_EQ(entries(run(c, {d}, k.cheapestFirst)), k.entries)
            << "cheapest " << k.cheapestFirst << " maxRepeat " << *k.maxRepeat;
    }
}

TEST(PromotionBuyGet, EdgeCases) {
    // Base units only, nothing left for a target once the base is reserved.
    EXPECT_TRUE(run(cart({{"X", 2, 100, QString("C")}}), {buy2Get1FreeInCategory()}).appliedDiscounts.empty());

    // Two promotions over the same lines both count every unit: the free unit is discounted twice,
    // the second time on what the first left (a 10 % of 0 grants nothing, so use flat amounts).
    const CartSnapshot c = cart({{"X", 2, 100, QString("C")}, {"Y", 1, 50, QString("C")}});
    auto first = buyGet("1", 2, 1, VT::amount, 10, EntityType::category, {"C"}, EntityType::category, {"C"});
    auto second = buyGet("2", 2, 1, VT::amount, 5, EntityType::category, {"C"}, EntityType::category, {"C"});
    const auto r = run(c, {first, second}, true);
    EXPECT_EQ(entries(r), (std::vector<Entry>{{"Y", "1", 10}, {"Y", "2", 5}}));
    EXPECT_EQ(finalPrice(r, "Y"), 35);

    // A re-price above the target's price would raise it: nothing is granted.
    auto up = buyGet("4", 2, 1, VT::rePrice, 80, EntityType::category, {"C"}, EntityType::category, {"C"});
    EXPECT_TRUE(run(c, {up}, true).appliedDiscounts.empty());

    // A flat amount above the price stops at a zero line total.
    auto big = buyGet("5", 2, 1, VT::amount, 500, EntityType::category, {"C"}, EntityType::category, {"C"});
    const auto capped = run(c, {big}, true);
    EXPECT_EQ(entries(capped), (std::vector<Entry>{{"Y", "5", 50}}));
    EXPECT_EQ(finalPrice(capped, "Y"), 0);
}

TEST(PromotionBuyGet, ZeroQuantityPromotionReturnsAtOnce) {
    // Asks for no base unit and grants no target unit: it would repeat forever.
    const CartSnapshot c = cart({{"X", 5, 100}, {"Y", 3, 50}});
    GreedyBaseConsumptionPolicy policy;
    const LineValues available{5, 3};
    EXPECT_EQ(policy.resolveApplications({0, 1}, available, std::nullopt, {0, 1}, 0, 0), 0);
    EXPECT_EQ(policy.resolveApplications({0, 1}, available, 0, {0, 1}, 0, 0), 0);
    EXPECT_EQ(policy.resolveApplications({0, 1}, available, std::nullopt, {0, 1}, -1, -1), 0);
    // Either side alone bounds the repetition: 8 target units one at a time; base units two at a time.
    EXPECT_EQ(policy.resolveApplications({0, 1}, available, std::nullopt, {0, 1}, 0, 1), 8);
    EXPECT_EQ(policy.resolveApplications({0}, available, std::nullopt, {1}, 2, 0), 2);

    auto zero = buyGet("9", 0, 0, VT::free, 0, EntityType::product, {"ALL"}, EntityType::product, {"ALL"});
    EXPECT_TRUE(run(c, {zero}).appliedDiscounts.empty());
}

TEST(PromotionBuyGet, TargetPolicyFollowsThePreference) {
    zt_testing::TempFolder folder;
    SharedPrefImpl::initSync(folder.file("prefs.json"));
    SharedPrefImpl prefs;
    const CartSnapshot c = cart({{"X", 2, 100, QString("C")}, {"Y", 1, 50, QString("C")}});
    auto freeLine = [&] {
        const DiscountStrategyRegistry registry = DiscountStrategyRegistry::fromPreference(&prefs);
        MainDiscountEngine engine(registry, [] { return monday(); });
        const auto r = engine.execute({c, {buy2Get1FreeInCategory()}, {}});
        return r.appliedDiscounts.empty() ? QString() : r.appliedDiscounts.front().productId;
    };
    EXPECT_EQ(freeLine(), "X");  // absent: costliest first
    prefs.putBool("promotion_target_cheapest_first", true);
    EXPECT_EQ(freeLine(), "Y");
    prefs.putInt("promotion_target_cheapest_first", 1);  // unreadable as a flag: false
    EXPECT_EQ(freeLine(), "X");
    EXPECT_EQ(DiscountStrategyRegistry::fromPreference(nullptr).strategies().size(), 3u);
    SharedPrefImpl::close();
}
