/*
 * Checks how the table repository changes stored tables together with their orders and kitchen
 * tickets: transfers, reservations, merges, plain status updates and the download of a layout. The
 * fixture reads results back through the repository and, for orders and tickets, through the DAOs,
 * so a change that reached only one of the three would show. Refused or impossible operations are
 * followed by the same reads, which must give the values from before.
 */
#include <gtest/gtest.h>

#include "simulator_database_fixture.h"
#include "zt_core/models/order/answers/kot_dto.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/network/error_response.h"
#include "zt_data_source/repository/table_repository.h"
#include "zt_database/daos/kot_dao.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/table_dao.h"
#include "zt_database/database/watch_query.h"

using namespace zt_data_source;
using zt_core::Json;
using zt_testing::await;

namespace {

// The dining room of the restaurant store: tables 5 and 6 open, and table 5
// holding order "A" with one ticket once `seatOrderOnFive` ran.
class TableRepositoryTest : public sim_testing::SimulatorDatabaseTest {
protected:
    void SetUp() override {
        SimulatorDatabaseTest::SetUp();
        repository = inject<TableRepository>();
        tables = inject<zt_database::TableDao>();
        orders = inject<zt_database::OrderDao>();
        kots = inject<zt_database::KotDao>();
        for (qint64 id : {5, 6}) storeTable(id, "OPEN");
    }
    // The shared handles are dropped before the base class tears down what they were injected
    // from.
    void TearDown() override {
        repository.reset();
        tables.reset();
        orders.reset();
        kots.reset();
        SimulatorDatabaseTest::TearDown();
    }

    void storeTable(qint64 id, const char* status) {
        await(tables->insertDto(zt_core::TableDTO::fromJson(
            Json{{"tableID", id}, {"tableName", QStringLiteral("T%1").arg(id)}, {"currentTableStatus", status}})));
    }
    // Order, ticket and table status are written together, because a transfer has to move or swap
    // all three. The order and the ticket both name table 5, and the table carries the running
    // status and its start time.
    void seatOrderOnFive() {
        zt_core::OrderDTO order;
        order.orderID = "A";
        order.tableID = 5;
        order.tableName = "T5";
        order.orderType = "DINE_IN";
        order.orderStatus = "ORDER_RUNNING";
        await(orders->insertDto(order));
        await(kots->insertDto(zt_core::KotDTO::newTicket(1, "A", 5, QStringLiteral("Ravi"), "2026-12-16 10:00:00",
                                                         "2026-12-16 04:30:00", true)));
        await(tables->updateTableStatus("ORDER_RUNNING", 5, {.orderStartTime = QStringLiteral("2026-12-16 10:00:00")}));
    }
    // Gives "OPEN" for a table that has no row as well, so `row` is the one to ask whether a table
    // exists.
    QString state(qint64 id) { return await(repository->getTableState(id)); }
    std::optional<zt_database::Tables> row(qint64 id) { return await(repository->getTableByTableId(id)); }

    std::shared_ptr<TableRepository> repository;
    std::shared_ptr<zt_database::TableDao> tables;
    std::shared_ptr<zt_database::OrderDao> orders;
    std::shared_ptr<zt_database::KotDao> kots;
};

}  // namespace

TEST_F(TableRepositoryTest, ATransferMovesTheOrderAndItsTicketsAndSwapsTheStatuses) {
    seatOrderOnFive();
    // The source comes first and the destination second.
    ASSERT_TRUE(await(repository->transferTables({5, 6})));
    EXPECT_EQ(state(5), "OPEN");
    EXPECT_EQ(state(6), "ORDER_RUNNING");
    const auto moved = await(orders->getActiveOrderByOrderId("A"));
    ASSERT_TRUE(moved);
    // The order takes both the number and the name of its new table, and its ticket follows with
    // the number.
    EXPECT_EQ(moved->tableID, 6);
    EXPECT_EQ(moved->diningTableName, QString("T6"));
    EXPECT_EQ(await(kots->getKotByOrderAndKot("A", 1))->tableNumber, 6);
    // The running order's start time stays on the table it left.
    EXPECT_EQ(row(5)->orderStartTime, QString("2026-12-16 10:00:00"));
    // A table with neither order nor ticket moves all the same.
    storeTable(7, "OPEN");
    // Table 5 has been empty since the first transfer, and 7 never had an order. With nothing to
    // move, the answer is still true.
    EXPECT_TRUE(await(repository->transferTables({5, 7})));
}

