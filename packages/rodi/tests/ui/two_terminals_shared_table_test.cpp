// Two terminals of the restaurant store (12) sharing tables, each its own
// process with its own database file: this test's process is 1201,
// `dining_terminal` is 1202 (and 1203 for a terminal that joins late). What
// either does at a table must leave every order, line and ticket on both
// terminals and in the simulator alike, and nothing twice.

#include <QHostAddress>

#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "rodi/domain/zeza_rovu/bloc/table_operations/table_operations_bloc.h"
#include "tools/backoffice_sim/core/dining_frames.h"
#include "tools/backoffice_sim/printer/loopback_printer.h"
#include "two_terminals_on_socket.h"
#include "zt_core/models/restaurant/dining_enums.h"
#include "zt_core/models/restaurant/split_bill_save_request.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_database/daos/table_dao.h"
#include "zt_sync/download/sync_table_data.h"

using namespace rodi;

class SharedTableTest : public TwoTerminalsOnSocketTest {
protected:
    // The orders of the store agree on both terminals and in the simulator.
    void expectAllAgree(rodi_testing::DiningTerminalProcess& other, const HeldOrders& expected) {
        ASSERT_TRUE(zt_testing::spinUntil([&] { return ordersHere() == expected && ordersThere(other) == expected; }, 10000))
            << "here: " << ordersHere() << "\nthere: " << ordersThere(other) << "\nexpected: " << expected;
        EXPECT_EQ(ordersInSimulator(), expected);
    }
};

// Both terminals seat free T4 within the same second, each unaware of the
// other, and each sends a ticket: the table then has two orders (two open
// bills, as after a bill split), each with its own lines and total, alike
// on both terminals and in the simulator.
TEST_F(SharedTableTest, TheSameFreeTableSeatedOnBothKeepsBothOrders) {
    download<zt_sync::SyncTableData>();
    rodi_testing::DiningTerminalProcess other(*office, folder.path() + QStringLiteral("/terminal-1202"),
                                              QStringLiteral("1202"));
    ASSERT_TRUE(other.ready()) << other.whyNotReady();
    joinStore();

    const auto mine = saveKot(4, 1, 2);  // 200 here, not yet told
    ASSERT_TRUE(mine);
    const zt_core::Json theirs = other.command(QStringLiteral("kot 4 7 1"));  // 100 there, the table free there
    ASSERT_TRUE(theirs.value("ok", false)) << theirs.dump();
    const QString theirOrder = QString::fromStdString(theirs.value("orderID", std::string()));
    const QString myOrder = mine->order.orderID;
    ASSERT_NE(theirOrder, myOrder);
    socket->add(SyncKotPrintEvent{*mine});

    expectAllAgree(other, {{myOrder, {4, 200, 1, 200}}, {theirOrder, {4, 100, 1, 100}}});
    EXPECT_EQ(zt_testing::await(use<zt_data_source::DedoDodiOrderRepository>()->getActiveOrdersByTableId(4)).size(), 2u)
        << "two open bills on the table";
    EXPECT_EQ(statusHere(4), "ORDER_RUNNING");
    EXPECT_EQ(other.tableStatus(4), "ORDER_RUNNING");
    EXPECT_EQ(ticketsHere(theirOrder), (std::map<qint64, std::vector<qint64>>{{1, {7}}}));
    EXPECT_EQ(productsOf(ticketsThere(other, myOrder)), (std::map<qint64, std::vector<qint64>>{{1, {1}}}));
}

// A ticket from here has reached the other terminal, which then opens T4
// from a card that still showed it free: the table stays running there, and
// its ticket continues the one order.
TEST_F(SharedTableTest, AStaleFreeCardContinuesTheRunningOrder) {
    download<zt_sync::SyncTableData>();
    rodi_testing::DiningTerminalProcess other(*office, folder.path() + QStringLiteral("/terminal-1202"),
                                              QStringLiteral("1202"));
    ASSERT_TRUE(other.ready()) << other.whyNotReady();
    joinStore();

    const QString order = sendKot(4, 1, 2);
    ASSERT_FALSE(order.isEmpty());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ticketsThere(other, order).size() == 1; }, 10000));
    ASSERT_TRUE(other.command(QStringLiteral("occupy 4")).value("ok", false)) << "the stale card's first line";
    EXPECT_EQ(other.tableStatus(4), "ORDER_RUNNING") << "occupying never takes a running table back";
    const zt_core::Json second = other.command(QStringLiteral("kot 4 7 1"));
    ASSERT_TRUE(second.value("ok", false)) << second.dump();
    EXPECT_EQ(QString::fromStdString(second.value("orderID", std::string())), order);
    EXPECT_EQ(second.value("kotNumber", 0), 2);

    ASSERT_TRUE(zt_testing::spinUntil([&] { return ticketsHere(order).size() == 2; }, 10000));
    expectAllAgree(other, {{order, {4, 300, 2, 300}}});
    EXPECT_EQ(statusHere(4), "ORDER_RUNNING");
}

