/*
 * Checks that the socket state holder turns screen events into sync service calls and their
 * results into states, and that the table sync holder follows the stored queue. A test adds an
 * event to the bloc, spins the event loop until a state arrives, then compares the states with the
 * lines the recording service wrote. The first two tests go through the listener's socket, one to
 * the simulator and one to a dead port. The later bloc tests leave the socket closed and play up
 * and down with the service's own switch. The last test uses neither bloc nor service, only the
 * cubit and the queue table. Fixture state is rebuilt for each test, but within a test calls and
 * queue pile up until cleared.
 */
#include <variant>

#include <QUrlQuery>
#include <qcoro/qcorotimer.h>

#include "rodi/domain/zeza_rovu/bloc/socket_operations/dedo_dodi_socket_operations_bloc.h"
#include "rodi/domain/zeza_rovu/cubits/dedo_dodi_table_sync_cubit.h"
#include "socket_operations_fixture.h"
#include "tools/backoffice_sim/core/realtime_hub.h"
#include "use_cases_fixture.h"
#include "zt_database/daos/dedo_dodi_socket_sync_queue_dao.h"
#include "zt_database/daos/order_dao.h"

using namespace rodi;
using rodi_testing::FineDiningTestListener;
using rodi_testing::RecordingSyncService;
using rodi_testing::SocketStates;

// The socket state holder over a recording sync service and a listener over
// the real fine-dining adapter, connected to the simulator's "/fine-dining"
// channel on loopback.
class SocketOperationsTest : public UseCaseTest {
protected:
    // The base set-up has to come first, as the preference and the simulator's port are used right
    // after it. The captain app is switched on here because the bloc drops screen events without
    // it.
    void SetUp() override {
        UseCaseTest::SetUp();
        use<zt_core::AppPreference>()->putInt(QStringLiteral("enableCaptainApp"), 1);
        service = std::make_shared<RecordingSyncService>();
        listener = rodi_testing::fineDiningListener(*office);
    }
    // Stops the socket while the simulator is still there, and leaves the base tear-down for last.
    // A test that has put in its own listener gets that one stopped.
    void TearDown() override {
        if (listener) zt_testing::await(listener->stop());
        listener.reset();
        service.reset();
        UseCaseTest::TearDown();
    }
    // Takes the listener and service as they are at this moment, so a test that swaps the listener
    // must do it before this call. Both stay shared, which lets the test change the service while
    // the bloc runs.
    std::unique_ptr<DedoDodiSocketOperationsBloc> makeBloc() {
        return std::make_unique<DedoDodiSocketOperationsBloc>(listener, service);
    }
    static void captainApp(bool on) {
        use<zt_core::AppPreference>()->putInt(QStringLiteral("enableCaptainApp"), on ? 1 : 0);
    }

    std::shared_ptr<RecordingSyncService> service;
    std::shared_ptr<FineDiningTestListener> listener;
};

