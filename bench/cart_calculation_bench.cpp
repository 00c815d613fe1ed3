#include <benchmark/benchmark.h>

#include "zt_core/cart_calculation/advance_cart_calculation.h"
#include "zt_core/promotion_engine/discount_resolution_layer.h"
#include "zt_testing/cart/cart_lines.h"

using namespace zt_core;

namespace {

TaxMap benchTaxes() {
    TaxMap m;
    const struct {
        qint64 id;
        const char* name;
        double rate;
        bool igst;
    } rows[] = {{1, "CGST 9", 9, false}, {2, "SGST 9", 9, false}, {3, "IGST 18", 18, true},
                {4, "CGST 2.5", 2.5, false}, {5, "SGST 2.5", 2.5, false}, {6, "IGST 5", 5, true}};
    for (const auto& r : rows) m.insert(r.id, zt_testing::taxRecord(r.id, r.name, r.rate, r.igst));
    return m;
}

// A supermarket cart: 40 categories, 12 brands, half the lines priced with
// tax, every tenth line carrying a packing charge and every twentieth a
// bundle of three stored children.
std::vector<BasicCart> benchCart(int lines) {
    std::vector<BasicCart> out;
    out.reserve(lines);
    for (int i = 0; i < lines; ++i) {
        BasicCart l = zt_testing::cartLine(i + 1, 10 + (i * 37) % 990, 1 + i % 6,
                                           i % 3 ? QStringList{"1", "2", "3"} : QStringList{"4", "5", "6"}, i % 2);
        l.productId = QString::number(1000 + i % 700);
        l.mrp = l.unitPrice * 1.1;
        l.categoryId = QString::number(i % 40);
        l.brandId = QString::number(i % 12);
        if (i % 10 == 0) l.chargeIds = {"11"};
        if (i % 20 == 5) {
            const double third = l.unitPrice / 3;
            l.bundleChildIntrinsicAmounts = {zt_testing::storedBundleChild(third), zt_testing::storedBundleChild(third),
                                             zt_testing::storedBundleChild(l.unitPrice - 2 * third)};
        }
        out.push_back(std::move(l));
    }
    return out;
}

QStringList idRange(int from, int to) {
    QStringList ids;
    for (int i = from; i < to; ++i) ids << QString::number(i % 40);
    return ids;
}

// Fifty automatic discounts: 34 product, 10 buy-get and 6 order discounts.
std::vector<DiscountPtr> fiftyDiscounts() {
    std::vector<DiscountPtr> out;
    for (int k = 0; k < 34; ++k) {
        auto d = std::make_shared<ProductDiscount>();
        d->id = QString::number(100 + k);
        d->name = QStringLiteral("Product ") + d->id;
        d->applyMode = DiscountApplyMode::automatic;
        d->value = {k % 2 ? DiscountValueType::percentage : DiscountValueType::amount, 2.0 + k % 9, std::nullopt,
                    k % 5 == 0};
        d->scope.baseEntity = EntityType::category;
        d->scope.baseIds = idRange(k, k + 3);
        d->priority = k % 4;
        out.push_back(d);
    }
    for (int k = 0; k < 10; ++k) {
        auto d = std::make_shared<PromotionalDiscount>();
        d->id = QString::number(200 + k);
        d->name = QStringLiteral("Buy get ") + d->id;
        d->applyMode = DiscountApplyMode::automatic;
        d->value = {k % 2 ? DiscountValueType::free : DiscountValueType::percentage, 50, std::nullopt, false};
        d->scope.baseEntity = EntityType::brand;
        d->scope.baseIds = {QString::number(k)};
        d->targetEntity = EntityType::brand;
        d->targetIds = {QString::number((k + 1) % 12)};
        d->minBaseQty = 2;
        d->targetQty = 1;
        out.push_back(d);
    }
    for (int k = 0; k < 6; ++k) {
        auto d = std::make_shared<OrderDiscount>();
        d->id = QString::number(300 + k);
        d->name = QStringLiteral("Order ") + d->id;
        d->applyMode = DiscountApplyMode::automatic;
        d->value = {k % 2 ? DiscountValueType::amount : DiscountValueType::percentage, 5.0 + 10 * k, std::nullopt,
                    false};
        d->allowMerge = k < 2;
        out.push_back(d);
    }
    return out;
}

std::vector<ApplyCharge> benchCharges() {
    ChargeData pack;
    pack.additionalChargeID = 11;
    pack.name = QStringLiteral("Packing");
    pack.chargeType = QStringLiteral("ABSOLUTE");
    pack.appliedOnLevel = QStringLiteral("PRODUCT");
    pack.value = 2;
    ChargeData service = pack;
    service.additionalChargeID = 12;
    service.name = QStringLiteral("Service");
    service.chargeType = QStringLiteral("PERCENTAGE");
    service.appliedOnLevel = QStringLiteral("ORDER");
    service.value = 5;
    service.taxIDs = QStringLiteral("1,2");
    return {ApplyCharge::fromChargeData(pack), ApplyCharge::fromChargeData(service)};
}

}  // namespace

// One recalculation as the cart state holder runs it after a change: the
// snapshot, the automatic discounts that can apply, then the priced cart.
static void BM_CartRecalculation(benchmark::State& state) {
    const std::vector<BasicCart> lines = benchCart(static_cast<int>(state.range(0)));
    const TaxMap taxes = benchTaxes();
    const std::vector<ApplyCharge> charges = benchCharges();
    const std::vector<DiscountPtr> active = fiftyDiscounts();
    const QDateTime now(QDate(2026, 12, 15), QTime(12, 0));
    const LocalClock clock = [now] { return now; };
    const AdvanceCartCalculation calc(DiscountStrategyRegistry::standard(false), clock);
    const DiscountResolutionLayer layer(clock);
    std::size_t granted = 0;
    for (auto _ : state) {
        const CartSnapshot snapshot = calc.getSnapshot(lines, taxes, false);
        const auto automatic = DiscountResolutionLayer::filterAutoApply(layer.resolve(snapshot, active));
        const CartCalculatedAmount r = calc.calculateCart2(snapshot, taxes, charges, automatic, true);
        granted = r.appliedDiscounts.size();
        benchmark::DoNotOptimize(r.amountDetail.total());
    }
    state.counters["discountsGranted"] = static_cast<double>(granted);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CartRecalculation)->Arg(10)->Arg(50)->Arg(100)->Arg(500)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

// The pricing call alone, the discounts already chosen.
static void BM_CalculateCart2(benchmark::State& state) {
    const std::vector<BasicCart> lines = benchCart(static_cast<int>(state.range(0)));
    const TaxMap taxes = benchTaxes();
    const std::vector<ApplyCharge> charges = benchCharges();
    const QDateTime now(QDate(2026, 12, 15), QTime(12, 0));
    const LocalClock clock = [now] { return now; };
    const AdvanceCartCalculation calc(DiscountStrategyRegistry::standard(false), clock);
    const CartSnapshot snapshot = calc.getSnapshot(lines, taxes, false);
    const auto automatic = DiscountResolutionLayer::filterAutoApply(DiscountResolutionLayer(clock).resolve(snapshot, fiftyDiscounts()));
    for (auto _ : state) {
        const CartCalculatedAmount r = calc.calculateCart2(snapshot, taxes, charges, automatic, true);
        benchmark::DoNotOptimize(r.amountDetail.total());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CalculateCart2)->Arg(10)->Arg(50)->Arg(100)->Arg(500)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
