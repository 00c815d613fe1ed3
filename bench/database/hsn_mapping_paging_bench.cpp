// The tax slab viewer's pages over a large slab table: 20,000 HSN codes of
// three slabs each, and a page read as the viewer's repository reads it (the
// page's distinct codes, then their slabs). Three cases: the first page, a
// later page (page 200) and the first page of the search "12". The counter
// p99_ms is the 99th percentile (goal: 30 ms each).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <vector>

#include "bench_application.h"
#include "bench_smoke.h"
#include "zt_database/daos/hsn_code_daos.h"
#include "zt_database/database/db_helper.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

namespace {

using namespace zt_database;
using zt_testing::await;

void BM_HsnMappingPaging(benchmark::State& state) {
    benchApplication();
    QTemporaryDir docs;
    zt_testing::useTestDatabase(docs.path(), QStringLiteral("bench"));
    DbHelper::instance().init();
    auto db = DbHelper::instance().db();
    const int codes = zt_bench::benchSize(20000, 200);
    await(db->run([codes](SQLite::Database& sql) {
        SQLite::Transaction transaction(sql);
        // Slabs in download order: each code's three bands one after the other.
        sql.exec("WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < " + std::to_string(codes * 3 - 1) +
                 ") INSERT INTO hsn_code_tax_slab_mapping (id, hsn_code, from_amount, to_amount, tax_rate, cess_rate) "
                 "SELECT x + 1, 100000 + (x / 3) * 7, (x % 3) * 1000, (x % 3) * 1000 + 999, 5 + (x % 3) * 6, "
                 "CASE WHEN x % 5 = 0 THEN NULL ELSE '1' END FROM n");
        transaction.commit();
        return 0;
    }));
    HsnCodeTaxSlabMappingDao slabs(db);
    // The later page lies half way down the codes.
    const int page = state.range(0) ? std::max(1, codes / 100) : 1;
    const QString search = state.range(1) ? QStringLiteral("12") : QString();

    std::vector<double> millis;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const std::vector<qint64> pageCodes = await(slabs.getPaginatedDistinctHsnCodes({page, 50}, search));
        const auto rows = await(slabs.getSlabsForHsnCodes(pageCodes));
        std::size_t read = rows.size();
        benchmark::DoNotOptimize(read);
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        millis.push_back(seconds * 1000);
    }
    std::sort(millis.begin(), millis.end());
    if (!millis.empty()) {
        const std::size_t at = std::min(millis.size() - 1, static_cast<std::size_t>(0.99 * static_cast<double>(millis.size())));
        state.counters["p99_ms"] = millis[at];
        state.counters["median_ms"] = millis[millis.size() / 2];
    }
    await(DbHelper::instance().clearDatabase());
}

}  // namespace

// {later, search "12"}: the first page, page 200 (codes 9,951 to 10,000), the search's first page.
BENCHMARK(BM_HsnMappingPaging)
    ->ArgNames({"later", "search"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Iterations(zt_bench::benchIterations(200))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
