// One change of an inventory cart of 500 lines with 1,000 product tiles
// shown: the map of product id to tile label is made once for the cart state
// and every tile looks its label up, instead of each tile searching the cart.
// Goal: p99 within 30 ms for the labels (the widgets' own repaint apart).
//   taskset -c 1 build/release/bench/rodi_domain_bench --benchmark_filter=InventoryTileLabels

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

#include "bench_smoke.h"
#include "rodi/domain/inventory/operation/inventory_operation_rules.h"

namespace {

void BM_InventoryTileLabelsAfterACartChange(benchmark::State& state) {
    const int lines = zt_bench::benchSize(500, 20);
    const int tiles = zt_bench::benchSize(1000, 40);
    rodi::cart::CartItemState cart;
    for (int i = 0; i < lines; ++i) {
        zt_core::CartItem line;
        line.productId = i * 2 + 1;
        line.name = QStringLiteral("Product %1").arg(i);
        line.qty = 1 + i % 7;
        if (i % 3 == 0) line.unit = zt_core::MeasurementUnit{QStringLiteral("Kilogram"), 2, 1, 2};
        cart.items->push_back(rodi::cart::lineOf(std::move(line)));
    }
    std::vector<double> samples;
    int next = 0;
    for (auto _ : state) {
        // The change: one line's quantity, then every tile's label.
        auto* changed = rodi::cart::asCartItem((*cart.items)[static_cast<std::size_t>(next++ % lines)]);
        changed->qty += 1;
        QElapsedTimer timer;
        timer.start();
        const auto labels = rodi::inventory_operation::tileLabels(&cart);
        int shown = 0;
        for (int id = 0; id < tiles; ++id) shown += labels.count(id) ? 1 : 0;
        benchmark::DoNotOptimize(shown);
        samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(samples.begin(), samples.end());
    const auto at = [&samples](double share) {
        return samples[std::min(samples.size() - 1,
                                static_cast<std::size_t>(share * static_cast<double>(samples.size())))];
    };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = samples.back();
}
BENCHMARK(BM_InventoryTileLabelsAfterACartChange)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(zt_bench::benchIterations(400));

}  // namespace
