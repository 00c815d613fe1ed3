// The online orders page over 5,000 orders in one answer (the simulator
// program's generated ones, all of today), at 1280 wide, offscreen.
// - BM_OnlineOrdersFirstRows: from the page's request to its first rows
//   painted (request, reply, reading it, the summary card, the rows in view).
// - BM_OnlineOrdersSearchKeystroke: one more character in the search, the
//   summary card and the rows in view painted again.
// - BM_OnlineOrdersPlatformChange: another platform chosen, the same.
// Goals: p99 within 300 ms for the first, 16 ms for the others; p50_ms,
// p99_ms and max_ms are over the iterations. Run:
//   QT_QPA_PLATFORM=offscreen build/release/bench/rodi_ui_online_orders_bench

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>

#include <memory>
#include <vector>

#include "bench_smoke.h"
#include "simulated_page_rig.h"
#include "rodi/app/ui/orders/online_orders/online_orders_list_panel.h"
#include "rodi/app/ui/orders/online_orders/online_orders_page.h"
#include "rodi/domain/orders/online_orders_cubit.h"
#include "zt_widgets/textfields/search_field.h"

namespace {

const int kOnlineOrders = zt_bench::benchSize(10000, 200);

// The generated orders are half the aggregator's: 10,000 give 5,000 in one answer.
struct OnlineRig : zt_bench::SimulatedPageRig {
    OnlineRig()
        : SimulatedPageRig("rodi_ui_online_orders_bench", {QStringLiteral("--online-orders"), QString::number(kOnlineOrders)}, QStringLiteral("online"),
                           [](zt_core::SharedPrefImpl& preferences) {
                               preferences.putInt(QStringLiteral("isUrbanpiperIntegrationEnabled"), 1);
                           }) {}
};

// The page at 1280 wide, counting the list's answers.
struct ShownOnlineOrders {
    std::unique_ptr<rodi::OnlineOrdersPage> page = std::make_unique<rodi::OnlineOrdersPage>();
    int results = 0;

    ShownOnlineOrders() {
        page->resize(1280, 800);
        QObject::connect(page->list(), &zt_core::StateNotifier::stateChanged, [this] {
            if (std::holds_alternative<rodi::FetchOnlineOrdersSuccess>(page->list()->state())) ++results;
        });
        page->show();
        zt_testing::spinUntil([this] { return results > 0; }, 60000);
    }
    // The summary card and the rows in view painted now.
    void paint() {
        rodi::OnlineOrdersLeftPanel* panel = page->panel();
        panel->summaryHero()->repaint();
        panel->listView()->viewport()->repaint();
    }
};

void BM_OnlineOrdersFirstRows(benchmark::State& state) {
    OnlineRig rig;
    if (!rig.error.isEmpty()) {
        state.SkipWithError(rig.error.toStdString().c_str());
        return;
    }
    ShownOnlineOrders shown;
    std::vector<double> ms;
    rig.simulator.answerMs(QString());  // what signing in and the first list asked
    for (auto _ : state) {
        const int before = shown.results;
        QElapsedTimer clock;
        clock.start();
        shown.page->panel()->requestList();
        if (!zt_testing::spinUntil([&] { return shown.results > before; }, 60000)) {
            state.SkipWithError("no list");
            return;
        }
        shown.paint();
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    state.counters["rows"] = shown.page->panel()->rowsModel()->rowCount();
    zt_bench::reportLatencies(state, ms);
    zt_bench::reportSimulatorTimes(state, rig.simulator);
}

void BM_OnlineOrdersSearchKeystroke(benchmark::State& state) {
    OnlineRig rig;
    if (!rig.error.isEmpty()) {
        state.SkipWithError(rig.error.toStdString().c_str());
        return;
    }
    ShownOnlineOrders shown;
    QLineEdit* edit = shown.page->panel()->searchField()->lineEdit();
    const QStringList texts = {QStringLiteral("G"), QStringLiteral("GE"), QStringLiteral("GEN-1"), QStringLiteral("gen-12"),
                               QString()};
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        edit->setText(texts[i++ % texts.size()]);
        shown.paint();
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    zt_bench::reportLatencies(state, ms);
}

void BM_OnlineOrdersPlatformChange(benchmark::State& state) {
    OnlineRig rig;
    if (!rig.error.isEmpty()) {
        state.SkipWithError(rig.error.toStdString().c_str());
        return;
    }
    ShownOnlineOrders shown;
    const std::vector<std::optional<QString>> platforms = {QStringLiteral("Swiggy"), QStringLiteral("Zomato"),
                                                           std::nullopt};
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        shown.page->panel()->choosePlatform(platforms[i++ % platforms.size()]);
        shown.paint();
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    zt_bench::reportLatencies(state, ms);
}

}  // namespace

BENCHMARK(BM_OnlineOrdersFirstRows)->Iterations(zt_bench::benchIterations(100))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnlineOrdersSearchKeystroke)->Iterations(zt_bench::benchIterations(300))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnlineOrdersPlatformChange)->Iterations(zt_bench::benchIterations(300))->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
