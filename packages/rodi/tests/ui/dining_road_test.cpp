/*
 * Follows one restaurant table through a whole order and then sends the same records over the
 * store's socket. The steps build on each other: the table is occupied, two tickets are printed on
 * one order, the bill is printed and re-opened, and one line is voided. After most steps the
 * stored table status is read back from the database, so the cubits are judged by what they wrote
 * as well as by their state. Copies of the first ticket, the bill and the voids are kept along the
 * way and become the events given to the socket bloc at the end.
 */
#include <variant>

#include <QUrlQuery>

#include "rodi/domain/zeza_rovu/bloc/socket_operations/dedo_dodi_socket_operations_bloc.h"
#include "rodi/domain/zeza_rovu/cubits/create_kot_cubit.h"
#include "rodi/domain/zeza_rovu/cubits/occupy_table_cubit.h"
#include "rodi/domain/zeza_rovu/cubits/table_order_cubit.h"
#include "socket_operations_fixture.h"
#include "tools/backoffice_sim/core/realtime_hub.h"
#include "use_cases_fixture.h"
#include "zt_database/daos/kot_dao.h"
#include "zt_database/daos/table_dao.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_sync/download/sync_table_data.h"

using namespace rodi;

// The restaurant store (12) signed in against the simulator: the first
// sync's table layout stored in a real database file, then the billing
// screen's state holders driven as billing drives them on table T4, and the
// store's socket opened.
class DiningRoadTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        signInRestaurantTerminal();
    }
    // Every dish costs 100, so the amounts below can be worked out from the quantities: two of
    // dish 1 make 200, and one of dish 2 brings the order to 300.
    static zt_core::CartItem dish(qint64 id, double qty) {
        zt_core::CartItem line;
        line.productId = id;
        line.name = QStringLiteral("Dish %1").arg(id);
        line.qty = qty;
        line.price = 100;
        line.mrp = 100;
        return line;
    }
    static QString statusOf(qint64 table) {
        // Reads through the result without a check, so the table must exist; the test asserts that
        // for T4 before its first use.
        return zt_testing::await(use<zt_database::TableDao>()->getByTableId(table))->currentTableStatus;
    }
};

