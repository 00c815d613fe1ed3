// The stock movement report over 100,000 variants and the entity-wise totals:
//  - StockMovementRead: the reply's JSON text read into the page's rows
//    (rows/s; bytes_per_row is the size of one kept row without its texts);
//  - StockMovementSearch: one search once the 300 ms pause is over, with the
//    stock filter, then the visible page; goal p99 within 30 ms;
//  - StockMovementPageChange: a page change over the memoised rows; goal p99
//    within 5 ms;
//  - StockMovementCsv: the 17-column CSV of all rows built and written to a
//    file, as the export's worker does it (rows/s);
//  - EntitySalesTotals: the totals over 100,000 matching rows; goal p99
//    within 30 ms.
// Run on one core:
//   taskset -c 1 build/release/bench/rodi_domain_bench --benchmark_filter='StockMovement|EntitySales'

#include <benchmark/benchmark.h>

#include <vector>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include "bench_latency.h"
#include "bench_smoke.h"
#include "rodi/domain/report/entity_sales_cubits.h"
#include "rodi/domain/report/report_paging.h"
#include "rodi/domain/report/stock_movement_cubit.h"

namespace {

// Generates the reply from the row index alone, so that two runs compare the same rows. The
// remainders by 7, 3, 5 and 40 vary the figures without a random source.
zt_core::Json movementReply(int count) {
    zt_core::Json rows = zt_core::Json::array();
    for (int i = 0; i < count; ++i) {
        // Two neighbouring rows share a product id and differ as Small and Large. The figures are
        // kept consistent, closing being opening plus net: row i = 10 has opening 10, in 3, out 0
        // and transfer 1, so net 2 and closing 12. Closing also reaches zero (i = 0) and, in the
        // large set, goes below it (i = 280 gives -1).
        rows.push_back({{"variantID", i + 1},
                        {"productID", i / 2 + 1},
                        {"productName", QStringLiteral("Product %1 basmati rice").arg(i + 1).toStdString()},
                        {"barcode", QStringLiteral("GP%1").arg(i + 1, 8, 10, QChar(u'0')).toStdString()},
                        {"brandName", "Sellory Basics"},
                        {"sku", QStringLiteral("SKU-%1").arg(i + 1).toStdString()},
                        {"unitName", "Piece"},
                        {"variantName", i % 2 == 0 ? "Small" : "Large"},
                        {"avgCost", "12.5"},  // the back office sends some figures as text
                        {"stockIn", i % 7},
                        {"stockTransfer", i % 3},
                        {"stockValidation", 0},
                        {"stockOut", i % 5},
                        {"stockOpening", i % 40},
                        {"stockNet", i % 7 - i % 5 - i % 3},
                        {"stockClosing", i % 40 + i % 7 - i % 5 - i % 3},
                        {"stockClosingCost", 120.0},
                        {"itr", 0.5},
                        {"dsi", 30},
                        {"avgStockLevel", 20.0}});
    }
    return {{"status", true}, {"variantList", std::move(rows)}};
}

// Takes the reply through the response and the movement model into the report's own rows. They
// come back shared and const, so a memo and its caller can use the same rows without a copy and
// neither can change them.
std::shared_ptr<const rodi::StockVariants> movementRows(const zt_core::Json& reply) {
    const zt_core::StockMovement movement =
            zt_core::StockMovement::fromResponse(zt_core::StockMovementResponse::fromJson(reply));
    auto rows = std::make_shared<rodi::StockVariants>();
    rows->reserve(movement.items.size());
    for (const auto& item : movement.items) rows->push_back(rodi::StockVariant::fromItem(item));
    return rows;
}

// The reply is turned into text once, before the loop, so an iteration covers parsing, conversion
// and the freeing of what both built.
void BM_StockMovementRead(benchmark::State& state) {
    const int count = zt_bench::benchSize(100000, 200);
    const std::string text = movementReply(count).dump();
    for (auto _ : state) {
        const auto rows = movementRows(zt_core::Json::parse(text));
        benchmark::DoNotOptimize(rows->data());
    }
    // The library divides this by the elapsed time, which makes the rate rows per second and not
    // replies per second.
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["bytes_per_row"] = static_cast<double>(sizeof(rodi::StockVariant));
    state.counters["reply_bytes_per_row"] = static_cast<double>(text.size()) / count;
}
// No iteration count is fixed here, because a rate is reported and not percentiles; the library
// runs as many as it needs for a steady time.
BENCHMARK(BM_StockMovementRead)->Unit(benchmark::kMillisecond);

void BM_StockMovementSearch(benchmark::State& state) {
    const auto rows = movementRows(movementReply(zt_bench::benchSize(100000, 200)));
    // The queries differ in how much they hit. "basmati" and "b" occur in all rows, "large" in
    // half of them, and "gp0001", with case ignored, begins the barcodes GP00010000 to GP00019999,
    // a tenth of the large set.
    const QStringList queries = {QStringLiteral("b"), QStringLiteral("bas"), QStringLiteral("basmati"),
                                 QStringLiteral("gp0001"), QStringLiteral("large"), QStringLiteral("product 12")};
    std::vector<double> samples;
    int at = 0;
    for (auto _ : state) {
        rodi::StockMovementRowsMemo memo;  // a new query: filtered afresh
        QElapsedTimer timer;
        timer.start();
        // The queries are taken in turn, so with 200 iterations and 6 queries each one is timed 33
        // or 34 times. The filtering and the cutting of the page share one sample, since the user
        // waits for both.
        const auto& shown = memo.rows(rows, {queries[at++ % queries.size()], true});
        const auto page = rodi::ReportPaging{1, 10}.visibleSlice(shown);
        benchmark::DoNotOptimize(page.data());
        // Dividing by 1e6 gives milliseconds. The memo is destroyed after this point, so freeing
        // it counts in the library's time but not in the samples.
        samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    zt_bench::reportLatencies(state, samples);
}
BENCHMARK(BM_StockMovementSearch)->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(200));

// Measures paging when the query stays the same, in contrast to the search, which starts with a
// new memo each time.
void BM_StockMovementPageChange(benchmark::State& state) {
    const auto rows = movementRows(movementReply(zt_bench::benchSize(100000, 200)));
    rodi::StockMovementRowsMemo memo;
    const rodi::StockMovementQuery query{QStringLiteral("rice"), false};
    // Filling the memo before the loop leaves the filtering out of the samples. "rice" is in each
    // product name, so the kept list is as long as it can be. The loop must pass the same rows and
    // an equal query, or it would measure filtering again.
    memo.rows(rows, query);
    std::vector<double> samples;
    int page = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const auto& shown = memo.rows(rows, query);
        // Page numbers count from 1 and wrap after 100. With 50 rows to a page the loop walks
        // through the first 5,000 rows, five times in 500 iterations.
        const auto visible = rodi::ReportPaging{page++ % 100 + 1, 50}.visibleSlice(shown);
        std::vector<QStringList> cells;
        cells.reserve(visible.size());
        // The slice holds pointers to rows, not copies, so the shared rows must outlive it.
        // Building the cell texts is timed because a page change needs them.
        for (const auto* v : visible) cells.push_back(rodi::stockMovementTableRow(*v, true));
        benchmark::DoNotOptimize(cells.data());
        samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    zt_bench::reportLatencies(state, samples);
}
BENCHMARK(BM_StockMovementPageChange)->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(500));

