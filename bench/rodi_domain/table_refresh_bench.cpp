// One refresh of the floor's live table list, as every table, order or
// ticket change causes it: 100 tables of a database file, 60 of them with a
// running order of 10 lines, their running amounts read in one grouped read
// (LiveTableList over the real table and fine-dine order repositories).
// Goal: a refresh within 20 ms. p50_ms, p99_ms and max_ms are over the
// refreshes. Run on one core:
//   taskset -c 1 build/release/bench/rodi_domain_bench --benchmark_filter=TableRefresh

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include <qcoro/qcorosignal.h>

#include "bench_smoke.h"
#include "../database/bench_application.h"
#include "../database/bench_samples.h"
#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/models/order/stored/order_item_dto.h"
#include "zt_data_source/implementation/dedo_dodi_order_repository_impl.h"
#include "zt_data_source/implementation/table_repository_impl.h"
#include "zt_database/daos/floor_room_daos.h"
#include "zt_database/daos/kot_dao.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/table_dao.h"
#include "zt_database/daos/void_kot_item_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

namespace {

using zt_testing::await;

constexpr int kFloorTables = 100;
constexpr int kRunningOrders = 60;

QCoro::Task<void> tableRefreshArrives(rodi::LiveTableList* list) {
    auto arrival = qCoro(list, &rodi::LiveTableList::tables);
    co_await std::move(arrival);
}

void BM_TableRefreshOfAHundredTables(benchmark::State& state) {
    benchApplication();
    QTemporaryDir folder;
    zt_testing::useTestDatabase(folder.path(), QStringLiteral("floor"));
    zt_database::DbHelper::instance().init();
    auto db = zt_database::DbHelper::instance().db();
    auto tableDao = std::make_shared<zt_database::TableDao>(db);
    auto orderDao = std::make_shared<zt_database::OrderDao>(db);
    auto itemDao = std::make_shared<zt_database::OrderItemDao>(db);
    auto kotDao = std::make_shared<zt_database::KotDao>(db);
    // The refresh reads the local tables only: no server, no preferences.
    auto tables = std::make_shared<zt_data_source::TableRepositoryImpl>(
        nullptr, zt_data_source::TableRepositoryDaos{tableDao, std::make_shared<zt_database::FloorDao>(db),
                                                     std::make_shared<zt_database::RoomDao>(db), orderDao, kotDao});
    auto orders = std::make_shared<zt_data_source::DedoDodiOrderRepositoryImpl>(zt_data_source::DedoDodiOrderParts{
        nullptr, nullptr, tableDao, orderDao, itemDao, kotDao, std::make_shared<zt_database::VoidKotItemDao>(db),
        nullptr});
    for (qint64 id = 1; id <= kFloorTables; ++id) {
        zt_database::Tables row{};
        row.tableID = id;
        row.name = QStringLiteral("T%1").arg(id);
        row.currentTableStatus = id <= kRunningOrders ? QStringLiteral("ORDER_RUNNING") : QStringLiteral("OPEN");
        row.seatCountMax = 4;
        row.timezone = QStringLiteral("Asia/Kolkata");
        row.mergeParentTableID = -1;
        row.splitParentTableID = -1;
        row.isActive = true;
        await(tableDao->insert(row));
        if (id > kRunningOrders) continue;
        zt_core::OrderDTO order;
        order.orderID = QStringLiteral("FLOOR-%1").arg(id);
        order.tableID = id;
        order.orderType = QStringLiteral("DINE_IN");
        order.orderStatus = QStringLiteral("ORDER_RUNNING");
        order.customerDetails = QStringLiteral("{}");
        order.billingUserName = QStringLiteral("Ravi");
        order.creationTimeLocal = QStringLiteral("2026-12-16 12:00:00");
        order.totalAmount = 240.0 + double(id);
        await(orderDao->insertDto(order));
        for (qint64 line = 1; line <= 10; ++line) {
            zt_core::OrderItemDTO item;
            item.orderID = order.orderID;
            item.kotNumber = 1;
            item.kotSubId = line;
            item.productID = 1000 + line;
            item.productName = QStringLiteral("Dish %1").arg(line);
            item.qty = 2;
            item.price = 12;
            item.soldIn = 1;
            item.soldInValue = QStringLiteral("PCS");
            item.itemStatus = QStringLiteral("PREPARING");
            await(itemDao->insertDto(item));
        }
    }

    rodi::LiveTableList live(tables, orders);
    std::size_t shown = 0;
    QObject::connect(&live, &rodi::LiveTableList::tables,
                     [&shown](const zt_core::Resource<std::vector<rodi::TablesData>>& update) {
                         if (const auto* r = std::get_if<zt_core::Result<std::vector<rodi::TablesData>>>(&update)) {
                             shown = r->data.size();
                         }
                     });
    {
        auto first = tableRefreshArrives(&live);
        live.refresh();
        await(std::move(first));  // the file and statements warmed up
    }
    if (shown != std::size_t(kFloorTables)) {
        state.SkipWithError("the floor was not stored");
        return;
    }

    std::vector<double> samples;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto arrived = tableRefreshArrives(&live);
        live.refresh();
        await(std::move(arrived));
        samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e9);  // seconds
    }
    state.counters["p50_ms"] = samplePercentileUs(samples, 0.50) / 1000;
    state.counters["p99_ms"] = samplePercentileUs(samples, 0.99) / 1000;
    state.counters["max_ms"] = samplePercentileUs(samples, 1.0) / 1000;

    tables.reset();
    orders.reset();
    db.reset();
    await(zt_database::DbHelper::instance().clearDatabase());
}
BENCHMARK(BM_TableRefreshOfAHundredTables)->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(300));

}  // namespace
