// The sales orders list over 5,000 orders of the month in one answer (the
// simulator program's --demo-sales-orders 5000), at 1280 wide, offscreen.
// - BM_SalesOrdersListShown: from the page's request to its rows painted
//   (request, reply, reading it, the count and the rows in view made).
// - BM_SalesOrdersSuggestionLookup: the suggestions of one keystroke over
//   the loaded orders (trimmed, any case, id, name and phone).
// Goals: p99 within 300 ms for the first, 10 ms for the second; p50_ms,
// p99_ms and max_ms are over the iterations. Run:
//   QT_QPA_PLATFORM=offscreen build/release/bench/rodi_ui_sales_orders_list_bench

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <memory>
#include <vector>

#include "bench_smoke.h"
#include "simulated_page_rig.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_orders_page.h"

namespace {

const int kSalesOrders = zt_bench::benchSize(5000, 200);

struct SalesOrdersRig : zt_bench::SimulatedPageRig {
    SalesOrdersRig()
        : SimulatedPageRig("rodi_ui_sales_orders_list_bench",
                           {QStringLiteral("--demo-sales-orders"), QString::number(kSalesOrders)}, QStringLiteral("sales_orders"),
                           {}) {}
};

// The page at 1280 wide, counting the list's answers.
struct ShownSalesOrders {
    std::unique_ptr<rodi::SalesOrdersPage> page = std::make_unique<rodi::SalesOrdersPage>(true, std::nullopt);
    int results = 0;

    ShownSalesOrders() {
        page->resize(1280, 800);
        QObject::connect(page->cubit(), &zt_core::StateNotifier::stateChanged, [this] {
            if (page->cubit()->state().status == rodi::SalesOrdersStatus::success) ++results;
        });
        page->show();
        zt_testing::spinUntil([this] { return results > 0; }, 60000);
    }
    void paint() {
        if (rodi::SalesOrdersLazyList* list = page->list()) list->viewport()->repaint();
    }
};

void BM_SalesOrdersListShown(benchmark::State& state) {
    SalesOrdersRig rig;
    if (!rig.error.isEmpty()) {
        state.SkipWithError(rig.error.toStdString().c_str());
        return;
    }
    ShownSalesOrders shown;
    std::vector<double> ms;
    rig.simulator.answerMs(QString());  // what signing in and the first list asked
    for (auto _ : state) {
        const int before = shown.results;
        QElapsedTimer clock;
        clock.start();
        shown.page->reload();
        if (!zt_testing::spinUntil([&] { return shown.results > before && shown.page->list(); }, 60000)) {
            state.SkipWithError("no list");
            return;
        }
        shown.paint();
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    state.counters["orders"] = static_cast<double>(shown.page->cubit()->state().orders->size());
    state.counters["rows_made"] = shown.page->list() ? shown.page->list()->rowsMade() : 0;
    zt_bench::reportLatencies(state, ms);
    zt_bench::reportSimulatorTimes(state, rig.simulator);
}

void BM_SalesOrdersSuggestionLookup(benchmark::State& state) {
    SalesOrdersRig rig;
    if (!rig.error.isEmpty()) {
        state.SkipWithError(rig.error.toStdString().c_str());
        return;
    }
    ShownSalesOrders shown;
    const auto orders = shown.page->cubit()->state().orders;
    const QStringList texts = {QStringLiteral("S"), QStringLiteral("SO-"), QStringLiteral(" so-month-012 "),
                               QStringLiteral("customer 49"), QStringLiteral("970000"), QStringLiteral("nothing-like-it")};
    std::vector<double> ms;
    std::size_t found = 0;
    int i = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const std::vector<int> rows = rodi::searchSalesOrders(*orders, texts[i++ % texts.size()]);
        QVariantList values;
        for (int row : rows) values << QVariant((*orders)[static_cast<std::size_t>(row)].salesOrderID);
        found += static_cast<std::size_t>(values.size());
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    benchmark::DoNotOptimize(found);
    zt_bench::reportLatencies(state, ms);
}

}  // namespace

BENCHMARK(BM_SalesOrdersListShown)->Iterations(zt_bench::benchIterations(100))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesOrdersSuggestionLookup)->Iterations(zt_bench::benchIterations(600))->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
