// Cost per row of the bulk write path (BaseDao::insertFromNetwork: one
// transaction, one worker job per chunk of records) over 5,000 downloaded
// rows, with the number of worker round trips (jobs) it takes per batch.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

#include "bench_application.h"
#include "zt_database/database/db_helper.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

namespace {

using namespace zt_database;
using zt_testing::await;

void BM_InsertFromNetwork(benchmark::State& state) {
    benchApplication();
    const int rows = static_cast<int>(state.range(0));
    QTemporaryDir docs;
    zt_testing::useTestDatabase(docs.path(), QStringLiteral("bench"));
    DbHelper::instance().init();
    auto db = DbHelper::instance().db();
    zt_testing::TestCategoryDao writer(db);
    await(writer.getCount(db->categoryEntity()));  // the file and schema exist before timing

    std::vector<zt_testing::TestCategory> batch;
    batch.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) batch.push_back({i + 1, QStringLiteral("Category %1").arg(i + 1)});

    long jobs = 0;
    long batches = 0;
    for (auto _ : state) {
        const long before = db->connection().jobsRun();
        await(writer.insertFromNetwork(batch));
        jobs += db->connection().jobsRun() - before;
        ++batches;
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["rows_per_batch"] = rows;
    state.counters["round_trips_per_batch"] =
        batches ? static_cast<double>(jobs) / static_cast<double>(batches) : 0.0;
    state.counters["per_row"] = benchmark::Counter(static_cast<double>(state.iterations() * rows),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    await(DbHelper::instance().clearDatabase());
}

}  // namespace

BENCHMARK(BM_InsertFromNetwork)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
