// The product-wise and employee-wise sales reports over 100,000 rows:
//  - ProductSalesRead: the reply's JSON text read into the page's rows (rows/s);
//  - ProductSalesKeystroke: one keystroke's search with the no-charge filter
//    and the sort, then the visible page; goal p99 within 30 ms. The filtered
//    rows are memoised on the result and the query, so paging reuses them
//    (ProductSalesPaging);
//  - ProductSalesCsv: the CSV of all rows built and written to a file, as the
//    export's worker does it (rows/s);
//  - EmployeeSalesTotals: the search and the totals over every row.
// Run on one core:
//   taskset -c 1 build/release/bench/rodi_domain_bench --benchmark_filter=Sales

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include "bench_smoke.h"
#include "rodi/domain/report/employee_sales_cubit.h"
#include "rodi/domain/report/product_sales_cubits.h"
#include "rodi/domain/report/report_paging.h"
#include "zt_core/models/report/product_sales_report.h"

namespace {

// Makes the reply in the shape the reader takes, a status flag and the rows under "data". The
// values repeat in short cycles of i, so each run gets the same rows. The no-charge fields are set
// where i % 7 is 0, which is 14,286 of 100,000 rows, so the no-charge filter has rows to keep and
// rows to drop.
zt_core::Json productReply(int count) {
    zt_core::Json rows = zt_core::Json::array();
    for (int i = 0; i < count; ++i) {
        // The barcode pads i + 1 to ten digits with zeros after "890", so row 0 gets
        // "8900000000001" and all codes have the same length. Each product name carries the word
        // "masala", which the searches below type.
        rows.push_back({{"productID", i + 1},
                        {"productName", QStringLiteral("Product %1 masala tea").arg(i + 1).toStdString()},
                        {"brandName", "Chai Co"},
                        {"barcode", QStringLiteral("890%1").arg(i + 1, 10, 10, QChar(u'0')).toStdString()},
                        {"unitName", "Piece"},
                        {"category", "Beverages"},
                        {"manufacturerName", "Acme"},
                        {"netSales", 80.5 + i % 50},
                        {"grossSales", 100.25 + i % 50},
                        {"NCCount", i % 7 == 0 ? 1 : 0},
                        {"NCAmount", i % 7 == 0 ? 12.5 : 0.0},
                        {"orderCount", 1 + i % 9},
                        {"variantCount", 1 + i % 40},
                        {"inventryLevel", i % 200},
                        {"orderRegularValue", 100.0},
                        {"avgSellingPrice", 50.0},
                        {"avgProfitPerVariant", 5.0}});
    }
    return {{"status", true}, {"data", std::move(rows)}};
}

// Takes the same way as BM_ProductSalesRead, from reply to DTO to page row, but outside any timed
// loop. The result is const and shared because the memo is handed this pointer together with the
// query.
std::shared_ptr<const zt_core::ProductSummary> productRows(int count) {
    const zt_core::ProductSummaryResponse reply = zt_core::ProductSummaryResponse::fromJson(productReply(count));
    zt_core::ProductSummary summary;
    summary.data.reserve(reply.data.size());
    for (const auto& row : reply.data) summary.data.push_back(zt_core::ProductSummaryItem::fromDto(row));
    return std::make_shared<const zt_core::ProductSummary>(std::move(summary));
}

// The text is dumped once before the loop, so a pass pays for parsing, for reading the DTOs and
// for turning them into page rows. The JSON tree and both row lists are locals of the loop body,
// so freeing them is part of the measured time too.
void BM_ProductSalesRead(benchmark::State& state) {
    const int count = zt_bench::benchSize(100000, 200);
    const std::string text = productReply(count).dump();
    for (auto _ : state) {
        const zt_core::Json json = zt_core::Json::parse(text);
        auto rows = zt_core::ProductSummaryResponse::fromJson(json);
        zt_core::ProductSummary summary;
        summary.data.reserve(rows.data.size());
        for (const auto& row : rows.data) summary.data.push_back(zt_core::ProductSummaryItem::fromDto(row));
        benchmark::DoNotOptimize(summary.data.data());
    }
    // The total over all passes, from which the library works out rows per second.
    state.SetItemsProcessed(state.iterations() * count);
    // The size of the row object alone; text that its strings keep on the heap is not in this
    // number.
    state.counters["bytes_per_row"] = static_cast<double>(sizeof(zt_core::ProductSummaryItem));
}
BENCHMARK(BM_ProductSalesRead)->Unit(benchmark::kMillisecond);

// The first six keys spell out "masala" letter by letter, and the last two bring in the product
// number. The keys are taken in turn, so pass 8 starts again with "m".
void BM_ProductSalesKeystroke(benchmark::State& state) {
    const auto summary = productRows(zt_bench::benchSize(100000, 200));
    const QStringList keys = {QStringLiteral("m"), QStringLiteral("ma"), QStringLiteral("mas"), QStringLiteral("masa"),
                              QStringLiteral("masal"), QStringLiteral("masala"), QStringLiteral("product 1"),
                              QStringLiteral("product 12")};
    std::vector<double> samples;
    int at = 0;
    for (auto _ : state) {
        // Made inside the loop and before the timer starts. A memo kept across passes could answer
        // a repeated key from its stored rows, and the sample would then miss the filter and the
        // sort. It also outlives rows and page, which are declared after it.
        rodi::ProductRowsMemo memo;  // a new query: filtered afresh
        QElapsedTimer timer;
        timer.start();
        const rodi::ProductRowsQuery query{keys[at++ % keys.size()], true, zt_core::SortDataBy::highToLow};
        const auto& rows = memo.rows(summary, query);
        const auto page = rodi::ReportPaging{1, 10}.visibleSlice(rows);
        benchmark::DoNotOptimize(page.data());
        samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(samples.begin(), samples.end());
    // The samples must be sorted for the index to mean a percentile. The product is taken before
    // the division because 99 / 100 alone is 0 in whole numbers: 200 samples give 200 * 99 / 100 =
    // 198, the second largest.
    state.counters["p99_ms"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
}
BENCHMARK(BM_ProductSalesKeystroke)->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(200));

// The call before the loop fills the memo, so the passes measure the lookup and the slice without
// the first filtering. This holds only while summary and query stay the same for every call.
void BM_ProductSalesPaging(benchmark::State& state) {
    const auto summary = productRows(zt_bench::benchSize(100000, 200));
    rodi::ProductRowsMemo memo;
    const rodi::ProductRowsQuery query{QStringLiteral("masala"), false, zt_core::SortDataBy::lowToHigh};
    memo.rows(summary, query);
    int page = 1;
    for (auto _ : state) {
        const auto& rows = memo.rows(summary, query);
        // The page number runs 2, 3, up to 100, then 1, and round again, at 50 rows a page. With
        // the small size of 200 rows only four pages have rows, so visibleSlice has to accept a
        // page past the end.
        const auto shown = rodi::ReportPaging{page++ % 100 + 1, 50}.visibleSlice(rows);
        benchmark::DoNotOptimize(shown.data());
    }
}
BENCHMARK(BM_ProductSalesPaging)->Unit(benchmark::kMicrosecond);

void BM_ProductSalesCsv(benchmark::State& state) {
    const int count = zt_bench::benchSize(100000, 200);
    const auto summary = productRows(count);
    // Filtered once with a default query, outside the loop, so a pass covers only building the
    // text and writing the file.
    const auto rows = rodi::filterProductRows(summary->data, {});
    QTemporaryDir folder;
    for (auto _ : state) {
        const QString text = rodi::CsvText::build({QStringLiteral("Date: 30/12/2026 10:30 AM")}, rodi::productSalesCsvHeader(),
                                                  rodi::productSalesCsvRows(rows));
        // Both folders given are the temporary one, which QTemporaryDir removes with its contents
        // when the benchmark ends.
        const auto outcome = rodi::writeCsvFile({folder.path(), folder.path()}, QStringLiteral("bench.csv"), text);
        benchmark::DoNotOptimize(outcome.path);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ProductSalesCsv)->Unit(benchmark::kMillisecond);

// Stores are dealt out in turn, so "Store 2" belongs to the rows with i % 3 == 1, 33,333 of
// 100,000. The query is in lower case while the names have a capital, so the search has to ignore
// case to find them.
void BM_EmployeeSalesTotals(benchmark::State& state) {
    const int count = zt_bench::benchSize(100000, 200);
    std::vector<zt_core::EmployeeSalesItem> rows(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        rows[static_cast<size_t>(i)].billingUsername = QStringLiteral("employee%1").arg(i + 1);
        rows[static_cast<size_t>(i)].storeName = QStringLiteral("Store %1").arg(1 + i % 3);
        // Every eleventh row, from row 0 on, has a negative order count, so the totals meet such
        // rows as well.
        rows[static_cast<size_t>(i)].orderCount = i % 11 == 0 ? -1 : 1 + i % 20;
        rows[static_cast<size_t>(i)].grossSales = 1100;
        rows[static_cast<size_t>(i)].netSales = 950;
    }
    std::vector<double> samples;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const auto searched = rodi::searchEmployeeRows(rows, QStringLiteral("store 2"));
        // The totals run over what the search returned, not over all rows, and both steps fall
        // within one sample.
        const auto totals = rodi::employeeSalesTotals(searched);
        benchmark::DoNotOptimize(totals.orders);
        samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(samples.begin(), samples.end());
    state.counters["p99_ms"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
}
BENCHMARK(BM_EmployeeSalesTotals)->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(100));

}  // namespace