// A terminal that joins late holds this terminal's ticket from the connect
// snapshot and prints it; the ticket's frame then comes again (its sender
// sends it once more, as after a lost echo): it is stored once, printed
// once, and the simulator keeps one ticket.
TEST_F(SharedTableTest, ATicketHeldFromTheSnapshotAndSentAgainIsStoredAndPrintedOnce) {
    download<zt_sync::SyncTableData>();
    joinStore();
    const QString order = sendKot(6, 3, 3);
    ASSERT_FALSE(order.isEmpty());
    const backoffice_sim::DiningLedger& ledger = office->realtimeHub()->diningLedger("3", "12");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ledger.runningOrders() == 1 && queuedHere() == 0; }, 10000));

    office->realtimeHub()->setDeviceConnectionOnConnect(true);
    const QString kitchen = zt_testing::shardLoopbackHost(QStringLiteral("127.0.102.5"));
    backoffice_sim::LoopbackPrinter printer{QHostAddress(kitchen), 0};
    QString error;
    ASSERT_TRUE(printer.start(&error)) << error.toStdString();
    rodi_testing::DiningTerminalProcess late(*office, folder.path() + QStringLiteral("/terminal-1203"),
                                             QStringLiteral("1203"), QStringLiteral("12"), printer.endpoint());
    ASSERT_TRUE(late.ready()) << late.whyNotReady();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ticketThere(late, order, 1).value("printStatus", std::string()) == "PRINTED"; },
                                      10000))
        << late.whyNotReady();

    std::optional<zt_core::Json> sent;
    for (const auto& frame : office->realtimeHub()->diningFramesHeard()) {
        if (backoffice_sim::DiningFrames::eventName(frame) == u"KOT_PRINT") sent = frame;
    }
    ASSERT_TRUE(sent);
    ASSERT_TRUE(office->realtimeHub()->resendAs(QStringLiteral("1201"), *sent));
    // A later event of this terminal as the mark that the resent one was heard there.
    socket->add(SyncReserveTableEvent{7, QStringLiteral("OCCUPIED"), zt_core::DateTimeUtils::getCurrentDate()});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return late.tableStatus(7) == u"OCCUPIED"; }, 10000));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return queuedHere() == 0; }, 10000));

    const auto tickets = ticketsThere(late, order);
    ASSERT_EQ(tickets.size(), 1u) << "stored once, not again under the next number";
    EXPECT_EQ(tickets.at(1).value("qty", 0.0), 3.0);
    EXPECT_EQ(ticketsOnPaper(printer, order), 1) << "printed once";
    EXPECT_EQ(ticketsHere(order).size(), 1u);
    const HeldOrders expected{{order, {6, 300, 1, 300}}};
    EXPECT_EQ(ordersInSimulator(), expected);
    EXPECT_EQ(ordersThere(late), expected);
    EXPECT_EQ(ordersHere(), expected);
}

