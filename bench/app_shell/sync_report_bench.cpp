// The sync report over an outbox of 10,000 tasks (a third synced, a third
// failed with an error, a third waiting), offscreen at 500 x 720, the side
// sheet's size:
// - BM_SyncReportOpen: a new page to its first cards painted (the watch's
//   first list, the model's arrangement, the list's layout and a frame).
// - BM_SyncReportOneTaskChanged: one task's failure written, to its card
//   repainted: the watch delivers the whole list again and the model redraws
//   only the rows that changed.
// Goals: open p99 at most 200 ms; one task changed p99 at most 50 ms.
// p50_ms, p99_ms and max_ms are over the iterations. Run:
//   QT_QPA_PLATFORM=offscreen build/release/bench/zt_app_shell_bench --benchmark_filter=SyncReport
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <memory>
#include <vector>

#include "bench_latency.h"
#include "bench_smoke.h"
#include "zt_app_shell/src/sync_report/sync_report_page.h"
#include "zt_app_shell/src/sync_report/sync_task_list_model.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

namespace {

using zt_testing::await;

// The outbox of one benchmark, gone with it.
struct SyncReportRig {
    SyncReportRig() {
        // The program's main made the application (network_inspector_bench.cpp).
        zt_testing::useTestDatabase(docs.path(), QStringLiteral("bench"));
        zt_database::DbHelper::instance().init();
        auto db = zt_database::DbHelper::instance().db();
        tasks = zt_bench::benchSize(10000, 60);
        const int count = tasks;
        await(db->run([count](SQLite::Database& sql) {
            SQLite::Transaction transaction(sql);
            sql.exec("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < " + std::to_string(count) +
                     ") INSERT INTO sync_outbox_entity (task_type, idempotency_key, payload_json, priority, retry_count, "
                     "last_error, is_synced) SELECT 'order', 'ORD-' || x, '{\"orderID\":\"ORD-' || x || "
                     "'\",\"grossBill\":118.0,\"productsList\":[{\"productID\":' || x || ',\"qty\":1}]}', x % 3, "
                     "CASE WHEN x % 3 = 1 THEN 2 ELSE 0 END, "
                     "CASE WHEN x % 3 = 1 THEN 'HTTP 500: the order service could not book the order ' || x ELSE NULL END, "
                     "CASE WHEN x % 3 = 0 THEN 1 ELSE 0 END FROM n");
            transaction.commit();
            return 0;
        }));
        dao = zt_database::SyncOutboxDao::forDatabase(db);
        zt_core::CoreDependencyInjection::registerSingleton<zt_database::SyncOutboxDao>(dao);
    }
    ~SyncReportRig() {
        dao.reset();
        zt_core::CoreDependencyInjection::registerSingleton<zt_database::SyncOutboxDao>(nullptr);
        await(zt_database::DbHelper::instance().clearDatabase());
    }
    QTemporaryDir docs;
    std::shared_ptr<zt_database::SyncOutboxDao> dao;
    int tasks = 0;
};

void BM_SyncReportOpen(benchmark::State& state) {
    SyncReportRig rig;
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        zt_app_shell::SyncReportPage page;
        page.resize(500, 720);
        page.show();
        zt_testing::spinUntil([&] { return page.model()->hasDelivered(); }, 60000);
        const QImage frame = page.grab().toImage();
        benchmark::DoNotOptimize(frame.constBits());
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (page.model()->counts().all(true) != rig.tasks) state.SkipWithError("not every task was delivered");
    }
    zt_bench::reportLatencies(state, ms);
}
BENCHMARK(BM_SyncReportOpen)->Iterations(zt_bench::benchIterations(30))->Unit(benchmark::kMillisecond);

void BM_SyncReportOneTaskChanged(benchmark::State& state) {
    SyncReportRig rig;
    zt_app_shell::SyncReportPage page;
    page.resize(500, 720);
    page.show();
    zt_testing::spinUntil([&] { return page.model()->hasDelivered(); }, 60000);
    (void)page.grab();
    int changed = 0;
    int moved = 0;
    QObject::connect(page.model(), &QAbstractItemModel::dataChanged, &page, [&changed] { ++changed; });
    QObject::connect(page.model(), &QAbstractItemModel::rowsMoved, &page, [&moved] { ++moved; });
    std::vector<double> ms;
    int round = 0;
    for (auto _ : state) {
        // A failed task (x % 3 == 1) fails again with a new error: its card
        // changes in place.
        const int x = 1 + 3 * (round % (rig.tasks / 3));
        const QString key = QStringLiteral("ORD-%1").arg(x);
        const QString error = QStringLiteral("HTTP 503: round %1").arg(++round);
        const int before = changed + moved;
        QElapsedTimer clock;
        clock.start();
        await(rig.dao->markAttemptFailed(error, key, QDateTime::currentDateTime().addSecs(600)));
        zt_testing::spinUntil([&] { return changed + moved > before; }, 60000);
        page.list()->viewport()->repaint();
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    state.counters["rows_redrawn"] = double(changed) / double(std::max(1, round));
    zt_bench::reportLatencies(state, ms);
}
BENCHMARK(BM_SyncReportOneTaskChanged)->Iterations(zt_bench::benchIterations(100))->Unit(benchmark::kMillisecond);

}  // namespace
