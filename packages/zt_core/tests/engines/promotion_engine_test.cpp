#include <gtest/gtest.h>

#include "promotion_fixtures.h"
#include "zt_core/promotion_engine/discount_resolution_layer.h"

using namespace promo_test;
using VT = DiscountValueType;

namespace {

QStringList ids(const std::vector<DiscountPtr>& list) {
    QStringList out;
    for (const auto& d : list) out << d->id;
    return out;
}

std::vector<DiscountSlotInfo> slot(int day, const char* start, const char* end) {
    return {{day, QString::fromLatin1(start), QString::fromLatin1(end)}};
}

}  // namespace

TEST(PromotionEngine, CandidateResolution) {
    const CartSnapshot c = cart({{"a", 2, 500, QString("C1")}, {"b", 1, 50, QString("C2")}});  // cart value 1050

    auto voucher = productOff("voucher", VT::percentage, 5);
    voucher->isVoucherEnabled = true;
    auto minValueMet = orderOff("min1050", VT::percentage, 5);
    minValueMet->scope.minCartValue = 1050;  // equal passes
    auto minValueMissed = orderOff("min1051", VT::percentage, 5);
    minValueMissed->scope.minCartValue = 1051;
    auto emptyOrder = orderOff("orderAll", VT::percentage, 5);  // no base ids: every line
    auto emptyProduct = productOff("productNone", VT::percentage, 5, EntityType::product, {});
    auto otherCategory = productOff("C9", VT::percentage, 5, EntityType::category, {"C9"});
    auto lowerAll = productOff("lowerAll", VT::percentage, 5, EntityType::category, {"all"});
    auto allAnd12 = productOff("allAnd12", VT::percentage, 5, EntityType::category, {"ALL", "12"});
    auto promoMet = buyGet("promo2", 2, 1, VT::free, 0, EntityType::category, {"C1"}, EntityType::category, {"C2"});
    auto promoMissed = buyGet("promo3", 3, 1, VT::free, 0, EntityType::category, {"C1"}, EntityType::category, {"C2"});
    auto sleeping = productOff("slotted", VT::percentage, 5);
    sleeping->slotInfo = slot(2, "09:00", "17:00");  // Tuesdays only; the clock says Monday
    auto late = productOff("p5", VT::percentage, 5);
    late->priority = 5;
    auto early = productOff("p1", VT::percentage, 5);
    early->priority = 1;

    const DiscountResolutionLayer layer([] { return monday(); });
    const auto candidates = layer.resolve(
        c, {minValueMet, voucher, minValueMissed, emptyOrder, emptyProduct, otherCategory, lowerAll, allAnd12, promoMet,
            promoMissed, sleeping, late, early});
    EXPECT_EQ(ids(candidates), (QStringList{"lowerAll", "p1", "p5", "promo2", "min1050", "orderAll"}));
}

TEST(PromotionEngine, AutoApplyAndJoiningWithoutRepeats) {
    auto a = productOff("1", VT::percentage, 5);
    a->applyMode = DiscountApplyMode::automatic;
    auto b = productOff("2", VT::percentage, 5);
    auto sameIdAsA = productOff("1", VT::amount, 99);
    EXPECT_EQ(ids(DiscountResolutionLayer::filterAutoApply({b, a})), QStringList{"1"});
    const auto joined = uniqueDiscounts({a, b, sameIdAsA});
    ASSERT_EQ(joined.size(), 2u);
    EXPECT_EQ(joined[0]->value.type, VT::percentage);  // the first one added stays
    EXPECT_TRUE(*a == *sameIdAsA);
    EXPECT_EQ(qHash(*a), qHash(*sameIdAsA));
}

