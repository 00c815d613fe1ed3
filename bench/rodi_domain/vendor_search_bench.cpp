// One keystroke of the vendor picker's type-ahead: 5,000 loaded vendors
// filtered by name, case ignored, as each key is typed.
// Goal: p99 within 16 ms (one frame). Run on one core:
//   taskset -c 1 build/release/bench/rodi_domain_bench --benchmark_filter=VendorSearch

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <vector>

#include "bench_latency.h"
#include "bench_smoke.h"
#include "rodi/domain/inventory/forms/vendor_cubit.h"

namespace {

void BM_VendorSearchKeystroke(benchmark::State& state) {
    const int count = zt_bench::benchSize(5000, 50);
    std::vector<zt_core::Vendor> vendors;
    vendors.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        zt_core::Vendor v;
        v.vendorID = i + 1;
        v.vendorName = QStringLiteral("Supplier %1 Traders of Pune").arg(i + 1);
        vendors.push_back(std::move(v));
    }
    const QStringList keystrokes = {QStringLiteral("S"),  QStringLiteral("SU"),   QStringLiteral("sup"),
                                    QStringLiteral("4"),  QStringLiteral("42"),   QStringLiteral("421"),
                                    QStringLiteral("TR"), QStringLiteral("pune")};
    if (rodi::VendorCubit::filter(vendors, QStringLiteral("SUPPLIER 1 ")).empty()) {
        state.SkipWithError("the names were not searched");
        return;
    }
    std::vector<double> samples;
    int next = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const std::size_t found = rodi::VendorCubit::filter(vendors, keystrokes[next++ % keystrokes.size()]).size();
        benchmark::DoNotOptimize(found);
        samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    zt_bench::reportLatencies(state, samples);
}
BENCHMARK(BM_VendorSearchKeystroke)->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(400));

}  // namespace