// The floor a transfer was picked on may be old: a peer's order started on the
// target since then refuses the transfer inside its transaction, so two orders
// never share a table.
TEST_F(TableRepositoryTest, ATransferOntoATableTakenMeanwhileIsRefusedAndMovesNothing) {
    seatOrderOnFive();
    // Each of these statuses on the target blocks the transfer. A refusal leaves table 5 as it
    // was, so the next round starts from the same seating without storing it again.
    for (const char* taken : {"OCCUPIED", "ORDER_RUNNING", "BILL_PRINTED"}) {
        SCOPED_TRACE(taken);
        await(tables->updateTableStatus(taken, 6));
        try {
            await(repository->transferTables({5, 6}));
            // `ADD_FAILURE` keeps the loop going, so the remaining statuses are still tried.
            ADD_FAILURE() << "the transfer went through";
        } catch (const zt_database::TableOperationRefused& e) {
            EXPECT_STREQ(e.what(), "Select an empty table to transfer to");
        }
        // All four reads matter: the source, the target, the order and the ticket could each have
        // been changed before the refusal.
        EXPECT_EQ(state(5), "ORDER_RUNNING");
        EXPECT_EQ(state(6), taken);
        EXPECT_EQ(await(orders->getActiveOrderByOrderId("A"))->tableID, 5);
        EXPECT_EQ(await(kots->getKotByOrderAndKot("A", 1))->tableNumber, 5);
    }
}

// A transfer that cannot finish answers false and changes nothing at all:
// before, the source was opened and the order moved onto a table that is
// not there, with no table left to find it by.
TEST_F(TableRepositoryTest, ATransferOffOrOntoAMissingTableChangesNothing) {
    const struct {
        const char* name;
        qint64 from;
        qint64 to;
    } cases[] = {{"missing destination", 5, 99}, {"missing source", 98, 6}};
    seatOrderOnFive();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A missing table is answered with false, unlike a taken one, which throws.
        EXPECT_FALSE(await(repository->transferTables({c.from, c.to})));
        EXPECT_EQ(state(5), "ORDER_RUNNING");
        EXPECT_EQ(state(6), "OPEN");
        EXPECT_EQ(await(orders->getActiveOrderByOrderId("A"))->tableID, 5);
        EXPECT_EQ(await(kots->getKotByOrderAndKot("A", 1))->tableNumber, 5);
        // `state` would read "OPEN" for these ids in any case, so the rows are asked for directly.
        // A failed transfer must not create them.
        EXPECT_FALSE(row(99).has_value());
        EXPECT_FALSE(row(98).has_value());
    }
}

TEST_F(TableRepositoryTest, ReservingMovesAStatusForwardOnly) {
    // The stored status changes only when the requested one is further along: BILL_PRINTED
    // replaces OCCUPIED, while ORDER_RUNNING does not replace BILL_PRINTED. The start time follows
    // a looser rule and is also written when the request is level, as with OCCUPIED on OCCUPIED.
    // An unknown status is never stored, yet on an OPEN table its time is.
    const struct {
        const char* current;
        const char* requested;
        const char* stored;
        bool startTimeWritten;
    } cases[] = {
        {"ORDER_RUNNING", "OCCUPIED", "ORDER_RUNNING", false},
        {"OCCUPIED", "BILL_PRINTED", "BILL_PRINTED", true},
        {"OCCUPIED", "OCCUPIED", "OCCUPIED", true},
        {"ORDER_RUNNING", "SOMETHING_ELSE", "ORDER_RUNNING", false},
        {"OPEN", "SOMETHING_ELSE", "OPEN", true},
        {"BILL_PRINTED", "ORDER_RUNNING", "BILL_PRINTED", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " <- " + c.requested);
        // Status and start time are both set afresh each round, so no case inherits the result of
        // the one before. The time of 09:00 shows later whether the 11:30 of the reservation was
        // written.
        await(tables->updateTableStatus(c.current, 5, {.orderStartTime = QStringLiteral("2026-12-16 09:00:00")}));
        // The arguments are time, status and table id.
        await(repository->reserveTable("2026-12-16 11:30:00", c.requested, 5));
        EXPECT_EQ(state(5), c.stored);
        EXPECT_EQ(row(5)->orderStartTime,
                  QString(c.startTimeWritten ? "2026-12-16 11:30:00" : "2026-12-16 09:00:00"));
    }
    // No row, nothing written.
    await(repository->reserveTable("2026-12-16 11:30:00", "OCCUPIED", 77));
    EXPECT_FALSE(row(77).has_value());
}