void BM_StockMovementCsv(benchmark::State& state) {
    const int count = zt_bench::benchSize(100000, 200);
    const auto rows = movementRows(movementReply(count));
    // The empty query is applied once, ahead of the loop, so the rate is for building and writing
    // the CSV and not for choosing its rows.
    const auto shown = rodi::filterStockVariants(*rows, {});
    QTemporaryDir folder;
    for (auto _ : state) {
        // The header and the rows are given the same flag; with different ones the columns might
        // no longer line up.
        const QString text = rodi::CsvText::build({QStringLiteral("Date: 30/12/2026 10:30 AM")},
                                                  rodi::stockMovementCsvHeader(true),
                                                  rodi::stockMovementCsvRows(shown, true));
        // Both folders are the temporary one, so the export stays out of the user's own folders
        // and its file goes when the benchmark ends.
        const auto outcome = rodi::writeCsvFile({folder.path(), folder.path()}, QStringLiteral("bench.csv"), text);
        benchmark::DoNotOptimize(outcome.path);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StockMovementCsv)->Unit(benchmark::kMillisecond);

// Fills the sales rows directly, without a JSON reply, because just the adding up is of interest.
// The small cycles make the sums easy to check: orderCount runs from 1 to 5, so 100,000 rows hold
// 300,000 orders.
void BM_EntitySalesTotals(benchmark::State& state) {
    const int count = zt_bench::benchSize(100000, 200);
    auto sales = std::make_shared<zt_core::EntityWiseSales>();
    sales->data.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto& row = sales->data[static_cast<size_t>(i)];
        row.productName = QStringLiteral("Product %1").arg(i + 1);
        row.brandName = QStringLiteral("ABC Foods");
        row.netSales = 95 + i % 50;
        row.total = 105 + i % 50;
        row.netQuantity = 1 + i % 3;
        row.orderCount = 1 + i % 5;
    }
    rodi::EntityRowsMemo memo;
    // The search text is in the brand, which all rows share. The filtering is done once here, and
    // the memo stays in scope as long as the list taken from it is used.
    const auto& matching = memo.rows(sales, QStringLiteral("abc"));  // every row matches
    std::vector<double> samples;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const rodi::EntitySalesTotals totals = rodi::entitySalesTotals(matching);
        benchmark::DoNotOptimize(totals.orders);
        samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    zt_bench::reportLatencies(state, samples);
    // Shows how many rows the totals really ran over. Should the search text stop matching the
    // brand, this number drops and explains times that look too good.
    state.counters["matching_rows"] = static_cast<double>(matching.size());
}
BENCHMARK(BM_EntitySalesTotals)->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(100));

}  // namespace
