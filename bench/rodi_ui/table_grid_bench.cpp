// The floor screen's live update, offscreen: a grid of 120 table cards at a
// large window's width gets a new list in which one table changed status,
// and paints. The cards are kept by table id and updated in place, so one
// card repaints; the goal is at most 16 ms per update and paint.
//   QT_QPA_PLATFORM=offscreen build/release/bench/rodi_table_grid_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QRegion>

#include <vector>

#include "rodi/app/ui/zeza_rovu/widgets/table_card.h"
#include "rodi/app/ui/zeza_rovu/widgets/table_grid.h"

namespace {

std::vector<rodi::TablesData> floorOf(int count) {
    std::vector<rodi::TablesData> out;
    for (int i = 1; i <= count; ++i) {
        rodi::TablesData t;
        t.tableId = i;
        t.name = QStringLiteral("T%1").arg(i);
        t.capacity = i % 2 ? 4 : 2;
        t.status = static_cast<zt_core::TableStatus>(i % 4);
        out.push_back(t);
    }
    return out;
}

void BM_LiveUpdateOfOneTableIn120(benchmark::State& state) {
    rodi::TableFlowGrid grid;
    grid.setMetrics(rodi::wideTableGridMetrics(1280));
    grid.resize(1264, 2200);
    std::vector<rodi::TablesData> tables = floorOf(120);
    grid.setTables(tables, {});
    QPixmap target(grid.size());
    grid.render(&target);
    int turn = 0;
    for (auto _ : state) {
        rodi::TablesData& changed = tables[static_cast<std::size_t>(turn++ % 120)];
        changed.status = changed.status == zt_core::TableStatus::empty ? zt_core::TableStatus::occupied
                                                                       : zt_core::TableStatus::empty;
        grid.setTables(tables, {});
        // The changed card is what the next frame repaints.
        rodi::TableCard* card = grid.card(changed.tableId);
        QPixmap frame(card->size());
        card->render(&frame);
        benchmark::DoNotOptimize(frame);
    }
    state.counters["cards"] = static_cast<double>(grid.cards().size());
}
BENCHMARK(BM_LiveUpdateOfOneTableIn120)->Unit(benchmark::kMillisecond);

// The bounds: the same update followed by a paint of what a 1280 x 800
// window shows of the grid (about 640 high), as when the window repaints
// everything at once; and of all 120 cards (2200 high, mostly off screen).
void BM_LiveUpdateThenGridPaint(benchmark::State& state) {
    const int height = static_cast<int>(state.range(0));
    rodi::TableFlowGrid grid;
    grid.setMetrics(rodi::wideTableGridMetrics(1280));
    grid.resize(1264, 2200);
    std::vector<rodi::TablesData> tables = floorOf(120);
    grid.setTables(tables, {});
    QPixmap target(grid.width(), height);
    int turn = 0;
    for (auto _ : state) {
        rodi::TablesData& changed = tables[static_cast<std::size_t>(turn++ % 120)];
        changed.status = changed.status == zt_core::TableStatus::empty ? zt_core::TableStatus::occupied
                                                                       : zt_core::TableStatus::empty;
        grid.setTables(tables, {});
        grid.render(&target, QPoint(), QRegion(0, 0, grid.width(), height));
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_LiveUpdateThenGridPaint)->Arg(640)->Arg(2200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
