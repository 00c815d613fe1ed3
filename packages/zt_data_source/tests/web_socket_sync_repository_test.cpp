/*
 * Runs WebSocketSyncRepositoryImpl on a test database and checks how incoming dining events merge
 * with the rows already stored. SetUp opens the database, builds the DAOs on it and adds two open
 * tables; a test then sends orders, KOTs, lines and voids through the sync calls and reads the
 * result back through the DAOs. Most tests start from storeOrderA, so what an event keeps,
 * replaces or lowers is measured against that one order on table 5.
 */
#include <gtest/gtest.h>

#include "zt_logging/console/developer_console.h"

#include <SQLiteCpp/Database.h>

#include "fine_dine_builders.h"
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

using namespace zt_data_source;
using zt_core::Json;
using zt_testing::await;
using zt_data_source_tests::fineDineKot;

namespace {

// The shared builders with this file's own customer, no party size and a
// unit kept as its JSON text.
zt_core::OrderDTO diningOrder(const QString& id, qint64 table, const QString& status = "ORDER_RUNNING",
                              std::optional<QString> refId = std::nullopt) {
    zt_core::OrderDTO o = zt_data_source_tests::fineDineOrder(id, table, status, std::move(refId));
    o.customerDetails = "{\"name\":\"Asha\"}";
    // Puts back whatever a newly made OrderDTO holds, so the helper does not repeat the default.
    o.paxSize = zt_core::OrderDTO{}.paxSize;
    return o;
}

// The order, KOT number, sub id and product tell lines apart in these tests: the same product
// under another sub id is a second line. The quantity is 3 unless given.
zt_core::OrderItemDTO diningLine(const QString& order, qint64 kot, qint64 sub, qint64 product, double qty = 3) {
    zt_core::OrderItemDTO l = zt_data_source_tests::fineDineLine(order, kot, sub, product, qty);
    l.unit = "{}";
    return l;
}

// Points at its line by the same four values that diningLine takes. No product name is set, so a
// name found on a recorded void was filled in by the sync.
zt_core::SyncVoidItemDTO diningVoid(const QString& order, qint64 kot, qint64 sub, qint64 product, double qty) {
    zt_core::SyncVoidItemDTO v;
    v.orderID = order;
    v.kotNumber = kot;
    v.kotSubID = sub;
    v.productID = product;
    v.qty = qty;
    v.voidBy = 4;
    v.voidTimeLocal = "2026-12-16 10:05:00";
    return v;
}

class DiningSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path has to be set before init, so that the database is opened in this test's own
        // folder.
        zt_testing::useTestDatabase(docs.path());
        zt_database::DbHelper::instance().init();
        db = zt_database::DbHelper::instance().db();
        // The DAOs are given by position, so their order has to follow the members of
        // DiningSyncDaos. They share one database handle, which is also the one the failure test
        // puts its trigger on.
        daos = {std::make_shared<zt_database::FloorDao>(db),     std::make_shared<zt_database::RoomDao>(db),
                std::make_shared<zt_database::TableDao>(db),     std::make_shared<zt_database::OrderDao>(db),
                std::make_shared<zt_database::OrderItemDao>(db), std::make_shared<zt_database::KotDao>(db),
                std::make_shared<zt_database::VoidKotItemDao>(db)};
        repository = std::make_shared<WebSocketSyncRepositoryImpl>(daos);
        for (qint64 id : {5, 6}) {
            auto table = zt_core::TableDTO::fromJson(Json{{"tableID", id}, {"tableName", "T"}, {"currentTableStatus", "OPEN"}});
            await(daos.table->insertDto(table));
        }
    }
    void TearDown() override {
        // The repository, the DAOs and the handle are let go first, so that the fixture no longer
        // holds the database when it is cleared.
        repository.reset();
        daos = {};
        db.reset();
        if (zt_database::DbHelper::instance().hasDatabase()) await(zt_database::DbHelper::instance().clearDatabase());
    }

    // Sorted, so that a comparison does not depend on the order in which the rows are read.
    QStringList orderIds() {
        QStringList ids;
        for (const auto& o : await(daos.order->getAll())) ids << o.orderID;
        ids.sort();
        return ids;
    }
    QString tableState(qint64 id) { return await(daos.table->getTableState(id)); }
    std::vector<double> quantities(const QString& order) {
        std::vector<double> q;
        for (const auto& l : await(daos.orderItem->getItemsByOrderId(order))) q.push_back(l.qty);
        return q;
    }
    // Table 5 holding order A with one KOT of one line of quantity 3.
    void storeOrderA() {
        await(repository->syncTableDetails({diningLine("A", 1, 1, 501)}, {fineDineKot("A", 1, 5)}, {diningOrder("A", 5)}, 5, {}));
    }

    // Declared first and therefore destroyed last, after the members that work on files in this
    // folder.
    zt_testing::TempFolder docs;
    std::shared_ptr<zt_database::AppDatabase> db;
    DiningSyncDaos daos;
    std::shared_ptr<WebSocketSyncRepositoryImpl> repository;
};

}  // namespace