TEST_F(SocketOperationsTest, StartConnectsTheStoresSocketAndConnectedWaitsForTheFlush) {
    auto& session = zt_auth::SessionManager::instance();
    session.setStoreID(12);
    session.setDeviceType(QStringLiteral("POS"));
    // Put in by hand before the connect, as if left over from a time offline. At 20 ms each the
    // flush takes long enough for a Connected told too early to be noticed.
    service->queue = {"KOT_PRINT", "BILL_PRINT", "OPEN_TABLE"};
    auto bloc = makeBloc();
    // Attached before any event is added, so that Connecting is caught as the first state.
    SocketStates states(*bloc, service.get());
    std::vector<zt_core::WebSocketStatus> chips;
    QObject::connect(bloc.get(), &DedoDodiSocketOperationsBloc::socketStatusChanged,
                     [&chips](zt_core::WebSocketStatus s) { chips.push_back(s); });
    EXPECT_TRUE(std::holds_alternative<DedoDodiSocketInitial>(bloc->state()));
    EXPECT_EQ(bloc->currentStatus(), zt_core::WebSocketStatus::disconnected);

    bloc->add(SyncDedoDodiPage{});
    // Spins the event loop, which the socket, the simulator and the flush timers all need to make
    // progress. On a timeout the message shows how far it got: states by index, handshakes, the
    // socket and the flushes.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return states.last<DedoDodiSocketConnected>() != nullptr; }, 10000))
        << states.kindsText().toStdString() << " handshakes " << office->socketHandshakes().size() << " connected "
        << listener->isConnected() << " flushes " << service->flushes;
    EXPECT_TRUE(std::holds_alternative<DedoDodiSocketConnecting>(states.seen.front()));
    // The three queued events went out before Connected was told.
    EXPECT_EQ(service->flushed, (QStringList{"KOT_PRINT", "BILL_PRINT", "OPEN_TABLE"}));
    // Counted inside the state signal itself, so 3 proves the order. The list compared above would
    // also be complete if the flush had ended after Connected.
    EXPECT_EQ(states.flushedWhenConnected, 3);
    EXPECT_EQ(bloc->currentStatus(), zt_core::WebSocketStatus::connected);
    EXPECT_FALSE(chips.empty());
    EXPECT_EQ(chips.back(), zt_core::WebSocketStatus::connected);

    // The address names store, chain, device, zone and type only; the token
    // went on the handshake.
    const auto handshakes = office->socketHandshakes();
    // The call to back() below needs at least one handshake, so an empty list has to end the test
    // here.
    ASSERT_FALSE(handshakes.empty());
    const backoffice_sim::SocketHandshake& h = handshakes.back();
    EXPECT_EQ(h.channel, "/fine-dining");
    const QUrlQuery query(h.query);
    EXPECT_EQ(query.queryItemValue("storeID", QUrl::FullyDecoded), "12");
    EXPECT_EQ(query.queryItemValue("chainID", QUrl::FullyDecoded), "3");
    EXPECT_EQ(query.queryItemValue("deviceID", QUrl::FullyDecoded), "7");
    EXPECT_EQ(query.queryItemValue("timezone", QUrl::FullyDecoded), "Asia/Kolkata");
    EXPECT_EQ(query.queryItemValue("deviceType", QUrl::FullyDecoded), "POS");
    // With the five names checked above, this count rules out any further parameter in the
    // address.
    EXPECT_EQ(query.queryItems().size(), 5);
    EXPECT_FALSE(h.query.contains(zt_auth::SessionManager::instance().token().value_or("none")));
    EXPECT_TRUE(h.bearer);

    // Reconnect: Connecting, then the socket again, with a second flush.
    states.seen.clear();
    states.flushedWhenConnected = -1;
    bloc->add(ReconnectSocketEvent{});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return states.last<DedoDodiSocketConnected>() != nullptr; }, 10000));
    EXPECT_TRUE(std::holds_alternative<DedoDodiSocketConnecting>(states.seen.front()));
    // The queue is empty by now, and the flush runs all the same: it belongs to each connect, not
    // to there being something to send.
    EXPECT_EQ(service->flushes, 2);
    // `handshakes` is a copy from before the reconnect, so this asks for at least one new
    // handshake at the simulator.
    EXPECT_GE(office->socketHandshakes().size(), handshakes.size() + 1);

    // Closed: the socket's own news no longer reaches the holder.
    bloc->close();
    states.seen.clear();
    zt_testing::await(listener->stop());
    // Leaves time for signals still on their way; checking at once could pass merely because
    // nothing had been delivered yet.
    QTest::qWait(50);
    EXPECT_TRUE(states.seen.empty());
}

TEST_F(SocketOperationsTest, AServerThatIsNotThereGivesConnectionErrorOrDisconnected) {
    // A port nothing listens on.
    listener = rodi_testing::fineDiningListener(*office, /*port=*/1);
    auto bloc = makeBloc();
    SocketStates states(*bloc);
    bloc->add(SyncDedoDodiPage{});
    // Either state ends the wait, because a refused connect may be told as an error or as a
    // disconnect.
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] {
            return states.last<DedoDodiSocketConnectionError>() != nullptr ||
                   states.last<DedoDodiSocketDisconnected>() != nullptr;
        },
        10000));
    EXPECT_TRUE(std::holds_alternative<DedoDodiSocketConnecting>(states.seen.front()));
    for (const auto& s : states.seen) EXPECT_FALSE(std::holds_alternative<DedoDodiSocketConnected>(s));
    // A flush without a socket would take events off the queue with nowhere to send them, so a
    // failed connect must not start one.
    EXPECT_EQ(service->flushes, 0);
    EXPECT_EQ(bloc->currentStatus(), zt_core::WebSocketStatus::disconnected);
    bloc->close();
}