namespace {

// One table as the floor shows it: name, seats, status, the table it is
// merged into and the table it was split off (-1 for none).
QString floorRow(const QString& name, qint64 seats, const QString& status, qint64 mergedInto, qint64 splitOf) {
    return QStringLiteral("%1:%2:%3:%4:%5").arg(name).arg(seats).arg(status).arg(mergedInto).arg(splitOf);
}

using Floor = std::map<qint64, QString>;

Floor floorHere() {
    Floor out;
    const auto tables = zt_core::CoreDependencyInjection::inject<zt_database::TableDao>();
    for (const auto& row : zt_testing::await(tables->getAll())) {
        out[row.tableID] = floorRow(row.name, row.seatCountMax,
                                    zt_core::tableStatusValue(zt_core::tableStatusFromValue(row.currentTableStatus)),
                                    row.isMerged ? row.mergeParentTableID : -1, row.isSplitTable ? row.splitParentTableID : -1);
    }
    return out;
}

Floor floorThere(rodi_testing::DiningTerminalProcess& other) {
    Floor out;
    for (const auto& t : other.command(QStringLiteral("tables")).value("tables", zt_core::Json::array())) {
        out[t.value("tableID", qint64{-1})] =
            floorRow(QString::fromStdString(t.value("name", std::string())), t.value("seats", qint64{0}),
                     QString::fromStdString(t.value("status", std::string())), t.value("mergedInto", qint64{-1}),
                     t.value("splitOf", qint64{-1}));
    }
    return out;
}

// The floor as the simulator would tell a terminal that connects now.
Floor floorInSimulator(backoffice_sim::BackOffice& office) {
    const zt_core::Json store = office.realtimeHub()->diningLedger("3", "12").deviceConnection(
        office.state().data.tableLayout(12))["storeDetails"];
    Floor out;
    for (const auto& t : store["tables"]) {
        const std::string type = t.value("tableType", std::string());
        out[t.value("tableID", qint64{-1})] =
            floorRow(QString::fromStdString(t.value("tableName", std::string())), t.value("seatCountMax", qint64{0}),
                     zt_core::tableStatusValue(zt_core::tableStatusFromValue(
                         QString::fromStdString(t.value("currentTableStatus", std::string())))),
                     type == "MERGE" ? t.value("mergeParentTableID", qint64{-1}) : -1,
                     type == "SPLIT" ? t.value("splitParentTableID", qint64{-1}) : -1);
    }
    return out;
}

}  // namespace

// Found by the failure messages through QString, the map's value.
static std::ostream& operator<<(std::ostream& out, const std::map<qint64, QString>& floor) {
    for (const auto& [id, row] : floor) out << id << "=" << row.toStdString() << " ";
    return out;
}