TEST_F(DiningSyncTest, ANewOrderWithoutAReferenceReplacesTheTablesOrderAndOneWithAReferenceJoinsIt) {
    storeOrderA();
    EXPECT_EQ(tableState(5), "ORDER_RUNNING");
    // Order B carries no reference, so it takes the place of A on table 5, and the lines and KOTs
    // of A go with it. Order C below has the reference REF-9 and is stored beside B.
    await(repository->syncTableDetails({diningLine("B", 1, 1, 502)}, {fineDineKot("B", 1, 5)},
                                       {diningOrder("B", 5, "BILL_PRINTED")}, 5, {}));
    EXPECT_EQ(orderIds(), QStringList{"B"});
    EXPECT_TRUE(await(daos.orderItem->getItemsByOrderId("A")).empty());
    EXPECT_TRUE(await(daos.kot->getKotsByOrder("A")).empty());
    EXPECT_EQ(tableState(5), "BILL_PRINTED");
    await(repository->syncTableDetails({}, {}, {diningOrder("C", 5, "ORDER_RUNNING", QStringLiteral("REF-9"))}, 5, {}));
    EXPECT_EQ(orderIds(), QStringList({"B", "C"}));
}

TEST_F(DiningSyncTest, OrderStatusesAndTheStoredValuesAnEmptyIncomingOneKeeps) {
    await(repository->syncOrder(diningOrder("P", 6, "PREPARING")));
    auto stored = await(daos.order->getActiveOrderByOrderId("P"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->orderStatus, "ORDER_RUNNING");
    EXPECT_EQ(tableState(6), "OPEN");  // a preparing order leaves the table as it is
    // An empty text and a billing user of -1 count as not given, so the stored customer, user 4
    // and "Ravi" stay, while the status in the same update is taken over.
    auto update = diningOrder("P", 6, "BILL_PRINTED");
    update.customerDetails = "";
    update.billingUserId = -1;
    update.billingUserName = "";
    await(repository->syncOrder(update));
    stored = await(daos.order->getActiveOrderByOrderId("P"));
    EXPECT_EQ(stored->customerDetails, "{\"name\":\"Asha\"}");
    EXPECT_EQ(stored->billingUserID, 4);
    EXPECT_EQ(stored->billingUserName, "Ravi");
    EXPECT_EQ(tableState(6), "BILL_PRINTED");
    // A delivered take-away order goes, stored or not.
    await(repository->syncOrder(diningOrder("T1", -1, "ORDER_RUNNING")));
    await(repository->syncOrder(diningOrder("T1", -1, "DELIVERED")));
    // T2 was never stored, and its delivery must not create it. The table number -1 marks an order
    // without a table.
    await(repository->syncOrder(diningOrder("T2", -1, "DELIVERED")));
    EXPECT_EQ(orderIds(), QStringList{"P"});
}

TEST_F(DiningSyncTest, RepeatedLinesAreSkippedAndAStoredKotKeepsItsPrintStatus) {
    storeOrderA();
    await(daos.kot->updatePrintStatus("A", 1));
    // The status is read back after the update, so the test does not depend on its spelling, only
    // on the second event leaving it alone.
    const std::optional<QString> printed = await(daos.kot->getKotByOrderAndKot("A", 1))->printStatus;
    // The first line repeats the stored one and is skipped; the second differs in its sub id and
    // is added, which gives 3 and 1.
    await(repository->syncTableDetails({diningLine("A", 1, 1, 501), diningLine("A", 1, 2, 501, 1)},
                                       {fineDineKot("A", 1, 5)}, {diningOrder("A", 5)}, 5, {}));
    EXPECT_EQ(quantities("A"), (std::vector<double>{3, 1}));
    EXPECT_EQ(await(daos.kot->getKotByOrderAndKot("A", 1))->printStatus, printed);
    auto child = diningLine("A", 1, 3, 900);
    // A line with a bundle id is not stored as a line of its own, so the count stays at two.
    child.bundleId = 7;
    await(repository->syncOrderItems({child}));
    EXPECT_EQ(quantities("A").size(), 2u);
}

TEST_F(DiningSyncTest, AVoidLowersOrDeletesItsLineOnceOnly) {
    storeOrderA();
    // The line of 3 loses 1 and keeps 2.
    await(repository->syncVoidItems({diningVoid("A", 1, 1, 501, 1)}));
    EXPECT_EQ(quantities("A"), std::vector<double>{2});
    // The same announcement again is recorded already: nothing changes.
    await(repository->syncVoidItems({diningVoid("A", 1, 1, 501, 1)}));
    EXPECT_EQ(quantities("A"), std::vector<double>{2});
    EXPECT_EQ(await(daos.voidItem->getItemsByOrder("A")).size(), 1u);
    // A void of the whole quantity deletes the line; one with no line is skipped.
    await(repository->syncTableDetails({diningLine("A", 2, 1, 601)}, {fineDineKot("A", 2, 5)}, {diningOrder("A", 5)}, 5, {}));
    // The first void takes 3 from 3 and so deletes its line. The second matches no line and is not
    // recorded either, which is why two voids are found below and not three.
    await(repository->syncVoidItems({diningVoid("A", 2, 1, 601, 3), diningVoid("A", 2, 4, 999, 1)}));
    EXPECT_EQ(quantities("A"), std::vector<double>{2});
    const auto recorded = await(daos.voidItem->getItemsByOrder("A"));
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded.back().voidBy, 4);
    EXPECT_EQ(recorded.back().productName, "Dish 601");
}