TEST_F(DiningRoadTest, ATableOrderFromTheFirstTicketToAVoidAndTheStoresSocket) {
    download<zt_sync::SyncTableData>();
    EXPECT_EQ(count("SELECT COUNT(*) FROM table_entity"), 16);
    ASSERT_TRUE(zt_testing::await(use<zt_database::TableDao>()->getByTableId(4)));

    // The first cart line occupies T4.
    OccupyTableCubit occupy;
    // An empty table and a filled cart are the one case in which the table is written.
    zt_testing::await(occupy.occupyIfNeeded(zt_core::TableStatus::empty, true, 4));
    EXPECT_TRUE(std::holds_alternative<OccupyTableSuccess>(occupy.state()));
    EXPECT_EQ(statusOf(4), "OCCUPIED");

    // KOT 1 of a new order, then KOT 2 of the same one.
    CreateKotCubit kot;
    zt_testing::await(kot.printKot(zt_core::AmountDetail::amount(200), {dish(1, 2)}, std::nullopt, "[]", "[]", true,
                                   std::nullopt, 4, QStringLiteral("T4"), std::nullopt));
    const auto* first = std::get_if<KotPrinted>(&kot.state());
    ASSERT_TRUE(first);
    // first points into the cubit's state, which the next ticket replaces, so the id and the
    // command are copied out before that.
    const QString orderId = first->command.order.orderID;
    EXPECT_TRUE(orderId.startsWith("TO"));
    EXPECT_EQ(first->command.kot.kotNumber, 1);
    EXPECT_EQ(statusOf(4), "ORDER_RUNNING");
    const zt_core::CreateKotCommand firstCommand = first->command;
    // Only the new line is passed, but the amount is the total of the order so far: 200 + 100.
    zt_testing::await(kot.printKot(zt_core::AmountDetail::amount(300), {dish(2, 1)}, std::nullopt, "[]", "[]", true,
                                   std::nullopt, 4, QStringLiteral("T4"), std::nullopt));
    ASSERT_TRUE(std::get_if<KotPrinted>(&kot.state()));
    // No order id is passed in; the same cubit, used again for the same table, carries the order
    // on.
    EXPECT_EQ(std::get<KotPrinted>(kot.state()).command.order.orderID, orderId);
    EXPECT_EQ(std::get<KotPrinted>(kot.state()).command.kot.kotNumber, 2);
    EXPECT_EQ(zt_testing::await(use<zt_database::KotDao>()->getKotsByOrder(orderId)).size(), 2u);

    // The bill printed, with a reference id, then re-opened.
    zt_testing::await(kot.printBill({}, "[]", "[]", true, 300, std::nullopt, std::nullopt, 4, std::nullopt));
    const auto* bill = std::get_if<BillPrinted>(&kot.state());
    ASSERT_TRUE(bill);
    EXPECT_EQ(statusOf(4), "BILL_PRINTED");
    ASSERT_TRUE(bill->order.orderRefID);
    // Copied before the bill is re-opened, which puts another state in the place this pointer
    // looks at.
    const zt_core::OrderDTO billed = bill->order;
    zt_testing::await(kot.reOpenBill(4));
    EXPECT_TRUE(std::holds_alternative<BillReOpened>(kot.state()));
    EXPECT_EQ(statusOf(4), "ORDER_RUNNING");

    // A line voided: the back office hears of it first.
    TableOrderCubit order;
    // Filled from the signal, so the success is kept even if another state has followed by the
    // time submitVoid is done.
    std::optional<TableOrderVoidKotSuccess> voided;
    QObject::connect(&order, &zt_core::StateNotifier::stateChanged, [&] {
        if (const auto* ok = std::get_if<TableOrderVoidKotSuccess>(&order.state())) voided = *ok;
    });
    zt_testing::await(order.loadItemsByTableId(4));
    // The lines may arrive after the load call is answered, so they are waited for: one from each
    // ticket.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return order.current().items.size() == 2; }));
    order.toggleVoidMode();
    order.addVoidItem(order.current().items.front());
    zt_testing::await(order.submitVoid(zt_core::AmountDetail::amount(200)));
    // If the void failed, the order's own error text is printed.
    ASSERT_TRUE(voided) << order.current().error.value_or("-").toStdString();
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/kotVoidDetail")).size(), 1u);
    const std::vector<zt_core::VoidKotSyncData> voids = voided->syncData;
    ASSERT_EQ(voids.size(), 1u);
    // Re-opening the bill did not take the reference id from the order; the void still carries it.
    EXPECT_EQ(voids[0].orderRefID, billed.orderRefID) << "the bill's reference id";
    order.close();

    // The store's socket: Connecting, then Connected once the queue is sent.
    auto service = std::make_shared<rodi_testing::RecordingSyncService>();
    // The listener talks to the simulator, while the service only records the calls it gets.
    auto listener = rodi_testing::fineDiningListener(*office);
    DedoDodiSocketOperationsBloc socket(listener, service);
    // Attached before the first event, or the Connecting state could be missed.
    rodi_testing::SocketStates states(socket, service.get());
    socket.add(SyncDedoDodiPage{});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return states.last<DedoDodiSocketConnected>() != nullptr; }, 10000));
    EXPECT_TRUE(std::holds_alternative<DedoDodiSocketConnecting>(states.seen.front()));
    const backoffice_sim::SocketHandshake handshake = office->socketHandshakes().back();
    EXPECT_EQ(handshake.channel, "/fine-dining");
    const QUrlQuery query(handshake.query);
    // Decoded fully, so a value such as the time zone compares equal even if its slash was sent
    // escaped.
    EXPECT_EQ(query.queryItemValue("storeID", QUrl::FullyDecoded), "12");
    EXPECT_EQ(query.queryItemValue("chainID", QUrl::FullyDecoded), "3");
    EXPECT_EQ(query.queryItemValue("deviceID", QUrl::FullyDecoded), "1201");
    EXPECT_EQ(query.queryItemValue("timezone", QUrl::FullyDecoded), "Asia/Kolkata");
    EXPECT_EQ(query.queryItemValue("deviceType", QUrl::FullyDecoded), "POS");

    // What the billing screen raises on each of those states.
    service->connected = true;
    socket.add(SyncReserveTableEvent{4, "OCCUPIED", zt_core::DateTimeUtils::getCurrentDate()});
    socket.add(SyncKotPrintEvent{firstCommand});
    socket.add(SyncBillPrintEvent{billed});
    socket.add(SyncReOpenBillEvent{4});
    for (const auto& record : voids) socket.add(SyncVoidKotEvent{record});
    // Four events and one for each void, so 4 + 1 = 5 calls are awaited.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return service->calls.size() >= 4 + static_cast<int>(voids.size()); }));
    // The closing 1 is the ticket number, which shows that the copy of the first ticket was sent
    // and not the second.
    EXPECT_TRUE(service->calls.contains(QStringLiteral("syncKotPrint %1 1").arg(orderId)));
    EXPECT_TRUE(service->calls.contains("syncReOpenBill 4"));
    socket.close();
    // Stopped after the bloc that uses it is closed, and waited for, so it has ended before the
    // test leaves its scope.
    zt_testing::await(listener->stop());
}
