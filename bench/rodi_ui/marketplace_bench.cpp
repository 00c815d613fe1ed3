// The marketplace pages over 5,000 rows in one answer (the simulator
// program's generated shipments and returns, all of today), at 1280 wide,
// offscreen.
// - BM_ManifestFilterRedraw: a filter applied to 5,000 shipments, the list
//   laid out again and the cards in view painted (cards are painted as they
//   come into view, none is built for the rows out of it).
// - BM_ReturnSearchKeystroke: one more character in the return search over
//   5,000 returns, the list laid out again and the rows in view painted.
// Goals: p99 within 50 ms for a filter, 16 ms for a keystroke; p50_ms,
// p99_ms and max_ms are over the iterations. Run:
//   QT_QPA_PLATFORM=offscreen build/release/bench/rodi_ui_marketplace_bench

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>

#include <memory>
#include <vector>

#include "bench_smoke.h"
#include "simulated_page_rig.h"
#include "rodi/app/ui/orders/online_orders/unicommerce/unicommerce_manifest_page.h"
#include "rodi/app/ui/orders/online_orders/unicommerce/unicommerce_return_orders_page.h"
#include "zt_widgets/textfields/search_field.h"

namespace {

const int kMarketplaceRows = zt_bench::benchSize(5000, 200);

struct MarketplaceRig : zt_bench::SimulatedPageRig {
    MarketplaceRig()
        : SimulatedPageRig("rodi_ui_marketplace_bench", {QStringLiteral("--marketplace-rows"), QString::number(kMarketplaceRows)},
                           QStringLiteral("marketplace"), [](zt_core::SharedPrefImpl& preferences) {
                               preferences.putInt(QStringLiteral("enableStoreUnicommerceIntegration"), 1);
                           }) {}
};

// The list laid out for its new rows and the rows in view painted now.
void marketplacePaint(QListView* list) {
    list->doItemsLayout();
    list->viewport()->repaint();
}

void BM_ManifestFilterRedraw(benchmark::State& state) {
    MarketplaceRig rig;
    if (!rig.error.isEmpty()) {
        state.SkipWithError(rig.error.toStdString().c_str());
        return;
    }
    auto page = std::make_unique<rodi::UnicommerceManifestPage>();
    page->resize(1280, 800);
    page->show();
    page->refresh();
    if (!zt_testing::spinUntil([&] { return std::holds_alternative<rodi::UnicommerceManifestLoaded>(page->cubit()->state()); },
                               60000)) {
        state.SkipWithError("no shipments");
        return;
    }
    using Status = rodi::UnicommerceManifestStatus;
    const struct {
        const char* channel;
        const char* courier;
        Status status;
    } filters[] = {{"CH_A", "All", Status::invoice}, {"All", "CR_2", Status::all},  {"CH_B", "CR_1", Status::invoice},
                   {"All", "All", Status::dispatched}, {"All", "All", Status::all}};
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        const auto& f = filters[i++ % std::size(filters)];
        QElapsedTimer clock;
        clock.start();
        page->cubit()->applyFilter(QString::fromLatin1(f.channel), QString::fromLatin1(f.courier), f.status);
        marketplacePaint(page->listView());
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    state.counters["rows"] = static_cast<double>(page->cubit()->allRows().size());
    zt_bench::reportLatencies(state, ms);
}

void BM_ReturnSearchKeystroke(benchmark::State& state) {
    MarketplaceRig rig;
    if (!rig.error.isEmpty()) {
        state.SkipWithError(rig.error.toStdString().c_str());
        return;
    }
    auto page = std::make_unique<rodi::UnicommerceReturnOrdersPage>();
    page->resize(1280, 800);
    page->show();
    page->reload();
    if (!zt_testing::spinUntil([&] { return std::holds_alternative<rodi::UnicommerceReturnListLoaded>(page->cubit()->state()); },
                               60000)) {
        state.SkipWithError("no returns");
        return;
    }
    QLineEdit* edit = page->searchField()->lineEdit();
    const QStringList texts = {QStringLiteral("G"),      QStringLiteral("GR"),       QStringLiteral("GRP"),
                               QStringLiteral("GRPI-1"), QStringLiteral("grso-12"), QString()};
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        edit->setText(texts[i++ % texts.size()]);
        marketplacePaint(page->listView());
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    state.counters["rows"] = static_cast<double>(page->heldRows().size());
    zt_bench::reportLatencies(state, ms);
}

}  // namespace

BENCHMARK(BM_ManifestFilterRedraw)->Iterations(zt_bench::benchIterations(300))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReturnSearchKeystroke)->Iterations(zt_bench::benchIterations(300))->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