TEST_F(DiningSyncTest, AVoidOfALineWrittenInTheSameEventIsRecordedWithoutLoweringItAgain) {
    storeOrderA();
    // The line arrives already net of its void (3 ordered, 1 voided).
    await(repository->syncTableDetails({diningLine("A", 2, 1, 601, 2)}, {fineDineKot("A", 2, 5)}, {diningOrder("A", 5)}, 5,
                                       {diningVoid("A", 2, 1, 601, 1)}));
    EXPECT_EQ(quantities("A"), (std::vector<double>{3, 2}));
    EXPECT_EQ(await(daos.voidItem->getItemsByOrder("A")).size(), 1u);
}

TEST_F(DiningSyncTest, AFailureMidwayUndoesTheWholeEvent) {
    storeOrderA();
    // A trigger refuses the line after the order was written.
    auto bad = diningLine("B", 1, 1, 502);
    // The trigger refuses product 502 only, so the rows of order A are not affected by it.
    await(db->run([](SQLite::Database& d) {
        d.exec("CREATE TRIGGER refuse_line BEFORE INSERT ON order_item_entity WHEN NEW.product_id = 502 "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }));
    EXPECT_ANY_THROW(await(repository->syncTableDetails({bad}, {fineDineKot("B", 1, 5)}, {diningOrder("B", 5)}, 5, {})));
    // Order B would have replaced A on this table. Finding A with its line and table state
    // unchanged, and no KOT of B, shows that the steps before the refusal were rolled back too.
    EXPECT_EQ(orderIds(), QStringList{"A"});
    EXPECT_EQ(quantities("A"), std::vector<double>{3});
    EXPECT_EQ(tableState(5), "ORDER_RUNNING");
    EXPECT_TRUE(await(daos.kot->getKotsByOrder("B")).empty());
}

TEST_F(DiningSyncTest, ADeviceSnapshotMergesTheWholeState) {
    storeOrderA();
    DeviceConnectionSnapshot snapshot;
    snapshot.tables = {zt_core::TableDTO::fromJson(Json{{"tableID", 7}, {"tableName", "T7"}, {"currentTableStatus", "OPEN"}})};
    snapshot.orders = {diningOrder("D", 6), diningOrder("TA", -1)};
    // The quantity of 2 is already net of the voided 1: the line is stored with 2, and a void is
    // recorded beside it.
    auto voided = diningLine("D", 3, 1, 701, 2);
    voided.voidQty = 1;
    auto child = diningLine("D", 3, 2, 702);
    child.bundleId = 7;
    // The line of D is listed twice but is stored once, with one void. The child line has a bundle
    // id and is left out.
    snapshot.orderItems = {voided, child, diningLine("D", 3, 1, 701, 2), diningLine("TA", 1, 1, 801)};
    snapshot.orderSummaryMissing = true;
    QStringList console;
    // The sink writes to the local list by reference, so it is replaced by an empty one before
    // that list goes out of scope.
    zt_logging::setDebugConsoleSink([&console](const QString& line) { console << line; });
    await(repository->syncDeviceConnectionData(snapshot));
    zt_logging::setDebugConsoleSink({});
    EXPECT_EQ(console.filter("syncOrder:").size(), 0) << "one summary line, not one per order: " << console.join('\n').toStdString();
    EXPECT_EQ(console.filter("syncDeviceConnectionData: 1 tables, 2 orders").size(), 1) << console.join('\n').toStdString();
    EXPECT_EQ(orderIds(), QStringList({"D", "TA"}));  // no summary: the running orders went first
    EXPECT_EQ(quantities("D"), std::vector<double>{2});
    EXPECT_EQ(await(daos.voidItem->getItemsByOrder("D")).size(), 1u);
    // The test puts no KOT into the snapshot, so KOT 3 is made from the lines that name it, with
    // the table number taken from order D.
    const auto kot = await(daos.kot->getKotByOrderAndKot("D", 3));
    ASSERT_TRUE(kot);
    EXPECT_EQ(kot->kotStatus, "PREPARING");
    EXPECT_EQ(kot->tableNumber, 6);
    EXPECT_TRUE(await(daos.table->getByTableId(7)));
    EXPECT_EQ(tableState(5), "ORDER_RUNNING");  // a take-away order resets no table
}
