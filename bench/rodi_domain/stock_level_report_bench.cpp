// The stock level report over 100,000 rows:
//  - StockLevelRead: the reply's JSON text read into the page's rows (rows/s;
//    bytes_per_row is the size of one kept row without its texts);
//  - StockLevelSearch: one search once the 300 ms pause is over, then the
//    visible page; goal p99 within 30 ms;
//  - StockLevelCategoryChange: one category chosen with hide-zero and a sort,
//    then the visible page; goal p99 within 30 ms;
//  - StockLevelPageChange: a page change over the memoised rows and its table
//    cells; goal p99 within 5 ms;
//  - StockLevelCsv: the CSV of all rows built and written to a file, as the
//    export's worker does it (rows/s).
// Run on one core:
//   taskset -c 1 build/release/bench/rodi_domain_bench --benchmark_filter='StockLevel'

#include <benchmark/benchmark.h>

#include <vector>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include "bench_latency.h"
#include "bench_smoke.h"
#include "rodi/domain/report/report_paging.h"
#include "rodi/domain/report/stock_level/stock_level_cubit.h"

namespace {

const char* const kStockBenchCategories[] = {"Beverages", "Snacks", "Dairy", "Bakery", "Household"};

zt_core::Json stockLevelReply(int count) {
    zt_core::Json rows = zt_core::Json::array();
    for (int i = 0; i < count; ++i) {
        const double stock = (i % 50) - 5 + (i % 4 == 0 ? 0.5 : 0);
        rows.push_back({{"variantID", i + 1},
                        {"productID", i + 1},
                        {"inventory", stock},
                        {"inventoryCost", stock * 12.5},
                        {"barcode", QStringLiteral("GS%1").arg(i + 1, 8, 10, QChar(u'0')).toStdString()},
                        {"sku", QStringLiteral("SKU-%1").arg(i + 1).toStdString()},
                        {"productName", QStringLiteral("Product %1 basmati rice").arg(i + 1).toStdString()},
                        {"variantName", ""},
                        {"unitName", "Piece"},
                        {"categoryName", kStockBenchCategories[i % 5]},
                        {"brandName", i % 2 == 0 ? "Sellory Basics" : "Acme"},
                        {"subCategoryName", ""},
                        {"displayMRP", 20},
                        {"enableProductGroup", i % 9 == 0 ? 1 : 0}});
    }
    return {{"status", true}, {"count", count}, {"variantList", std::move(rows)}};
}

std::shared_ptr<const rodi::StockLevelRows> stockRows(const zt_core::Json& reply) {
    zt_core::StockLevel level = zt_core::StockLevel::fromResponse(zt_core::StockLevelResponse::fromJson(reply));
    return std::make_shared<const rodi::StockLevelRows>(std::move(level.items));
}

void BM_StockLevelRead(benchmark::State& state) {
    const int count = zt_bench::benchSize(100000, 200);
    const std::string text = stockLevelReply(count).dump();
    for (auto _ : state) {
        const auto rows = stockRows(zt_core::Json::parse(text));
        benchmark::DoNotOptimize(rows->data());
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["bytes_per_row"] = static_cast<double>(sizeof(zt_core::StockLevelItem));
    state.counters["reply_bytes_per_row"] = static_cast<double>(text.size()) / count;
}
BENCHMARK(BM_StockLevelRead)->Unit(benchmark::kMillisecond);

void BM_StockLevelSearch(benchmark::State& state) {
    const auto rows = stockRows(stockLevelReply(zt_bench::benchSize(100000, 200)));
    const QStringList queries = {QStringLiteral("b"), QStringLiteral("bas"), QStringLiteral("basmati"),
                                 QStringLiteral("product 12"), QStringLiteral("rice"), QStringLiteral("zz")};
    std::vector<double> samples;
    int at = 0;
    for (auto _ : state) {
        rodi::StockLevelRowsMemo memo;  // a new query: filtered afresh
        rodi::StockLevelQuery query;
        query.search = queries[at++ % queries.size()];
        QElapsedTimer timer;
        timer.start();
        const auto& shown = memo.rows(rows, query);
        const auto page = rodi::ReportPaging{1, 10}.visibleSlice(shown);
        benchmark::DoNotOptimize(page.data());
        samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    zt_bench::reportLatencies(state, samples);
}
BENCHMARK(BM_StockLevelSearch)->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(200));

void BM_StockLevelCategoryChange(benchmark::State& state) {
    const auto rows = stockRows(stockLevelReply(zt_bench::benchSize(100000, 200)));
    std::vector<double> samples;
    int at = 0;
    for (auto _ : state) {
        rodi::StockLevelRowsMemo memo;
        rodi::StockLevelQuery query;
        query.categoryName = QString::fromLatin1(kStockBenchCategories[at++ % 5]);
        query.hideZeroStock = true;
        query.sortBy = zt_core::SortDataBy::highToLow;
        QElapsedTimer timer;
        timer.start();
        const auto& shown = memo.rows(rows, query);
        const auto page = rodi::ReportPaging{1, 10}.visibleSlice(shown);
        benchmark::DoNotOptimize(page.data());
        samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    zt_bench::reportLatencies(state, samples);
}
BENCHMARK(BM_StockLevelCategoryChange)->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(200));

void BM_StockLevelPageChange(benchmark::State& state) {
    const auto rows = stockRows(stockLevelReply(zt_bench::benchSize(100000, 200)));
    rodi::StockLevelRowsMemo memo;
    rodi::StockLevelQuery query;
    query.search = QStringLiteral("rice");
    memo.rows(rows, query);
    const auto price = [](double v) { return QString::number(v, 'f', 2); };
    std::vector<double> samples;
    int page = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const auto& shown = memo.rows(rows, query);
        const auto visible = rodi::ReportPaging{page++ % 100 + 1, 50}.visibleSlice(shown);
        std::vector<QStringList> cells;
        cells.reserve(visible.size());
        for (const auto* row : visible) cells.push_back(rodi::stockLevelTableRow(*row, true, price));
        benchmark::DoNotOptimize(cells.data());
        samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    zt_bench::reportLatencies(state, samples);
    state.counters["filterings"] = memo.computations();
}
BENCHMARK(BM_StockLevelPageChange)->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(500));

void BM_StockLevelCsv(benchmark::State& state) {
    const int count = zt_bench::benchSize(100000, 200);
    const auto rows = stockRows(stockLevelReply(count));
    const auto shown = rodi::getFilteredData(*rows, {});
    QTemporaryDir folder;
    for (auto _ : state) {
        const QString text = rodi::CsvText::build({}, rodi::stockLevelCsvHeader(true), rodi::stockLevelCsvRows(shown, true));
        const auto outcome = rodi::writeCsvFile({folder.path(), folder.path()}, QStringLiteral("bench.csv"), text);
        benchmark::DoNotOptimize(outcome.path);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StockLevelCsv)->Unit(benchmark::kMillisecond);

}  // namespace
