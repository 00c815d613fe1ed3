// A report of 50,000 rows by 12 columns opened in the spreadsheet view, on the
// offscreen platform: from handing the rows over to the first frame painted
// (target at most 50 ms). The rows are made before the clock starts, as a
// report page has them from its state holder; the view reads them in place
// and builds only the rows in view, so the figure stays flat as rows grow.
#include <benchmark/benchmark.h>

#include "bench_smoke.h"

#include <QApplication>
#include <QImage>

#include "zt_widgets/widgets/excel_table_view.h"

namespace {

zt_widgets::ExcelTableView::Table reportOf(int rows, int columns) {
    zt_widgets::ExcelTableView::Table table;
    for (int c = 0; c < columns; ++c) table.headers << QStringLiteral("Column %1").arg(c);
    table.rows.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        row.reserve(columns);
        row << QStringLiteral("Product %1").arg(r);
        for (int c = 1; c < columns; ++c) row << QString::number(r * 1.25 + c, 'f', 2);
        table.rows.push_back(std::move(row));
    }
    table.columnWidth = 170;
    table.boldColumns = {3};
    table.columnColors = {{3, QColor(0x2A6AB4)}};
    return table;
}

void BM_ExcelTableOpen(benchmark::State& state) {
    const auto report = reportOf(static_cast<int>(state.range(0)), 12);
    for (auto _ : state) {
        state.PauseTiming();
        auto table = report;  // the page's copy, shared texts
        state.ResumeTiming();
        zt_widgets::ExcelTableView view(std::move(table));
        view.resize(1280, 720);
        view.show();
        const QImage frame = view.grab().toImage();
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        view.hide();
        state.ResumeTiming();
    }
    state.SetLabel("rows x 12 columns, construction to first frame");
}
BENCHMARK(BM_ExcelTableOpen)->Arg(1000)->Arg(zt_bench::benchSize(50000, 1000))->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
