// A sale saved while its terminal payment is pending, through the order
// repository: the outbox task queued, then the running order, its 50 lines
// and 3 payment lines written in one transaction, and the local answer made.
// Each sale's time is taken on its own; p50_ms, p99_ms and max_ms are over
// the sales (goal: 20 ms for a sale). Run on one core:
//   taskset -c 1 build/release/bench/zt_data_source_bench
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

#include "bench_smoke.h"
#include "../database/bench_samples.h"
#include "zt_core/models/order/answers/order_response.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_data_source/implementation/order_repository_impl.h"
#include "zt_database/daos/hold_order_dao.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/order_transaction_dao.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_sync/outbox/sync_engine.h"
#include "zt_testing/cart/sample_sale.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

namespace {

QCoreApplication& pendingOrderBenchApp() {
    static int argc = 1;
    static char name[] = "zt_data_source_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

void BM_PendingOrderQueuedAndWritten(benchmark::State& state) {
    pendingOrderBenchApp();
    QTemporaryDir folder;
    zt_testing::useTestDatabase(folder.path());
    zt_database::DbHelper::instance().init();
    auto db = zt_database::DbHelper::instance().db();
    zt_core::SharedPrefImpl::initSync(folder.filePath(QStringLiteral("preferences.json")));
    auto preferences = std::make_shared<zt_core::SharedPrefImpl>();
    auto outbox = std::make_shared<zt_sync::SyncEngine>(zt_database::SyncOutboxDao::forDatabase(db));
    // A pending sale never goes online, so no client is needed.
    auto repository = std::make_shared<zt_data_source::OrderRepositoryImpl>(
        nullptr, std::make_shared<zt_database::HoldOrderDao>(db), preferences, outbox,
        []() -> QCoro::Task<bool> { co_return false; }, std::make_shared<zt_database::OrderDao>(db),
        std::make_shared<zt_database::OrderItemDao>(db), std::make_shared<zt_database::OrderTransactionDao>(db));

    const zt_core::CreateOrder sale = zt_testing::sampleSale(QStringLiteral("BENCH"), 50, 3, QStringLiteral("PENDING"));
    zt_testing::await(repository->createOrder(QStringLiteral("11"), sale));  // the file and statements warmed up

    std::vector<double> samples;
    int n = 0;
    for (auto _ : state) {
        zt_core::CreateOrder next = sale;
        next.orderID = QStringLiteral("BENCH-%1").arg(++n);
        QElapsedTimer timer;
        timer.start();
        const zt_core::OrderResponse answer = zt_testing::await(repository->createOrder(QStringLiteral("11"), next));
        samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e9);  // seconds
        benchmark::DoNotOptimize(answer.invoiceNumber);
    }
    state.counters["p50_ms"] = samplePercentileUs(samples, 0.50) / 1000;
    state.counters["p99_ms"] = samplePercentileUs(samples, 0.99) / 1000;
    state.counters["max_ms"] = samplePercentileUs(samples, 1.0) / 1000;

    repository.reset();
    outbox.reset();
    db.reset();
    zt_testing::await(zt_database::DbHelper::instance().clearDatabase());
    zt_core::SharedPrefImpl::close();
}
BENCHMARK(BM_PendingOrderQueuedAndWritten)->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(200));

}  // namespace

BENCHMARK_MAIN();
