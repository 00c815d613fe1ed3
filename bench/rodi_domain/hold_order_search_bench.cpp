// One keystroke of the held-orders search: 2,000 held orders, each with a
// customer in its restore data, searched by a growing part of a phone number
// (the list page filters the loaded rows at every change of the field).
// Goal: p99 within 16 ms (one frame). The customers are read once per held
// order id and kept; the first keystroke, which reads them, is left out of
// the samples and reported as first_ms. The search gives the positions of
// the matches; the page copies only those. Run on one core:
//   taskset -c 1 build/release/bench/rodi_domain_bench --benchmark_filter=HoldOrderSearch

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <vector>

#include "bench_latency.h"
#include "bench_smoke.h"
#include "rodi/domain/orders/hold_order_restore_mapper.h"
#include "rodi/domain/orders/hold_order_search.h"

namespace {

void BM_HoldOrderSearchKeystroke(benchmark::State& state) {
    const int count = zt_bench::benchSize(2000, 50);
    std::vector<zt_core::HoldOrder> orders;
    orders.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        zt_core::HoldOrder order;
        order.orderID = QStringLiteral("TO-7-%1").arg(i + 1);
        order.orderTime = QDateTime(QDate(2026, 12, 17), QTime(9, 0)).addSecs(-i * 60);
        order.productsList.resize(3);
        zt_core::SelectedCustomer customer;
        customer.id = i + 1;
        customer.firstName = QStringLiteral("Customer %1").arg(i + 1);
        customer.phone = QStringLiteral("98%1").arg(45000000 + i * 37, 8, 10, QLatin1Char('0'));
        order.restoreMeta = rodi::HoldOrderRestoreMapper::buildMeta(false, {}, customer, false, {}, std::nullopt,
                                                                    std::nullopt);
        orders.push_back(std::move(order));
    }
    const QStringList keystrokes = {QStringLiteral("9"), QStringLiteral("98"), QStringLiteral("984"),
                                    QStringLiteral("9845"), QStringLiteral("98450"), QStringLiteral("984500"),
                                    QStringLiteral("98450"), QStringLiteral("9845")};
    rodi::HoldOrderSearch search;
    QElapsedTimer first;
    first.start();
    std::size_t shown = search.filter(orders, keystrokes.front()).size();
    const double firstMs = static_cast<double>(first.nsecsElapsed()) / 1e6;
    if (shown != orders.size()) {
        state.SkipWithError("the customers' phones were not searched");
        return;
    }
    std::vector<double> samples;
    int next = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        shown = search.filter(orders, keystrokes[next++ % keystrokes.size()]).size();
        benchmark::DoNotOptimize(shown);
        samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    state.counters["first_ms"] = firstMs;
    zt_bench::reportLatencies(state, samples);
}
BENCHMARK(BM_HoldOrderSearchKeystroke)->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(400));

}  // namespace
