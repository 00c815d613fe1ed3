// The running-orders list of a busy restaurant floor through the fine-dine
// order repository: 40 running tables of 10 lines each, read from a database
// file and joined with their tables (goal: 15 ms for a read). p50_ms, p99_ms
// and max_ms are over the reads. Run on one core:
//   taskset -c 1 build/release/bench/zt_data_source_bench --benchmark_filter=OngoingOrders
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <vector>

#include "bench_smoke.h"
#include "../database/bench_samples.h"
#include "zt_core/json/json.h"
#include "zt_core/models/order/answers/kot_dto.h"
#include "zt_core/models/order/answers/ongoing_order_dto.h"
#include "zt_core/models/restaurant/create_kot_command.h"
#include "zt_data_source/implementation/dedo_dodi_order_repository_impl.h"
#include "zt_database/daos/kot_dao.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/table_dao.h"
#include "zt_database/daos/void_kot_item_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

namespace {

void ongoingOrdersBenchApp() {
    // The program's one application object, whichever benchmark makes it.
    if (QCoreApplication::instance()) return;
    // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so these
    // are static like the object itself. Plain locals would be gone once this function returned.
    static int argc = 1;
    static char name[] = "zt_data_source_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// Builds the first ticket of one table's order. The order, the ticket and its lines are tied
// together by the same order id and ticket number 1, so table 7 gives order FLOOR-7 on table T7.
zt_core::CreateKotCommand ongoingBenchTicket(qint64 table) {
    const QString orderId = QStringLiteral("FLOOR-%1").arg(table);
    zt_core::CreateKotCommand c;
    c.kotNumber = 1;
    c.order.orderID = orderId;
    c.order.tableID = table;
    c.order.tableName = QStringLiteral("T%1").arg(table);
    c.order.orderType = QStringLiteral("DINE_IN");
    c.order.orderStatus = QStringLiteral("ORDER_RUNNING");
    c.order.customerDetails = QStringLiteral("{}");
    c.order.billingUserName = QStringLiteral("Ravi");
    c.order.creationTimeLocal = QStringLiteral("2026-12-16 12:00:00");
    c.kot = zt_core::KotDTO::newTicket(1, orderId, table, QStringLiteral("Ravi"), QStringLiteral("2026-12-16 12:00:00"),
                                       QStringLiteral("2026-12-16 06:30:00"), true);
    // Sub-ids run from 1 to 10 and products from 1001 to 1010, so no two lines of a ticket are
    // alike. Over 40 tables this makes 400 lines for the list to read.
    for (qint64 line = 1; line <= 10; ++line) {
        zt_core::OrderItemDTO item;
        item.orderID = orderId;
        item.kotNumber = 1;
        item.kotSubId = line;
        item.productID = 1000 + line;
        item.productName = QStringLiteral("Dish %1").arg(line);
        item.qty = 2;
        item.price = 120;
        item.mrp = 120;
        item.soldIn = 1;
        item.soldInValue = QStringLiteral("PCS");
        item.unit = QStringLiteral("PCS");
        item.taxIDs = QStringLiteral("[1,2]");
        // The modifiers are JSON text held in a string, like the tax ids above, hence the escaped
        // quotes.
        item.modifiers = QStringLiteral("[{\"modifierID\":7,\"modifierName\":\"Extra cheese\",\"price\":20}]");
        item.itemStatus = QStringLiteral("PREPARING");
        c.orderItems.push_back(item);
    }
    return c;
}

void BM_OngoingOrdersOfFortyTables(benchmark::State& state) {
    ongoingOrdersBenchApp();
    // Declared first so that it is destroyed last: its destructor deletes the folder holding the
    // database file.
    QTemporaryDir folder;
    // The folder is chosen before init(), and the handle is taken only after it.
    zt_testing::useTestDatabase(folder.path());
    zt_database::DbHelper::instance().init();
    auto db = zt_database::DbHelper::instance().db();
    // The list never calls the server or reads the preferences.
    zt_data_source::DedoDodiOrderParts parts{nullptr,
                                             nullptr,
                                             std::make_shared<zt_database::TableDao>(db),
                                             std::make_shared<zt_database::OrderDao>(db),
                                             std::make_shared<zt_database::OrderItemDao>(db),
                                             std::make_shared<zt_database::KotDao>(db),
                                             std::make_shared<zt_database::VoidKotItemDao>(db),
                                             nullptr};
    // A second handle to the same TableDao, used below to insert the table rows directly.
    auto tables = parts.table;
    auto repository = std::make_shared<zt_data_source::DedoDodiOrderRepositoryImpl>(parts);
    // Each table is stored before its ticket, under the id that the ticket carries, so the list
    // can join the two.
    for (qint64 table = 1; table <= 40; ++table) {
        zt_core::Json row = zt_core::Json::object();
        row["tableID"] = table;
        row["tableName"] = QStringLiteral("T%1").arg(table).toStdString();
        row["currentTableStatus"] = "OPEN";
        zt_testing::await(tables->insertDto(zt_core::TableDTO::fromJson(row)));
        zt_testing::await(repository->printKot(ongoingBenchTicket(table)));
    }
    // The count is checked because a short or empty list would still give times, only flattering
    // ones.
    if (zt_testing::await(repository->getOngoingOrders()).size() != 40) {  // the file and statements warmed up
        state.SkipWithError("the floor was not stored");
        return;
    }

    std::vector<double> samples;
    // Each read is timed on its own, since percentiles can't be worked out from the library's
    // total.
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const std::vector<zt_core::OngoingOrderDTO> listed = zt_testing::await(repository->getOngoingOrders());
        // Taken before the list is destroyed, so freeing it is not part of the sample.
        samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e9);  // seconds
        benchmark::DoNotOptimize(listed.data());
    }
    // Samples go in as seconds and come back as microseconds: 0.012 s becomes 12000, then 12 ms.
    state.counters["p50_ms"] = samplePercentileUs(samples, 0.50) / 1000;
    state.counters["p99_ms"] = samplePercentileUs(samples, 0.99) / 1000;
    state.counters["max_ms"] = samplePercentileUs(samples, 1.0) / 1000;

    // The repository, the DAOs and the database handle are shared pointers, so every copy held
    // here is dropped before the database is cleared. Resetting the repository alone would not do,
    // as parts and tables still hold DAOs.
    repository.reset();
    tables.reset();
    parts = {};
    db.reset();
    zt_testing::await(zt_database::DbHelper::instance().clearDatabase());
}
// A fixed iteration count keeps the number of samples behind the percentiles from varying with
// speed. The unit changes only the library's own times; the counters are already in milliseconds.
BENCHMARK(BM_OngoingOrdersOfFortyTables)->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(300));

}  // namespace
