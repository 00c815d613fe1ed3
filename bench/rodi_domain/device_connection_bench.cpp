// A terminal connecting to a busy restaurant: the store's whole fine-dining
// state ("DEVICE_CONNECTION": 50 tables, 60 running orders, 1,500 order
// lines on 60 tickets) read from its frame and stored in one transaction in
// a fresh database file (WebSocketSyncRepositoryImpl over the real tables),
// as the cashier's reads wait on it. Goal: stored within 500 ms. p50_ms,
// p99_ms and max_ms are over the connections, each into an empty file. Run
// on one core:
//   taskset -c 1 build/release/bench/rodi_domain_bench --benchmark_filter=DeviceConnection

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "bench_smoke.h"
#include "../database/bench_application.h"
#include "../database/bench_samples.h"
#include "rodi/domain/socket_engine_executor/mappers/dedo_dodi_socket_event_mapper.h"
#include "zt_data_source/implementation/web_socket_sync_repository_impl.h"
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

using zt_core::Json;
using zt_testing::await;

// Table ids run from 1 to this count, and order n sits at table n, so the frame needs at least as
// many orders as tables for each running table to have its order.
constexpr int kConnectionTables = 50;
constexpr int kConnectionOrders = 60;  // ten of them take-away
constexpr int kLinesPerOrder = 25;

// Builds the frame as a Json value, not as text, so the benchmark measures the mapping and the
// storing but no JSON parsing. The values follow from the loop counters alone, which makes the
// frame the same on each run.
Json deviceConnectionFrame() {
    Json tables = Json::array();
    for (int id = 1; id <= kConnectionTables; ++id) {
        tables.push_back({{"tableID", id}, {"tableName", "T" + std::to_string(id)}, {"currentTableStatus", "ORDER_RUNNING"},
                          {"roomID", 1}, {"floorID", 1}, {"seatCountMax", 4}, {"isActive", 1}});
    }
    Json orders = Json::array();
    Json lines = Json::array();
    // Orders 1 to 50 are dine-in at the table of the same number. Orders 51 to 60 are take-away
    // and carry table id -1, which matches no table in the frame.
    for (int n = 1; n <= kConnectionOrders; ++n) {
        const std::string id = "DC-" + std::to_string(n);
        const bool dineIn = n <= kConnectionTables;
        // A line is 2 pieces at 12, so it comes to 24, and the 25 lines of an order give a
        // totalAmount of 600.
        orders.push_back({{"orderID", id}, {"orderRefID", "R-" + id}, {"tableID", dineIn ? n : -1},
                          {"orderType", dineIn ? "DINE_IN" : "TAKE_AWAY"}, {"orderStatus", "ORDER_RUNNING"},
                          {"customerDetails", "{}"}, {"creationTimeLocal", "2026-12-17 12:00:00"},
                          {"totalAmount", 24 * kLinesPerOrder}});
        for (int sub = 1; sub <= kLinesPerOrder; ++sub) {
            // Product ids 1001 to 1025 repeat in each order, so a line is told apart by its order
            // id, ticket number and kotSubID together. The first line of each order has one of its
            // two pieces voided, so the stored data includes voided quantities.
            lines.push_back({{"orderID", id}, {"kotNumber", 1}, {"kotSubID", sub}, {"productID", 1000 + sub},
                             {"productName", "Dish " + std::to_string(sub)}, {"qty", 2}, {"voidQty", sub == 1 ? 1 : 0},
                             {"price", 12}, {"mrp", 12}, {"soldIn", 1}, {"soldInValue", "PCS"}, {"unit", "PCS"},
                             {"itemStatus", "PREPARING"}, {"creationTimeLocal", "2026-12-17 12:00:00"}});
        }
    }
    // The extra pair of braces around the floor and the room makes each an array of one object.
    // kotSummary is empty, so the ticket numbers travel on the lines.
    return {{"eventName", "DEVICE_CONNECTION"},
            {"payload",
             {{"storeDetails",
               {{"floors", {{{"floorID", 1}, {"floorName", "Ground"}, {"isActive", 1}}}},
                {"rooms", {{{"roomID", 1}, {"floorID", 1}, {"roomName", "Hall"}, {"isActive", 1}}}},
                {"tables", tables},
                {"orderSummary", orders},
                {"orderItems", lines},
                {"kotSummary", Json::array()}}}}}};
}

void BM_DeviceConnectionOfABusyRestaurant(benchmark::State& state) {
    benchApplication();
    // Declared outside the loop so that it outlives the handles made in each round; its destructor
    // deletes the folder with the database files in it.
    QTemporaryDir folder;
    const Json frame = deviceConnectionFrame();
    std::vector<double> samples;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The growing round number gives a new file name each time (connect1, connect2), so no
        // round finds the rows of the one before.
        zt_testing::useTestDatabase(folder.path(), QStringLiteral("connect%1").arg(++round));
        zt_database::DbHelper::instance().init();
        auto db = zt_database::DbHelper::instance().db();
        // The DAOs are built again in each round because they are given that round's database
        // handle.
        auto sync = std::make_shared<zt_data_source::WebSocketSyncRepositoryImpl>(zt_data_source::DiningSyncDaos{
            std::make_shared<zt_database::FloorDao>(db), std::make_shared<zt_database::RoomDao>(db),
            std::make_shared<zt_database::TableDao>(db), std::make_shared<zt_database::OrderDao>(db),
            std::make_shared<zt_database::OrderItemDao>(db), std::make_shared<zt_database::KotDao>(db),
            std::make_shared<zt_database::VoidKotItemDao>(db)});
        state.ResumeTiming();

        // Google Benchmark reports a mean over the rounds, so the percentiles need a separate time
        // for each connection.
        QElapsedTimer timer;
        timer.start();
        const auto read = rodi::DedoDodiSocketEventMapper().map(frame);
        // The mapper hands back a general event. The pointer ends up null both when nothing was
        // read and when the event is of another kind, so one check covers both.
        const auto event = read.data ? std::dynamic_pointer_cast<rodi::DeviceConnectionSocketEvent>(*read.data) : nullptr;
        if (!event) {
            state.SkipWithError("the frame did not read");
            return;
        }
        zt_data_source::DeviceConnectionSnapshot snapshot;
        snapshot.floors = event->floors;
        snapshot.rooms = event->rooms;
        snapshot.tables = event->tables;
        snapshot.orders = event->orders;
        snapshot.orderItems = event->orderItems;
        // Waiting here puts the whole store into the sample; without it the timer would be read
        // before the work was done.
        await(sync->syncDeviceConnectionData(std::move(snapshot)));
        samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e9);  // seconds

        // The repository goes first because it holds the DAOs, then the local handle, and the
        // database is cleared after both. The clock must run again before the loop comes round,
        // since the next round begins by pausing it.
        state.PauseTiming();
        sync.reset();
        db.reset();
        await(zt_database::DbHelper::instance().clearDatabase());
        state.ResumeTiming();
    }
    // The samples are in seconds and the helper answers in microseconds, hence the division: 0.25
    // s becomes 250,000 and is reported as 250 ms.
    state.counters["p50_ms"] = samplePercentileUs(samples, 0.50) / 1000;
    state.counters["p99_ms"] = samplePercentileUs(samples, 0.99) / 1000;
    state.counters["max_ms"] = samplePercentileUs(samples, 1.0) / 1000;
}
// A fixed count keeps the library from adding rounds until its minimum time is reached, as each
// round creates a database file.
BENCHMARK(BM_DeviceConnectionOfABusyRestaurant)->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(20));

}  // namespace