// A split leaving no seat and a merge into a missing parent are refused;
// then merge T5+T6, split T8, move T3's order to T7 and empty T7 here, the other
// terminal following live; then this terminal reconnects and is told the
// whole store: every table and its seats stay as the operations left them,
// here, there and in the simulator.
TEST_F(SharedTableTest, TableOperationsSurviveAReconnect) {
    download<zt_sync::SyncTableData>();
    rodi_testing::DiningTerminalProcess other(*office, folder.path() + QStringLiteral("/terminal-1202"),
                                              QStringLiteral("1202"));
    ASSERT_TRUE(other.ready()) << other.whyNotReady();
    joinStore();
    TableOperationsBloc operations;
    std::vector<TableOperationsState> seen;
    QObject::connect(&operations, &zt_core::StateNotifier::stateChanged, &operations,
                     [&] { seen.push_back(operations.state()); });
    const auto run = [&](const TableOperationsEvent& event) {
        seen.clear();
        operations.add(event);
        EXPECT_TRUE(zt_testing::spinUntil(
            [&] { return !seen.empty() && !std::holds_alternative<TableOperationsLoading>(seen.back()); }));
        return seen.empty() ? TableOperationsState{} : seen.back();
    };
    const auto tableNow = [](qint64 id) {
        // T1 to T8 are the ground floor's (floor 1).
        const auto read = zt_testing::await(use<GetTablesUseCase>()->getTablesByFloorId(1));
        if (const auto* tables = std::get_if<zt_core::Result<std::vector<TablesData>>>(&read)) {
            for (const TablesData& t : tables->data) {
                if (t.tableId == id) return t;
            }
        }
        ADD_FAILURE() << "no table " << id;
        return TablesData{};
    };

    // Refused with their messages, and nothing written here or sent: a
    // split that leaves T7 no seat, a merge into a table that is not stored.
    const auto noSeat = run(SplitTablesEvent{tableNow(7), QStringLiteral("T7-B"), 2});
    ASSERT_TRUE(std::holds_alternative<TableOperationsError>(noSeat));
    EXPECT_EQ(std::get<TableOperationsError>(noSeat).message, QStringLiteral("Each table keeps at least one seat: T7 has 2"));
    TablesData notStored = tableNow(1);
    notStored.tableId = 404;
    notStored.name = QStringLiteral("T404");
    const auto noParent = run(MergeTablesEvent{{notStored, tableNow(1)}});
    ASSERT_TRUE(std::holds_alternative<TableOperationsError>(noParent));
    EXPECT_EQ(std::get<TableOperationsError>(noParent).message, QStringLiteral("Parent table not found for tableID: 404"));

    const auto merged = run(MergeTablesEvent{{tableNow(5), tableNow(6)}});
    ASSERT_TRUE(std::holds_alternative<MergeTablesSuccess>(merged));
    socket->add(SyncMergeTableEvent{5, std::get<MergeTablesSuccess>(merged).mergedTableIds});
    const auto split = run(SplitTablesEvent{tableNow(8), QStringLiteral("T8-B"), 2});
    ASSERT_TRUE(std::holds_alternative<SplitTablesSuccess>(split));
    socket->add(SyncSplitTableEvent{std::get<SplitTablesSuccess>(split).syncData});
    ASSERT_FALSE(sendKot(3, 1, 1).isEmpty());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return other.tableStatus(3) == u"ORDER_RUNNING"; }, 10000));
    const auto moved = run(TransferTablesEvent{3, 7, QStringLiteral("by the window")});
    ASSERT_TRUE(std::holds_alternative<TransferTablesSuccess>(moved));
    socket->add(SyncTransferTableEvent{std::get<TransferTablesSuccess>(moved).syncData});
    const auto emptied = run(EmptyTablesEvent{{tableNow(7)}});
    ASSERT_TRUE(std::holds_alternative<EmptyTablesSuccess>(emptied));
    socket->add(SyncEmptyTablesEvent{{7}});

    const Floor here = floorHere();
    const qint64 splitId = std::get<SplitTablesSuccess>(split).syncData.splitTables.at(0).tableId;
    EXPECT_EQ(here.at(5), "T5:6:OPEN:-1:-1");
    EXPECT_EQ(here.at(6), "T6:4:OPEN:5:-1");
    EXPECT_EQ(here.at(8), "T8:2:OPEN:-1:-1");
    EXPECT_EQ(here.at(splitId), "T8-B:2:OPEN:-1:8");
    EXPECT_EQ(here.at(7), "T7:2:OPEN:-1:-1");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return floorThere(other) == here && queuedHere() == 0; }, 10000))
        << floorThere(other) << "\nhere: " << here;
    EXPECT_EQ(floorInSimulator(*office), here);

    // Away for a moment, in which the other terminal seats T2: this terminal
    // learns of it only from the snapshot it is sent on reconnecting.
    zt_testing::await(use<DedoDodiSocketListener>()->stop());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return socket->currentStatus() != zt_core::WebSocketStatus::connected; }));
    const zt_core::Json away = other.command(QStringLiteral("kot 2 9 1"));
    ASSERT_TRUE(away.value("ok", false)) << away.dump();
    const QString awayOrder = QString::fromStdString(away.value("orderID", std::string()));
    office->realtimeHub()->setDeviceConnectionOnConnect(true);
    socket->add(ReconnectSocketEvent{});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ordersHere().count(awayOrder) == 1; }, 10000)) << "the snapshot came";

    Floor after = here;
    after[2] = QStringLiteral("T2:4:ORDER_RUNNING:-1:-1");
    EXPECT_EQ(floorHere(), after) << "the snapshot left the tables as the operations did";
    EXPECT_EQ(floorThere(other), after);
    EXPECT_EQ(floorInSimulator(*office), after);
    expectAllAgree(other, {{awayOrder, {2, 100, 1, 100}}});
}

