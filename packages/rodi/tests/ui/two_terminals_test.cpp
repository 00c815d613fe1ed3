// Two terminals of the restaurant store (12), each its own process with its
// own database file, preferences and session, against one simulator: this
// test's process is terminal 1201, `dining_terminal` is 1202. What one does
// at a table (occupy, ticket, void) reaches the other through the simulator's
// "/fine-dining" relay.

#include <variant>

#include <QHostAddress>

#include "dining_terminal_process.h"
#include "rodi/domain/socket_engine_executor/listeners/dedo_dodi_socket_listener.h"
#include "rodi/domain/zeza_rovu/bloc/socket_operations/dedo_dodi_socket_operations_bloc.h"
#include "rodi/domain/zeza_rovu/cubits/create_kot_cubit.h"
#include "rodi/domain/zeza_rovu/cubits/occupy_table_cubit.h"
#include "rodi/domain/zeza_rovu/cubits/table_order_cubit.h"
#include "tools/backoffice_sim/core/realtime_hub.h"
#include "tools/backoffice_sim/printer/escpos_decoder.h"
#include "tools/backoffice_sim/printer/loopback_printer.h"
#include "two_terminals_fixture.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_data_source/repository/dedo_dodi_order_repository.h"
#include "zt_database/daos/table_dao.h"
#include "zt_sync/download/sync_table_data.h"

using namespace rodi;

TEST_F(TwoTerminalsTest, ATableOpenedOnOneIsOccupiedOnTheOtherAndTicketsGoBothWays) {
    download<zt_sync::SyncTableData>();
    // The other terminal's kitchen printer.
    const QString kitchen = zt_testing::shardLoopbackHost(QStringLiteral("127.0.102.2"));
    backoffice_sim::LoopbackPrinter printer{QHostAddress(kitchen), 9100};
    QString error;
    ASSERT_TRUE(printer.start(&error)) << error.toStdString();
    rodi_testing::DiningTerminalProcess other(*office, folder.path() + QStringLiteral("/terminal-1202"),
                                              QStringLiteral("1202"), QStringLiteral("12"), kitchen);
    ASSERT_TRUE(other.ready()) << other.whyNotReady();
    EXPECT_EQ(other.tableStatus(4), "OPEN") << "its own layout, downloaded";

    DedoDodiSocketOperationsBloc socket(use<DedoDodiSocketListener>());
    socket.add(SyncDedoDodiPage{});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return socket.currentStatus() == zt_core::WebSocketStatus::connected; }, 10000));

    // T4's first cart line here occupies it there.
    OccupyTableCubit occupy;
    zt_testing::await(occupy.occupyIfNeeded(zt_core::TableStatus::empty, true, 4));
    ASSERT_TRUE(std::holds_alternative<OccupyTableSuccess>(occupy.state()));
    socket.add(SyncReserveTableEvent{4, QStringLiteral("OCCUPIED"), zt_core::DateTimeUtils::getCurrentDate()});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return other.tableStatus(4) == u"OCCUPIED"; }, 10000))
        << other.tableStatus(4).toStdString();
    EXPECT_EQ(other.tableStatus(5), "OPEN");

    // A ticket sent there on T5 is stored here with its line, the table running.
    const zt_core::Json sent = other.command(QStringLiteral("kot 5 7 2"));
    ASSERT_TRUE(sent.value("ok", false)) << sent.dump();
    const QString orderThere = QString::fromStdString(sent.value("orderID", std::string()));
    const auto orders = use<zt_data_source::DedoDodiOrderRepository>();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return zt_testing::await(orders->getItemsByOrderId(orderThere)).size() == 1; }, 10000));
    EXPECT_EQ(statusHere(5), "ORDER_RUNNING");
    const auto kots = zt_testing::await(orders->getKotsByOrderId(orderThere));
    ASSERT_EQ(kots.size(), 1u);
    EXPECT_EQ(kots[0].kotNumber, 1);

    // And one sent here on T4 reaches it there.
    CreateKotCubit kot;
    zt_testing::await(kot.printKot(zt_core::AmountDetail::amount(200), {dish(1, 2)}, std::nullopt, "[]", "[]", true,
                                   std::nullopt, 4, QStringLiteral("T4"), std::nullopt));
    const auto* printed = std::get_if<KotPrinted>(&kot.state());
    ASSERT_TRUE(printed);
    const QString orderHere = printed->command.order.orderID;
    socket.add(SyncKotPrintEvent{printed->command});
    const auto ticketThere = [&] {
        for (const auto& k : other.command(QStringLiteral("kots")).value("kots", zt_core::Json::array())) {
            if (QString::fromStdString(k.value("orderID", std::string())) == orderHere) return k;
        }
        return zt_core::Json();
    };
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !ticketThere().is_null(); }, 10000));
    EXPECT_EQ(ticketThere().value("lines", 0), 1);
    EXPECT_EQ(other.tableStatus(4), "ORDER_RUNNING");
    // It asked for paper, and tickets print there: on its kitchen printer, once.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ticketThere().value("printStatus", std::string()) == "PRINTED"; }, 10000))
        << ticketThere().dump() << other.whyNotReady();  // its log, for the reason
    QStringList paper;
    for (const auto& connection : printer.connections()) {
        for (const auto& line : backoffice_sim::EscPosDecoder::decode(connection.bytes).lines) {
            if (line.kind == backoffice_sim::PrintedLine::Kind::text && !line.text.trimmed().isEmpty()) paper << line.text.trimmed();
        }
    }
    const QString onPaper = paper.join('|');
    EXPECT_EQ(onPaper.count(QStringLiteral("Bill No.:") + orderHere), 1) << onPaper.toStdString();
    EXPECT_TRUE(onPaper.contains("Dish 1")) << onPaper.toStdString();
    EXPECT_FALSE(onPaper.contains(orderThere)) << "its own ticket was not printed by the socket";

    // A line of T4 voided here: one of its two is left there.
    EXPECT_EQ(ticketThere().value("qty", 0.0), 2.0);
    TableOrderCubit order;
    std::optional<TableOrderVoidKotSuccess> voided;
    QObject::connect(&order, &zt_core::StateNotifier::stateChanged, [&] {
        if (const auto* ok = std::get_if<TableOrderVoidKotSuccess>(&order.state())) voided = *ok;
    });
    zt_testing::await(order.loadItemsByTableId(4));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return order.current().items.size() == 1; }));
    order.toggleVoidMode();
    zt_core::CartItem one = order.current().items.front();
    one.qty = 1;
    order.addVoidItem(one);
    zt_testing::await(order.submitVoid(zt_core::AmountDetail::amount(100)));
    ASSERT_TRUE(voided) << order.current().error.value_or("-").toStdString();
    for (const auto& record : voided->syncData) socket.add(SyncVoidKotEvent{record});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ticketThere().value("qty", 0.0) == 1.0; }, 10000)) << ticketThere().dump();
    order.close();
    socket.close();
    zt_testing::await(use<DedoDodiSocketListener>()->stop());
}