TEST_F(SocketOperationsTest, WithTheCaptainAppOffEventsAreDroppedWithoutAState) {
    // Turned off after the set-up turned it on, and before the bloc exists.
    captainApp(false);
    auto bloc = makeBloc();
    SocketStates states(*bloc);
    zt_core::CreateKotCommand command;
    command.order.orderID = "OR-1";
    bloc->add(SyncDedoDodiPage{});
    bloc->add(SyncKotPrintEvent{command});
    bloc->add(SyncReOpenBillEvent{5});
    // A connect, two events that could be queued and a fetch, which cannot: together they cover
    // the different ways out of the bloc.
    bloc->add(SyncFetchTableEvent{FetchTableSyncData{4}});
    // Nothing is expected to happen, so there is no state to spin for and a fixed wait has to do.
    QTest::qWait(100);
    EXPECT_TRUE(states.seen.empty());
    EXPECT_TRUE(service->calls.isEmpty());
    // Shows that the page event was dropped before it reached the socket, not just that its states
    // were held back.
    EXPECT_TRUE(office->socketHandshakes().empty());
    // The listener's errors are told whatever the setting.
    bloc->add(SocketErrorOccurredEvent{zt_core::SocketResult::fromError("")});
    // Checked without spinning: this event's state is emitted before add returns. The empty error
    // text is replaced by a fixed one, so the user does not get a blank message.
    ASSERT_TRUE(states.last<DedoDodiSocketEventProcessingError>());
    EXPECT_EQ(states.last<DedoDodiSocketEventProcessingError>()->message, "Unknown socket error");
    bloc->close();
}

TEST_F(SocketOperationsTest, EachScreenEventBecomesItsServiceCallAndItsOutcome) {
    auto bloc = makeBloc();
    SocketStates states(*bloc);
    zt_core::CreateKotCommand command;
    command.order.orderID = "OR-1";
    command.kot.kotNumber = 2;
    zt_core::OrderDTO order;
    order.orderID = "OR-2";
    order.tableID = 4;
    order.paxSize = 3;
    order.billingUserId = 9;
    order.billingUserName = "Meera";
    order.totalAmount = 210;
    // The order itself carries no reference, so the bill case has to find R-77 through
    // getOrderRefId. The update case uses the same order and its log line shows no reference.
    service->refIds["OR-2"] = "R-77";
    VoidKotSyncData voided;
    voided.orderID = "OR-1";
    voided.kotNumber = 2;
    voided.tableID = 4;
    struct Case {
        const char* name;
        DedoDodiSocketOperationsEvent event;
        QString call;  // as the recording service writes it
        QString eventName;
    };
    // Each row is played twice, first queued and then sent. The call text fixes the argument order
    // as well: "syncKotDelivered 2 OR-1 1,3 4" is KOT 2, the order, items 1 and 3, table 4. "TA-9
    // -" means that no parent was passed for that order.
    const std::vector<Case> cases = {
        {"kot", SyncKotPrintEvent{command}, "syncKotPrint OR-1 2", "KOT_PRINT"},
        {"take-away", SyncTakeawayOrderEvent{command}, "syncTakeAwayOrder OR-1 2", "TAKE_AWAY_AND_QSR_ORDER"},
        {"bill without a reference", SyncBillPrintEvent{order}, "syncBillPrint OR-2 R-77 9 Meera 3 4 210",
         "BILL_PRINT"},
        {"re-open", SyncReOpenBillEvent{5}, "syncReOpenBill 5", "RE_OPEN_TABLE"},
        {"reserve", SyncReserveTableEvent{4, "OCCUPIED", "2026-12-17 00:10:00"},
         "syncReserveTable OCCUPIED 2026-12-17 00:10:00 4", "RESERVE_TABLE"},
        {"update", SyncUpdateOrderEvent{order, {}}, "syncUpdateOrder OR-2 0", "UPDATE_ORDER"},
        {"void", SyncVoidKotEvent{voided}, "syncVoidKot OR-1 2", "KOT_VOID"},
        {"delivered", SyncKotDeliveredEvent{2, "OR-1", {1, 3}, 4}, "syncKotDelivered 2 OR-1 1,3 4", "KOT_DELIVERED"},
        {"prepared", SyncKotPreparedEvent{2, "OR-1", {1}, 4}, "syncKotPrepared 2 OR-1 1 4", "KOT_PREPARED"},
        {"complete", SyncCompleteOrderEvent{"TA-9"}, "syncCompleteOrder TA-9 -", "COMPLETE_ORDER"},
        {"transfer", SyncTransferTableEvent{{4, 6, "moved"}}, "syncTransferTable 4 6", "CHANGE_TABLE"},
        {"split table", SyncSplitTableEvent{{4, {{"T4A", 2, 41}}}}, "syncSplitTable 4 1", "SPLIT_TABLE"},
        {"merge", SyncMergeTableEvent{6, {7, 8}}, "syncMergeTable 6 7,8", "MERGE_TABLE"},
        {"empty", SyncEmptyTablesEvent{{4, 5}, false}, "syncEmptyTable 4,5", "OPEN_TABLE"},
        {"split order", SyncSplitOrderEvent{"OR-2", QString("R-77"), 4, {}, {}, std::nullopt},
         "syncSplitOrder OR-2 R-77 4", "SPLIT_ORDER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Socket down: the event waits in the queue.
        service->connected = false;
        // Calls and states are cleared for each case, but the queue is not, so it grows by one
        // event per case.
        service->calls.clear();
        states.seen.clear();
        bloc->add(c.event);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !states.seen.empty(); }, 3000));
        // Compares the last call, because the bill case logs getOrderRefId before it. With no call
        // at all, value gives an empty text and the check fails instead of reading out of range.
        EXPECT_EQ(service->calls.value(service->calls.size() - 1), c.call);
        const auto* queued = states.last<DedoDodiSocketEventQueued>();
        ASSERT_TRUE(queued);
        EXPECT_EQ(queued->eventName, c.eventName);
        // The count runs on across the cases: 1 after the KOT, 2 after the take-away order, 3
        // after the bill. The sent-now halves in between add nothing to it.
        EXPECT_EQ(queued->pendingCount, service->queue.size());
        // Socket up: sent now.
        service->connected = true;
        // Leaves `queued` pointing at a state that is gone, so it must not be used below.
        states.seen.clear();
        bloc->add(c.event);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !states.seen.empty(); }, 3000));
        EXPECT_TRUE(states.last<DedoDodiSocketEventProcessed>());
    }
    bloc->close();
}

