/*
 * Measures the discount engine against a synthetic cart, once as a full calculation and once for
 * the candidate step alone. largeCart and discountMix build their data from loop counters, so two
 * runs work on the same input. Both benchmarks build cart, discounts and clock before the timed
 * loop, which then covers just execute or resolve. The clock handed in returns one fixed time, so
 * the result does not depend on the day of the run.
 */
#include <benchmark/benchmark.h>

#include "zt_core/promotion_engine/discount_resolution_layer.h"
#include "zt_core/promotion_engine/main_discount_engine.h"

using namespace zt_core;

namespace {

// A supermarket-sized cart: many lines over 40 categories and 12 brands,
// with quantities of 1 to 6 and prices of 10 to 1000.
CartSnapshot largeCart(int lines) {
    CartSnapshot c;
    c.products.reserve(lines);
    for (int i = 0; i < lines; ++i) {
        CartProductSnapshot s;
        s.productId = QString::number(i + 1);
        s.catalogProductId = QString::number(1000 + i % 700);
        s.quantity = 1 + i % 6;
        s.consumableQuantity = s.quantity;
        s.unitPrice = 10 + (i * 37) % 990;
        s.workingPrice = s.unitPrice;
        s.mrp = s.unitPrice * 1.1;
        s.taxRate = (i % 3) * 9;
        s.priceIncludesTaxes = i % 2;
        s.categoryId = QString::number(i % 40);
        s.brandId = QString::number(i % 12);
        c.products.push_back(std::move(s));
        // s was moved from on the line before, so the price is read back from the stored element.
        c.subtotal += c.products.back().unitPrice;
    }
    return c;
}

// The upper bound is left out: idRange(3, 8) gives "3" to "7".
QStringList idRange(int from, int to) {
    QStringList ids;
    for (int i = from; i < to; ++i) ids << QString::number(i);
    return ids;
}

std::vector<DiscountPtr> discountMix() {
    std::vector<DiscountPtr> out;
    for (int k = 0; k < 12; ++k) {
        auto d = std::make_shared<ProductDiscount>();
        d->id = QString::number(100 + k);
        d->value = {k % 2 ? DiscountValueType::percentage : DiscountValueType::amount, 5.0 + k, std::nullopt, false};
        d->scope.baseEntity = EntityType::category;
        // Neighbouring discounts overlap by two categories, so they compete for the same lines: k
        // = 0 covers 0 to 4 and k = 1 covers 3 to 7. The last one ends at 37, which leaves
        // categories 38 and 39 without a product discount.
        d->scope.baseIds = idRange(k * 3, k * 3 + 5);
        d->removeOtherDiscount = k == 7;
        d->priority = k % 4;
        if (k == 3) {
            d->repeatType = DiscountRepeatType::set;
            d->minCartQty = 3;
        }
        out.push_back(d);
    }
    for (int k = 0; k < 4; ++k) {
        auto d = std::make_shared<PromotionalDiscount>();
        d->id = QString::number(200 + k);
        d->value = {k % 2 ? DiscountValueType::free : DiscountValueType::percentage, 50, std::nullopt, false};
        d->scope.baseEntity = EntityType::brand;
        d->scope.baseIds = {QString::number(k)};
        d->targetEntity = EntityType::brand;
        // An even k rewards the brand that was bought, an odd k the next one: k = 1 has base brand
        // 1 and target brand 2.
        d->targetIds = {QString::number(k + (k % 2))};
        d->minBaseQty = 2;
        d->targetQty = 1;
        out.push_back(d);
    }
    auto merge = std::make_shared<OrderDiscount>();
    merge->id = "300";
    merge->value = {DiscountValueType::percentage, 5, 2000.0, false};
    merge->allowMerge = true;
    out.push_back(merge);
    auto single = std::make_shared<OrderDiscount>();
    single->id = "301";
    single->value = {DiscountValueType::amount, 150, std::nullopt, false};
    out.push_back(single);
    return out;
}

}  // namespace

// One recalculation of the cart: the engine must finish well within a frame.
static void BM_DiscountEngineLargeCart(benchmark::State& state) {
    const CartSnapshot cart = largeCart(static_cast<int>(state.range(0)));
    const std::vector<DiscountPtr> discounts = discountMix();
    const DiscountStrategyRegistry registry = DiscountStrategyRegistry::standard(false);
    const QDateTime now(QDate(2026, 12, 14), QTime(12, 0));
    const MainDiscountEngine engine(registry, [now] { return now; });
    const DiscountEngineInput input{cart, discounts, {}};
    for (auto _ : state) {
        const DiscountEngineResult r = engine.execute(input);
        benchmark::DoNotOptimize(r.appliedDiscounts.data());
        // Assigned, not summed, so the counter shows the entries of the last run.
        state.counters["entries"] = static_cast<double>(r.appliedDiscounts.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DiscountEngineLargeCart)->Arg(50)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

static void BM_DiscountCandidates(benchmark::State& state) {
    const CartSnapshot cart = largeCart(static_cast<int>(state.range(0)));
    const std::vector<DiscountPtr> discounts = discountMix();
    const QDateTime now(QDate(2026, 12, 14), QTime(12, 0));
    const DiscountResolutionLayer layer([now] { return now; });
    for (auto _ : state) benchmark::DoNotOptimize(layer.resolve(cart, discounts).size());
}
BENCHMARK(BM_DiscountCandidates)->Arg(2000)->Unit(benchmark::kMillisecond);
