#include <benchmark/benchmark.h>

#include "cart_bench_fixture.h"
#include "zt_core/utils/memory_policy.h"

using namespace zt_core;
using namespace cart_bench;

// The program's allocator policy, set before the benchmarks as pos_app's
// main sets it: the reprice allocates and frees thousands of small blocks,
// and glibc's defaults (fast bins merged late, in one pass) are not what the
// till runs with.
static const bool kProgramMemoryPolicy = (applyMemoryPolicy(), true);

// One recalculation as the cart state holder runs it after a change: the
// snapshot, the automatic discounts that can apply, then the priced cart.
static void BM_CartRecalculation(benchmark::State& state) {
    const std::vector<BasicCart> lines = benchCart(static_cast<int>(state.range(0)));
    const CartPricing pricing;
    std::size_t granted = 0;
    for (auto _ : state) {
        const CartCalculatedAmount r = pricing.reprice(lines);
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