// A terminal that joins after a ticket was sent is told the whole store on
// connecting: the running table and its ticket, which waits to be printed
// and is printed on its kitchen printer once.
TEST_F(TwoTerminalsTest, ATerminalThatJoinsLateIsToldTheStoreAndPrintsTheTicketThatWaits) {
    download<zt_sync::SyncTableData>();
    DedoDodiSocketOperationsBloc socket(use<DedoDodiSocketListener>());
    socket.add(SyncDedoDodiPage{});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return socket.currentStatus() == zt_core::WebSocketStatus::connected; }, 10000));
    CreateKotCubit kot;
    zt_testing::await(kot.printKot(zt_core::AmountDetail::amount(300), {dish(3, 3)}, std::nullopt, "[]", "[]", true,
                                   std::nullopt, 6, QStringLiteral("T6"), std::nullopt));
    const auto* printed = std::get_if<KotPrinted>(&kot.state());
    ASSERT_TRUE(printed);
    const QString order = printed->command.order.orderID;
    socket.add(SyncKotPrintEvent{printed->command});
    const backoffice_sim::DiningLedger& ledger = office->realtimeHub()->diningLedger("3", "12");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ledger.runningOrders() == 1; }, 10000));
    EXPECT_EQ(ledger.tableStatus(6), "ORDER_RUNNING");

    office->realtimeHub()->setDeviceConnectionOnConnect(true);
    const QString kitchen = zt_testing::shardLoopbackHost(QStringLiteral("127.0.102.3"));
    backoffice_sim::LoopbackPrinter printer{QHostAddress(kitchen), 9100};
    QString error;
    ASSERT_TRUE(printer.start(&error)) << error.toStdString();
    rodi_testing::DiningTerminalProcess late(*office, folder.path() + QStringLiteral("/terminal-1203"),
                                             QStringLiteral("1203"), QStringLiteral("12"), kitchen);
    ASSERT_TRUE(late.ready()) << late.whyNotReady();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return late.tableStatus(6) == u"ORDER_RUNNING"; }, 10000)) << late.whyNotReady();
    const auto ticketThere = [&] {
        for (const auto& k : late.command(QStringLiteral("kots")).value("kots", zt_core::Json::array())) {
            if (QString::fromStdString(k.value("orderID", std::string())) == order) return k;
        }
        return zt_core::Json();
    };
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ticketThere().value("printStatus", std::string()) == "PRINTED"; }, 10000))
        << ticketThere().dump() << late.whyNotReady();
    EXPECT_EQ(ticketThere().value("lines", 0), 1);
    int onPaper = 0;
    for (const auto& connection : printer.connections()) {
        for (const auto& line : backoffice_sim::EscPosDecoder::decode(connection.bytes).lines) {
            if (line.kind == backoffice_sim::PrintedLine::Kind::text && line.text.contains(QStringLiteral("Bill No.:") + order)) ++onPaper;
        }
    }
    EXPECT_EQ(onPaper, 1);
    socket.close();
    zt_testing::await(use<DedoDodiSocketListener>()->stop());
}