// Tickets sent while no other terminal is on: one asked for paper, one did
// not. The kitchen terminal that connects prints the first once and not the
// second; a second terminal with the same kitchen printer, connecting later,
// prints neither again.
TEST_F(SharedTableTest, ATicketWaitingForPaperPrintsOnceAtConnect) {
    download<zt_sync::SyncTableData>();
    joinStore();
    const QString paper = sendKot(6, 3, 1);
    const QString noPaper = sendKot(2, 4, 1, false);
    const backoffice_sim::DiningLedger& ledger = office->realtimeHub()->diningLedger("3", "12");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ledger.runningOrders() == 2 && queuedHere() == 0; }, 10000));

    office->realtimeHub()->setDeviceConnectionOnConnect(true);
    const QString kitchen = zt_testing::shardLoopbackHost(QStringLiteral("127.0.102.6"));
    backoffice_sim::LoopbackPrinter printer{QHostAddress(kitchen), 0};
    QString error;
    ASSERT_TRUE(printer.start(&error)) << error.toStdString();
    {
        rodi_testing::DiningTerminalProcess first(*office, folder.path() + QStringLiteral("/terminal-1202"),
                                                  QStringLiteral("1202"), QStringLiteral("12"), printer.endpoint());
        ASSERT_TRUE(first.ready()) << first.whyNotReady();
        ASSERT_TRUE(zt_testing::spinUntil(
            [&] { return ticketThere(first, paper, 1).value("printStatus", std::string()) == "PRINTED"; }, 10000))
            << first.whyNotReady();
        EXPECT_EQ(ticketThere(first, noPaper, 1).value("lines", 0), 1) << "held, not printed";
    }
    rodi_testing::DiningTerminalProcess second(*office, folder.path() + QStringLiteral("/terminal-1203"),
                                               QStringLiteral("1203"), QStringLiteral("12"), printer.endpoint());
    ASSERT_TRUE(second.ready()) << second.whyNotReady();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ticketThere(second, paper, 1).value("lines", 0) == 1; }, 10000));
    EXPECT_EQ(ticketThere(second, paper, 1).value("printStatus", std::string()), "PRINTED") << "as the store knows it";
    // A later event as the mark that its connect is handled.
    socket->add(SyncReserveTableEvent{7, QStringLiteral("OCCUPIED"), zt_core::DateTimeUtils::getCurrentDate()});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return second.tableStatus(7) == u"OCCUPIED"; }, 10000));
    EXPECT_EQ(ticketsOnPaper(printer, paper), 1) << "once, not once per terminal";
    EXPECT_EQ(ticketsOnPaper(printer, noPaper), 0);
}

// While this terminal's socket is down it seats T6 and sends two tickets
// there; right after the socket is back it sends a third: the simulator
// hears them in the order they were made, and the other terminal ends with
// the three tickets on one order.
TEST_F(SharedTableTest, AnEventMadeRightAfterAReconnectWaitsBehindTheQueuedOnes) {
    download<zt_sync::SyncTableData>();
    rodi_testing::DiningTerminalProcess other(*office, folder.path() + QStringLiteral("/terminal-1202"),
                                              QStringLiteral("1202"));
    ASSERT_TRUE(other.ready()) << other.whyNotReady();
    joinStore();
    zt_testing::await(use<DedoDodiSocketListener>()->stop());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return socket->currentStatus() != zt_core::WebSocketStatus::connected; }));
    socket->add(SyncReserveTableEvent{6, QStringLiteral("OCCUPIED"), zt_core::DateTimeUtils::getCurrentDate()});
    const QString order = sendKot(6, 1, 1);
    ASSERT_FALSE(order.isEmpty());
    ASSERT_EQ(sendKot(6, 2, 1), order);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return queuedHere() == 3; }, 5000)) << queuedHere();

    socket->add(ReconnectSocketEvent{});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return socket->currentStatus() == zt_core::WebSocketStatus::connected; }, 10000));
    ASSERT_EQ(sendKot(6, 3, 1), order);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return queuedHere() == 0; }, 15000)) << "each row's echo came";

    QStringList firstHeard;
    for (const auto& frame : office->realtimeHub()->diningFramesHeard()) {
        const QString key = backoffice_sim::DiningFrames::key(frame);
        if (!firstHeard.contains(key)) firstHeard << key;
    }
    ASSERT_EQ(firstHeard.size(), 4) << firstHeard.join(' ').toStdString();
    EXPECT_TRUE(firstHeard[0].startsWith(QStringLiteral("reserve_"))) << firstHeard.join(' ').toStdString();
    for (int number = 1; number <= 3; ++number) {
        EXPECT_TRUE(firstHeard[number].startsWith(QStringLiteral("kot_%1_%2_").arg(order).arg(number)))
            << firstHeard.join(' ').toStdString();
    }
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ticketsThere(other, order).size() == 3; }, 10000));
    EXPECT_EQ(productsOf(ticketsThere(other, order)), (std::map<qint64, std::vector<qint64>>{{1, {1}}, {2, {2}}, {3, {3}}}));
    expectAllAgree(other, {{order, {6, 300, 3, 300}}});
}