TEST(PromotionEngine, RunOrderSelectionAndEligibility) {
    // Priority decides within a kind: equal flat amounts, the first to run stays.
    auto p5 = productOff("p5", VT::amount, 10);
    p5->priority = 5;
    auto p1 = productOff("p1", VT::amount, 10);
    p1->priority = 1;
    EXPECT_EQ(entries(run(cart({{"a", 1, 100}}), {p5, p1})), (std::vector<Entry>{{"a", "p1", 10}}));

    // Kinds run product, promotional, order whatever the list order.
    auto order = orderOff("o", VT::percentage, 10);
    auto product = productOff("p", VT::amount, 20);
    EXPECT_EQ(entries(run(cart({{"a", 1, 100}}), {order, product})),
              (std::vector<Entry>{{"a", "p", 20}, {"a", "o", 8}}));

    // Only the selected ids run.
    auto seven = productOff("7", VT::amount, 1);
    auto nine = productOff("9", VT::amount, 2);
    EXPECT_EQ(entries(run(cart({{"a", 1, 100}}), {seven, nine}, false, monday(), {"7"})),
              (std::vector<Entry>{{"a", "7", 1}}));

    // Cart value 1050 before, 950 after a product discount of 100: the order discount with a
    // minimum of 1000 is a candidate but not eligible in the run.
    auto hundredOff = productOff("h", VT::amount, 100, EntityType::product, {"Pa"});
    auto min1000 = orderOff("m", VT::percentage, 10);
    min1000->scope.minCartValue = 1000;
    const CartSnapshot c = cart({{"a", 1, 1000}, {"b", 1, 50}});
    EXPECT_EQ(ids(DiscountResolutionLayer([] { return monday(); }).resolve(c, {min1000})), QStringList{"m"});
    EXPECT_EQ(entries(run(c, {hundredOff, min1000})), (std::vector<Entry>{{"a", "h", 100}}));

    // Product minimum quantity over the whole cart.
    auto needs4 = productOff("q", VT::amount, 1);
    needs4->minCartQty = 4;
    EXPECT_TRUE(run(cart({{"a", 3, 10}}), {needs4}).appliedDiscounts.empty());
    EXPECT_EQ(run(cart({{"a", 2, 10}, {"b", 2, 10}}), {needs4}).appliedDiscounts.size(), 2u);

    // maxRepeat 1 listed once is eligible (no entry of it exists before it runs).
    auto once = productOff("r", VT::amount, 1);
    once->scope.maxRepeat = 1;
    EXPECT_EQ(run(cart({{"a", 1, 10}, {"b", 1, 10}}), {once}).appliedDiscounts.size(), 2u);

    // A slot that is not open now keeps the discount out of the run.
    auto tuesday = productOff("t", VT::amount, 1);
    tuesday->slotInfo = slot(2, "00:00", "23:59");
    EXPECT_TRUE(run(cart({{"a", 1, 10}}), {tuesday}).appliedDiscounts.empty());
    EXPECT_EQ(run(cart({{"a", 1, 10}}), {tuesday}, false, monday().addDays(1)).appliedDiscounts.size(), 1u);
}

TEST(PromotionEngine, ResultShapes) {
    EXPECT_TRUE(run(CartSnapshot{}, {productOff("1", VT::percentage, 10), orderOff("2", VT::amount, 5)})
                    .products.empty());

    // A repeated line key is refused: one of the two lines would lose its amounts.
    EXPECT_THROW(run(cart({{"a", 1, 100}, {"b", 1, 10}, {"a", 1, 200}}), {productOff("1", VT::percentage, 10)}),
                 DuplicateLineKeyError);
    const auto r = run(cart({{"a", 1, 200}, {"b", 1, 10}}), {productOff("1", VT::percentage, 10)});
    ASSERT_EQ(r.products.size(), 2u);
    EXPECT_EQ(r.products[0].productId, "a");
    EXPECT_EQ(r.products[0].originalPrice, 200);
    EXPECT_EQ(r.products[0].finalPrice, 180);
    EXPECT_EQ(r.discountProductMap().value("a").size(), 1u);
    EXPECT_EQ(r.productMap().value("b").finalPrice, 9);
    EXPECT_EQ(r.products[1].toString(), "ProductPricingResult(productId: b, originalPrice: 10.0, finalPrice: 9.0)");
    EXPECT_EQ(r.appliedDiscounts[1].toString(),
              "ResolvedProductDiscount(productId: b, sourceDiscountId: 1, amount: 1.0, sequence: 0)");
    EXPECT_TRUE(r.toString().startsWith("DiscountEngineResult(products: [ProductPricingResult(productId: a"));
}

