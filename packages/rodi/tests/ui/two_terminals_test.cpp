// Two terminals of the restaurant store (12), each its own process with its
// own database file, preferences and session, against one simulator: this
// test's process is terminal 1201, `dining_terminal` is 1202. What one does
// at a table (occupy, ticket, void) reaches the other through the simulator's
// "/fine-dining" relay.

#include <variant>

#include <QHostAddress>

#include "rodi/domain/zeza_rovu/cubits/occupy_table_cubit.h"
#include "two_terminals_on_socket.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_data_source/repository/dedo_dodi_order_repository.h"
#include "zt_sync/download/sync_table_data.h"

using namespace rodi;

using TwoTerminalsRelayTest = TwoTerminalsOnSocketTest;

TEST_F(TwoTerminalsRelayTest, ATableOpenedOnOneIsOccupiedOnTheOtherAndTicketsGoBothWays) {
    download<zt_sync::SyncTableData>();
    // The other terminal's kitchen printer.
    const QString kitchen = zt_testing::shardLoopbackHost(QStringLiteral("127.0.102.2"));
    backoffice_sim::LoopbackPrinter printer{QHostAddress(kitchen), 0};
    QString error;
    ASSERT_TRUE(printer.start(&error)) << error.toStdString();
    rodi_testing::DiningTerminalProcess other(*office, folder.path() + QStringLiteral("/terminal-1202"),
                                              QStringLiteral("1202"), QStringLiteral("12"), printer.endpoint());
    ASSERT_TRUE(other.ready()) << other.whyNotReady();
    EXPECT_EQ(other.tableStatus(4), "OPEN") << "its own layout, downloaded";
    joinStore();

    // T4's first cart line here occupies it there.
    OccupyTableCubit occupy;
    zt_testing::await(occupy.occupyIfNeeded(zt_core::TableStatus::empty, true, 4));
    ASSERT_TRUE(std::holds_alternative<OccupyTableSuccess>(occupy.state()));
    socket->add(SyncReserveTableEvent{4, QStringLiteral("OCCUPIED"), zt_core::DateTimeUtils::getCurrentDate()});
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
    const QString orderHere = sendKot(4, 1, 2);
    ASSERT_FALSE(orderHere.isEmpty());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !ticketsThere(other, orderHere).empty(); }, 10000));
    EXPECT_EQ(ticketThere(other, orderHere, 1).value("lines", 0), 1);
    EXPECT_EQ(other.tableStatus(4), "ORDER_RUNNING");
    // It asked for paper, and tickets print there: on its kitchen printer, once.
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return ticketThere(other, orderHere, 1).value("printStatus", std::string()) == "PRINTED"; }, 10000))
        << ticketThere(other, orderHere, 1).dump() << other.whyNotReady();  // its log, for the reason
    const QString onPaper = paperLines(printer).join('|');
    EXPECT_EQ(onPaper.count(QStringLiteral("Bill No.:") + orderHere), 1) << onPaper.toStdString();
    EXPECT_TRUE(onPaper.contains("Dish 1")) << onPaper.toStdString();
    EXPECT_FALSE(onPaper.contains(orderThere)) << "its own ticket was not printed by the socket";

    // A line of T4 voided here: one of its two is left there.
    EXPECT_EQ(ticketThere(other, orderHere, 1).value("qty", 0.0), 2.0);
    voidHere(4, 1);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ticketThere(other, orderHere, 1).value("qty", 0.0) == 1.0; }, 10000))
        << ticketThere(other, orderHere, 1).dump();
}

// A terminal that joins after a ticket was sent is told the whole store on
// connecting: the running table and its ticket, which waits to be printed
// and is printed on its kitchen printer once.
TEST_F(TwoTerminalsRelayTest, ATerminalThatJoinsLateIsToldTheStoreAndPrintsTheTicketThatWaits) {
    download<zt_sync::SyncTableData>();
    joinStore();
    const QString order = sendKot(6, 3, 3);
    ASSERT_FALSE(order.isEmpty());
    const backoffice_sim::DiningLedger& ledger = office->realtimeHub()->diningLedger("3", "12");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ledger.runningOrders() == 1; }, 10000));
    EXPECT_EQ(ledger.tableStatus(6), "ORDER_RUNNING");

    office->realtimeHub()->setDeviceConnectionOnConnect(true);
    const QString kitchen = zt_testing::shardLoopbackHost(QStringLiteral("127.0.102.3"));
    backoffice_sim::LoopbackPrinter printer{QHostAddress(kitchen), 0};
    QString error;
    ASSERT_TRUE(printer.start(&error)) << error.toStdString();
    rodi_testing::DiningTerminalProcess late(*office, folder.path() + QStringLiteral("/terminal-1203"),
                                             QStringLiteral("1203"), QStringLiteral("12"), printer.endpoint());
    ASSERT_TRUE(late.ready()) << late.whyNotReady();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return late.tableStatus(6) == u"ORDER_RUNNING"; }, 10000)) << late.whyNotReady();
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return ticketThere(late, order, 1).value("printStatus", std::string()) == "PRINTED"; }, 10000))
        << ticketThere(late, order, 1).dump() << late.whyNotReady();
    EXPECT_EQ(ticketThere(late, order, 1).value("lines", 0), 1);
    EXPECT_EQ(ticketsOnPaper(printer, order), 1);
}