// T4's ticket 3 is drawn on both terminals at once (this terminal's is lost
// on its way and sent again after a reconnect), so the other's settles as
// ticket 4. A bill split here then moves ticket 4's line to an order of its
// own: the other terminal, the simulator and a terminal that joins later
// (told the store on connect) all hold the two orders with the same lines
// under the same ticket numbers.
TEST_F(SharedTableTest, ASplitBillOfASettledTicketIsFollowedEverywhere) {
    download<zt_sync::SyncTableData>();
    rodi_testing::DiningTerminalProcess other(*office, folder.path() + QStringLiteral("/terminal-1202"),
                                              QStringLiteral("1202"));
    ASSERT_TRUE(other.ready()) << other.whyNotReady();
    joinStore();
    const QString order = sendKot(4, 1, 1);
    ASSERT_FALSE(order.isEmpty());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ticketsThere(other, order).size() == 1; }, 10000));
    ASSERT_TRUE(other.command(QStringLiteral("kot 4 2 1")).value("ok", false));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ticketsHere(order).size() == 2 && queuedHere() == 0; }, 10000));
    office->realtimeHub()->swallowNextFrameOf(QStringLiteral("1201"));
    ASSERT_EQ(sendKot(4, 3, 1), order);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return queuedHere() == 1; }, 5000));
    const zt_core::Json clash = other.command(QStringLiteral("kot 4 4 2"));
    ASSERT_EQ(clash.value("kotNumber", 0), 3) << clash.dump();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ticketsHere(order).size() == 4; }, 10000));
    socket->add(ReconnectSocketEvent{});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ticketsThere(other, order).size() == 4 && queuedHere() == 0; }, 15000))
        << other.whyNotReady();
    const std::map<qint64, std::vector<qint64>> settled{{1, {1}}, {2, {2}}, {3, {3}}, {4, {4}}};
    ASSERT_EQ(ticketsHere(order), settled);
    ASSERT_EQ(productsOf(ticketsThere(other, order)), settled);

    // The split as the split page saves and sends it: ticket 4's line (two
    // of product 4, 200) to a new order, the rest (300) stays.
    const auto orders = use<DedoDodiOrderUseCase>();
    zt_core::SplitBillSaveRequest split;
    split.sourceOrderId = order;
    split.mainBillAmount = zt_core::SplitBillAmountSnapshot{zt_core::AmountDetail::amount(300), {}, {}};
    zt_core::SplitBillOrderTarget target;
    target.orderId = QStringLiteral("TO-SPLIT-41");
    target.orderRefId = QStringLiteral("OR-SPLIT-41");
    target.amount = zt_core::SplitBillAmountSnapshot{zt_core::AmountDetail::amount(200), {}, {}};
    std::vector<zt_core::SplitBillItem> kept;
    for (const auto& line : zt_testing::await(use<zt_data_source::DedoDodiOrderRepository>()->getItemsByOrderId(order))) {
        zt_core::SplitBillItem item{line.kotId.value_or(0), line.productId, line.kotSubId.value_or(1), line.batchVariantId,
                                    line.qty, std::nullopt};
        (item.kotId == 4 ? target.items : kept).push_back(item);
    }
    ASSERT_EQ(target.items.size(), 1u);
    ASSERT_EQ(target.items.front().productId, 4);
    split.mainBillItems = kept;
    split.targets = {target};
    zt_testing::await(orders->splitBill(split));
    const auto source = zt_testing::await(use<zt_data_source::DedoDodiOrderRepository>()->getActiveOrderByOrderId(order));
    ASSERT_TRUE(source);
    const std::optional<QString> sourceRef = source->orderRefID;
    socket->add(SyncSplitOrderEvent{order, sourceRef, 4, split.targets, kept, split.mainBillAmount});

    const HeldOrders expected{{order, {4, 300, 3, 300}}, {target.orderId, {4, 200, 1, 200}}};
    expectAllAgree(other, expected);
    EXPECT_EQ(productsOf(ticketsThere(other, target.orderId)), (std::map<qint64, std::vector<qint64>>{{4, {4}}}));

    // A terminal that connects now is told the split store.
    office->realtimeHub()->setDeviceConnectionOnConnect(true);
    rodi_testing::DiningTerminalProcess late(*office, folder.path() + QStringLiteral("/terminal-1203"),
                                             QStringLiteral("1203"));
    ASSERT_TRUE(late.ready()) << late.whyNotReady();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ordersThere(late) == expected; }, 10000))
        << "late: " << ordersThere(late) << "\nexpected: " << expected;
    EXPECT_EQ(productsOf(ticketsThere(late, target.orderId)), (std::map<qint64, std::vector<qint64>>{{4, {4}}}));
    EXPECT_EQ(productsOf(ticketsThere(late, order)),
              (std::map<qint64, std::vector<qint64>>{{1, {1}}, {2, {2}}, {3, {3}}}));
}
