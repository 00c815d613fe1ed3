// One keystroke of the proforma invoice search: 5,000 invoices of a year's
// range, each with its customers as JSON text in "customersIDs". The
// customer summaries are made once per result (reported as index_ms); a
// keystroke only compares the lower-cased texts.
// Goal: p99 within 10 ms. Run on one core:
//   taskset -c 1 build/release/bench/rodi_domain_bench --benchmark_filter=ProformaSearch

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

#include "bench_latency.h"
#include "bench_smoke.h"
#include "rodi/domain/sales_documents/proforma_invoices.h"

namespace {

void BM_ProformaSearchKeystroke(benchmark::State& state) {
    const int count = zt_bench::benchSize(5000, 50);
    std::vector<rodi::ProformaData> invoices;
    invoices.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        rodi::ProformaData d;
        d.summary.proformaInvoiceID = QStringLiteral("PI3%1").arg(1766000000000LL + i * 6113LL);
        d.summary.billingUsername = QStringLiteral("Anna");
        d.summary.grossBill = 100 + i * 1.25;
        const std::string phone = "98" + std::to_string(45000000 + i * 37);
        d.summary.customersIDs = zt_core::Json::array(
                                     {{{"customerID", i + 1},
                                       {"name", "Customer " + std::to_string(i + 1)},
                                       {"phone", phone},
                                       {"address", {{"city", "Pune"}, {"name", "Customer " + std::to_string(i + 1)}}}}})
                                     .dump();
        invoices.push_back(std::move(d));
    }
    QElapsedTimer indexing;
    indexing.start();
    const rodi::ProformaSearchIndex index(invoices);
    const double indexMs = static_cast<double>(indexing.nsecsElapsed()) / 1e6;
    const QStringList keystrokes = {QStringLiteral("9"),     QStringLiteral("98"),    QStringLiteral("984"),
                                    QStringLiteral("9845"),  QStringLiteral("pi3"),   QStringLiteral("pi317"),
                                    QStringLiteral("cust"),  QStringLiteral("customer 4")};
    if (index.suggestions(QStringLiteral("customer 1")).empty()) {
        state.SkipWithError("the customer summaries were not searched");
        return;
    }
    std::vector<double> samples;
    int next = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const std::size_t found = index.suggestions(keystrokes[next++ % keystrokes.size()]).size();
        benchmark::DoNotOptimize(found);
        samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    state.counters["index_ms"] = indexMs;
    zt_bench::reportLatencies(state, samples);
}
BENCHMARK(BM_ProformaSearchKeystroke)->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(400));

}  // namespace