TEST(PromotionEngine, ExclusivityTable) {
    // Lines a and b of category C, one unit at 100 each; figures worked in the comments.
    struct Case {
        const char* what;
        CartSnapshot cart;
        std::vector<DiscountPtr> discounts;
        std::vector<Entry> entries;
        std::vector<std::pair<QString, double>> prices;
    };
    auto excl = [](DiscountPtr d) {
        auto copy = std::const_pointer_cast<BaseDiscount>(d);
        copy->removeOtherDiscount = true;
        return d;
    };
    auto prio = [](DiscountPtr d, int p) {
        std::const_pointer_cast<BaseDiscount>(d)->priority = p;
        return d;
    };
    const CartSnapshot ab = cart({{"a", 1, 100, QString("C")}, {"b", 1, 100, QString("C")}});
    std::vector<Case> cases;
    // Exclusive 50 run after a plain 80 on the same line replaces it.
    cases.push_back({"plain 80 then exclusive 50", cart({{"a", 1, 100}}),
                     {prio(productOff("80", VT::amount, 80), 0), prio(excl(productOff("50", VT::amount, 50)), 1)},
                     {{"a", "50", 50}}, {{"a", 50}}});
    // Run first, the exclusive 50 blocks the plain 80 on its scope.
    cases.push_back({"exclusive 50 then plain 80", cart({{"a", 1, 100}}),
                     {prio(excl(productOff("50", VT::amount, 50)), 0), prio(productOff("80", VT::amount, 80), 1)},
                     {{"a", "50", 50}}, {{"a", 50}}});
    // Product 10 % on a (a 90), buy-1-get-1 flat 20 on b (b 80), then an exclusive 10 % order
    // discount (17 over 170) clears them, gives everything back and runs again on 200: 10 each.
    cases.push_back({"exclusive order discount after product and promotion", ab,
                     {productOff("p", VT::percentage, 10, EntityType::product, {"Pa"}),
                      buyGet("g", 1, 1, VT::amount, 20, EntityType::category, {"C"}, EntityType::category, {"C"}),
                      excl(orderOff("o", VT::percentage, 10, false))},
                     {{"a", "o", 10}, {"b", "o", 10}}, {{"a", 90}, {"b", 90}}});
    // Exclusive 30 on a (a 70); exclusive order flat 17 over 170: totals 30 against 17, the
    // product discount wins and the order discount is given back everywhere.
    cases.push_back({"two exclusives: the larger total stays", ab,
                     {excl(productOff("x", VT::amount, 30, EntityType::product, {"Pa"})),
                      excl(orderOff("o", VT::amount, 17, false))},
                     {{"a", "x", 30}}, {{"a", 70}, {"b", 100}}});
    // Exclusive 20 on a; exclusive order flat 20 over 180: equal totals, the later one stays and
    // is computed again on 200.
    cases.push_back({"two exclusives: equal totals keep the later", ab,
                     {excl(productOff("x", VT::amount, 20, EntityType::product, {"Pa"})),
                      excl(orderOff("o", VT::amount, 20, false))},
                     {{"a", "o", 10}, {"b", "o", 10}}, {{"a", 90}, {"b", 90}}});
    // Exclusive 10 % on category C1 grants on a only (c is priced 0); a later plain order
    // discount skips both a and c, c although nothing was granted on it.
    cases.push_back({"blocked lines of a granted exclusive",
                     cart({{"a", 1, 100, QString("C1")}, {"b", 1, 100, QString("C2")}, {"c", 1, 0, QString("C1")}}),
                     {excl(productOff("x", VT::percentage, 10, EntityType::category, {"C1"})),
                      orderOff("o", VT::percentage, 10)},
                     {{"a", "x", 10}, {"b", "o", 10}}, {{"a", 90}, {"b", 90}, {"c", 0}}});
    for (const auto& c : cases) {
        const auto r = run(c.cart, c.discounts);
        EXPECT_EQ(entries(r), c.entries) << c.what;
        for (const auto& [key, price] : c.prices) EXPECT_NEAR(finalPrice(r, key), price, 1e-9) << c.what;
    }
}

