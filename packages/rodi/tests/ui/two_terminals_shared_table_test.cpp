// Two terminals of the restaurant store (12) sharing tables, each its own
// process with its own database file: this test's process is 1201,
// `dining_terminal` is 1202 (and 1203 for a terminal that joins late). What
// either does at a table must leave every order, line and ticket on both
// terminals and in the simulator alike, and nothing twice.

#include <QHostAddress>

#include "tools/backoffice_sim/core/dining_frames.h"
#include "tools/backoffice_sim/printer/escpos_decoder.h"
#include "tools/backoffice_sim/printer/loopback_printer.h"
#include "two_terminals_on_socket.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_sync/download/sync_table_data.h"

using namespace rodi;

namespace {

// How often the order's ticket went to the printer's paper.
int ticketsOnPaper(const backoffice_sim::LoopbackPrinter& printer, const QString& order) {
    int n = 0;
    for (const auto& connection : printer.connections()) {
        for (const auto& line : backoffice_sim::EscPosDecoder::decode(connection.bytes).lines) {
            if (line.kind == backoffice_sim::PrintedLine::Kind::text && line.text.contains(QStringLiteral("Bill No.:") + order)) ++n;
        }
    }
    return n;
}

}  // namespace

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
    backoffice_sim::LoopbackPrinter printer{QHostAddress(kitchen), 9100};
    QString error;
    ASSERT_TRUE(printer.start(&error)) << error.toStdString();
    rodi_testing::DiningTerminalProcess late(*office, folder.path() + QStringLiteral("/terminal-1203"),
                                             QStringLiteral("1203"), QStringLiteral("12"), kitchen);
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