TEST_F(SocketOperationsTest, TheSpecialStepsBeforeTheirCalls) {
    auto bloc = makeBloc();
    SocketStates states(*bloc);
    // Clears the states but not the service's calls, so the steps below clear those themselves
    // where they compare the full list. It returns at the first state; the calls are logged by
    // then, as the outcome depends on them.
    const auto next = [&](const DedoDodiSocketOperationsEvent& event) {
        states.seen.clear();
        bloc->add(event);
        EXPECT_TRUE(zt_testing::spinUntil([&] { return !states.seen.empty(); }, 3000));
    };

    // Emptying one table with its pending events dropped clears its queue first.
    next(SyncEmptyTablesEvent{{4}, true});
    // The order matters: clearing after the empty-table event had been queued would drop that
    // event along with the old ones.
    EXPECT_EQ(service->calls, (QStringList{"clearPendingEventsForTables 4", "syncEmptyTable 4"}));

    // A bill whose order has no reference anywhere sends the empty text.
    service->calls.clear();
    zt_core::OrderDTO order;
    order.orderID = "OR-3";
    order.tableID = 4;
    next(SyncBillPrintEvent{order});
    EXPECT_EQ(service->calls, (QStringList{"getOrderRefId OR-3", "syncBillPrint OR-3  -1  - 4 0"}));
    // One that has it sends it without asking.
    service->calls.clear();
    order.orderRefID = "R-1";
    next(SyncBillPrintEvent{order});
    // The whole list is compared, so a needless getOrderRefId would fail here.
    EXPECT_EQ(service->calls, (QStringList{"syncBillPrint OR-3 R-1 -1  - 4 0"}));

    // A split child completes as a split of its parent.
    zt_core::OrderDTO child;
    child.orderID = "B-2";
    child.parentOrderID = "B";
    child.tableID = -1;
    child.orderType = "TAKE_AWAY";
    child.orderStatus = "ORDER_RUNNING";
    child.creationTimeLocal = "2026-12-17 00:00:00";
    // The event below names only the child, so its parent "B" can come from nowhere but this
    // stored row.
    zt_testing::await(use<zt_database::OrderDao>()->insertDto(child));
    service->calls.clear();
    next(SyncCompleteOrderEvent{"B-2"});
    EXPECT_EQ(service->calls, (QStringList{"syncCompleteOrder B-2 B"}));

    // A KOT the service cannot build a payload for.
    service->kotMessage = "Failed to sync KOT: Invalid bundle data";
    next(SyncKotPrintEvent{});
    ASSERT_TRUE(states.last<DedoDodiSocketEventProcessingError>());
    EXPECT_EQ(states.last<DedoDodiSocketEventProcessingError>()->message, "Failed to sync KOT: Invalid bundle data");

    // A fetch that cannot go out, with and without the adapter's text.
    service->fetchResult = zt_core::SocketResult::fromError(
        "Unable to connect to the ordering service. Please try again in a moment.");
    next(SyncFetchTableEvent{FetchTableSyncData{4}});
    ASSERT_TRUE(states.last<DedoDodiSocketEventProcessingError>());
    EXPECT_EQ(states.last<DedoDodiSocketEventProcessingError>()->message,
              "Unable to connect to the ordering service. Please try again in a moment.");
    // An empty text must not reach the user, so the bloc puts its own message in.
    service->fetchResult = zt_core::SocketResult::fromError("");
    next(SyncFetchTableEvent{FetchTableSyncData{4}});
    EXPECT_EQ(states.last<DedoDodiSocketEventProcessingError>()->message, "Failed to send fetch table event");
    service->fetchResult = zt_core::SocketResult::success();
    next(SyncFetchTableEvent{FetchTableSyncData{4}});
    EXPECT_TRUE(states.last<DedoDodiSocketEventProcessed>());
    bloc->close();
}