TEST(PromotionEngine, TimeSlotsTable) {
    const QDate mon(2026, 12, 14), tue(2026, 12, 15), sun(2026, 12, 20);
    struct Case {
        std::vector<DiscountSlotInfo> windows;
        QDate day;
        QTime time;
        bool active;
    };
    const Case cases[] = {
        {slot(1, "22:00", "02:00"), mon, QTime(23, 30), true},
        {slot(1, "22:00", "02:00"), tue, QTime(1, 0), true},
        {slot(1, "22:00", "02:00"), tue, QTime(1, 59), true},
        {slot(1, "22:00", "02:00"), tue, QTime(2, 1), false},
        {slot(1, "22:00", "02:00"), tue, QTime(3, 0), false},
        {slot(1, "22:00", "02:00"), mon, QTime(21, 59), false},
        {slot(1, "22:00", "02:00"), mon, QTime(1, 0), false},  // the night before belongs to Sunday
        {slot(7, "23:00", "01:00"), mon, QTime(0, 30), true},  // Sunday runs into Monday
        {slot(7, "23:00", "01:00"), sun, QTime(23, 0), true},
        {slot(1, "09:00", "17:00"), mon, QTime(17, 0), true},
        {slot(1, "09:00", "17:00"), mon, QTime(17, 1), false},
        {slot(1, "09:00", "17:00"), tue, QTime(12, 0), false},
        {slot(1, "2026-01-05 22:00:00", "2026-01-06 02:00:00"), tue, QTime(1, 0), true},
        {slot(1, "2026-01-05T09:00:00", "2026-01-05T10:00:00"), mon, QTime(10, 30), false},
        {slot(1, "opening", "closing"), tue, QTime(3, 0), true},  // unreadable times: always open
        {{}, tue, QTime(3, 0), true},
    };
    for (const auto& c : cases) {
        auto d = productOff("s", VT::percentage, 1);
        d->slotInfo = c.windows;
        const QDateTime now(c.day, c.time);
        EXPECT_EQ(DiscountSlotValidator::isDiscountActive(*d, now), c.active)
            << (c.windows.empty() ? std::string("no slot") : c.windows[0].slotStartLocal.toStdString()) << " at "
            << now.toString(Qt::ISODate).toStdString();
    }
    // One open slot among several is enough.
    auto d = productOff("s", VT::percentage, 1);
    d->slotInfo = std::vector<DiscountSlotInfo>{{2, "09:00", "10:00"}, {1, "22:00", "02:00"}};
    EXPECT_TRUE(DiscountSlotValidator::isDiscountActive(*d, QDateTime(tue, QTime(1, 0))));
    EXPECT_EQ(DiscountSlotValidator::minutesOfDay("7:05 pm"), 7 * 60 + 5);
    EXPECT_EQ(DiscountSlotValidator::minutesOfDay("noon"), std::nullopt);
}

TEST(PromotionEngine, UnknownDiscountClassHasNoStrategy) {
    struct Odd final : BaseDiscount {
        Odd() : BaseDiscount(DiscountKind::product) {}
    };
    auto odd = std::make_shared<Odd>();
    odd->id = "odd";
    EXPECT_THROW(run(cart({{"a", 1, 10}}), {odd}), DiscountStrategyMissing);
}