TEST_F(TableRepositoryTest, AMergeCountsAsAppliedOnlyWhenTheParentAndEveryChildSaySo) {
    // Together with 5 from the fixture, these are the tables that the merges below use.
    for (qint64 id : {3, 4, 7}) storeTable(id, "OPEN");
    // Table 9 is listed but has no row.
    await(repository->mergeTables({3, "4,5,9", "T4,T5,T9", 12}));
    // Ids are trimmed, so " 4 " matches 4, and blank ones are dropped, which leaves only the
    // parent to agree. Table 7 has a row but is not listed by parent 3, and 9 is listed but has no
    // row, so either one makes the answer false. Parent 42 fails although child 4 is merged.
    const struct {
        const char* name;
        QStringList ids;
        qint64 parent;
        bool applied;
    } cases[] = {
        {"ids with spaces around them", {" 4 ", " 5 "}, 3, true},
        {"no ids at all", {}, 3, true},
        {"blank ids only", {" ", ""}, 3, true},
        {"an id the parent does not list", {"4", "7"}, 3, false},
        {"a listed id without a table row", {"4", "9"}, 3, false},
        {"a parent that is not stored", {"4"}, 42, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(await(repository->isMergeAlreadyApplied(c.ids, c.parent)), c.applied);
    }
    // Once table 5 is merged into another parent, the first merge is no longer applied.
    await(repository->mergeTables({7, "5", "T5", 4}));
    // The parent's own list is not enough: child 5 now belongs to 7, so the same ids that passed
    // above fail.
    EXPECT_FALSE(await(repository->isMergeAlreadyApplied({" 4 ", " 5 "}, 3)));
}

TEST_F(TableRepositoryTest, AStatusWithoutOneGivenIsOccupiedAndAMissingTableReadsOpen) {
    // The result is the number of rows changed: 1 for a stored table, and 0 for table 99 below,
    // which is not created either.
    EXPECT_EQ(await(repository->updateTableStatus(5)), 1);
    EXPECT_EQ(state(5), "OCCUPIED");
    EXPECT_EQ(await(repository->updateTableStatus(6, "BILL_PRINTED")), 1);
    EXPECT_EQ(state(6), "BILL_PRINTED");
    EXPECT_EQ(await(repository->updateTableStatus(99)), 0);
    EXPECT_EQ(state(99), "OPEN");
}

TEST_F(TableRepositoryTest, TheLayoutDownloadReplacesTheStoredOneAndAFailedCallKeepsIt) {
    // The download only returns the layout. Nothing is stored until `replaceTableLayout` is called
    // with it.
    const zt_core::TableInfoResponse reply =
        await(repository->getAllTablesFromNetwork(kChain, zt_core::TableInfoRequest{QStringLiteral("12")}));
    ASSERT_EQ(reply.data.tables.size(), 16u);
    const auto sent = office->requests("POST", "v1/merchant/3/getTableLayout");
    ASSERT_EQ(sent.size(), 1u);
    // The chain id travels in the path and the body holds the store id alone.
    EXPECT_EQ(Json::parse(sent.front().body.toStdString()).dump(), R"({"storeID":"12"})");

    std::vector<QString> seen;
    auto watch = repository->observeDBChanges([&seen](const std::vector<zt_database::Tables>& rows) {
        seen.push_back(QString::number(rows.size()));
    });
    // The first report comes before the layout is replaced, so the later wait for "16" sees a real
    // change.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !seen.empty(); }));
    await(repository->replaceTableLayout(reply.data));
    // Exactly 16 rows, the number downloaded, so the two tables stored by the fixture do not
    // remain as extras.
    EXPECT_EQ(await(repository->getAllTablesFromDB()).size(), 16u);
    EXPECT_EQ(await(repository->getAllFloorsFromDB()).size(), 2u);
    EXPECT_EQ(await(repository->getAllRoomsByFloorIdFromDB(2)).size(), 2u);
    EXPECT_EQ(await(repository->getAllTablesByRoomIdFromDB(3)).size(), 4u);
    EXPECT_EQ(await(repository->getAllTablesByFloorIdFromDB(1)).size(), 8u);
    EXPECT_FALSE(row(5)->name.isEmpty());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return seen.back() == "16"; }));

    // From here on the simulator answers this call with status 500. The call throws, and the 16
    // stored tables are still there afterwards.
    office->addFault(QStringLiteral("POST v1/merchant/3/getTableLayout=status:500"));
    EXPECT_THROW(await(repository->getAllTablesFromNetwork(kChain, zt_core::TableInfoRequest{QStringLiteral("12")})),
                 zt_core::ErrorResponse);
    EXPECT_EQ(await(repository->getAllTablesFromDB()).size(), 16u);

    // Each clear answers with the number of rows it removed, which matches the layout stored
    // above: 16 tables, 4 rooms and 2 floors.
    EXPECT_EQ(await(repository->clearAllTables()), 16);
    EXPECT_EQ(await(repository->clearAllRooms()), 4);
    EXPECT_EQ(await(repository->clearAllFloors()), 2);
}