// The set of tables with unsent events follows the real queue table.
TEST_F(SocketOperationsTest, TheTableSyncHolderFollowsTheQueue) {
    DedoDodiTableSyncCubit sync;
    std::vector<DedoDodiTableSyncState> seen;
    // Connected before start, or the Loading state checked below could be missed.
    QObject::connect(&sync, &zt_core::StateNotifier::stateChanged, [&] { seen.push_back(sync.state()); });
    sync.start();
    // Waits for Loaded with an empty set: the first answer has to come even when the queue has no
    // rows, or a screen would stay on Loading.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<DedoDodiTableSyncLoaded>(sync.state()); }));
    EXPECT_TRUE(std::holds_alternative<DedoDodiTableSyncLoading>(seen.front()));
    EXPECT_TRUE(std::get<DedoDodiTableSyncLoaded>(sync.state()).tableIds.isEmpty());

    const auto queue = use<zt_database::DedoDodiSocketSyncQueueDao>();
    zt_testing::await(queue->upsertTask(1000, "reserve_4_1", "RESERVE_TABLE", 10,
                                        zt_core::Json{{"eventName", "RESERVE_TABLE"}}, "4"));
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        // Asked for anew on each turn, because the cubit's state is replaced whenever the queue
        // changes.
        const auto* loaded = std::get_if<DedoDodiTableSyncLoaded>(&sync.state());
        return loaded && loaded->tableIds == QSet<QString>{"4"};
    }));
    zt_testing::await(queue->upsertTask(1001, "complete_order_X_1", "COMPLETE_ORDER", 100,
                                        zt_core::Json{{"eventName", "COMPLETE_ORDER"}}, "-1"));
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        const auto* loaded = std::get_if<DedoDodiTableSyncLoaded>(&sync.state());
        // The id "-1" is kept in the set like any other; it is not filtered out.
        return loaded && loaded->tableIds == QSet<QString>{"4", "-1"};
    }));
    sync.close();
    // Counted after the close and before the delete. The delete would take the set from "4" and
    // "-1" to "-1" alone, so a cubit still listening would emit once more within the wait.
    const std::size_t before = seen.size();
    zt_testing::await(queue->deleteByIdempotencyKey("reserve_4_1"));
    QTest::qWait(50);
    EXPECT_EQ(seen.size(), before) << "nothing after close";
}
