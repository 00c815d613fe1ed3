// The backup badge's counts over a large outbox: 100,000 tasks stored (half
// of them sent), then one task queued; each iteration is the time from that
// write to the counts watch handing over the new counts, as the badge in the
// drawer sees them. The counter p99_ms is the 99th percentile (goal: 20 ms).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <vector>

#include "bench_application.h"
#include "bench_smoke.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

namespace {

using namespace zt_database;
using zt_testing::await;

void BM_BackupBadgeCounts(benchmark::State& state) {
    benchApplication();
    QTemporaryDir docs;
    zt_testing::useTestDatabase(docs.path(), QStringLiteral("bench"));
    DbHelper::instance().init();
    auto db = DbHelper::instance().db();
    const int stored = zt_bench::benchSize(100000, 100);
    await(db->run([stored](SQLite::Database& sql) {
        SQLite::Transaction transaction(sql);
        sql.exec("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < " +
                 std::to_string(stored) +
                 ") INSERT INTO sync_outbox_entity (task_type, idempotency_key, payload_json, is_synced) "
                 "SELECT 'order', 'seed-' || x, '{\"orderID\":' || x || '}', x % 2 FROM n");
        transaction.commit();
        return 0;
    }));
    SyncOutboxDao outbox(db);
    SyncOutboxDao::TaskCounts seen;
    auto watch = outbox.watchTaskCounts([&seen](const SyncOutboxDao::TaskCounts& counts) { seen = counts; });
    zt_testing::spinUntil([&] { return seen.total == stored; }, 60000);

    std::vector<double> millis;
    int n = 0;
    for (auto _ : state) {
        const int expected = seen.total + 1;
        QElapsedTimer timer;
        timer.start();
        await(outbox.upsertTask(QStringLiteral("order"), QStringLiteral("queued-%1").arg(++n),
                                zt_core::Json{{"orderID", n}}, 100));
        zt_testing::spinUntil([&] { return seen.total == expected; }, 60000);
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
    watch.reset();
    await(DbHelper::instance().clearDatabase());
}

}  // namespace

BENCHMARK(BM_BackupBadgeCounts)->Iterations(zt_bench::benchIterations(200))->UseManualTime()->Unit(benchmark::kMillisecond);
