// Two terminals of the restaurant store (12) in two processes, as in
// two_terminals_test.cpp, when the relay between them misbehaves: a frame
// delivered twice, a frame lost and sent again, a connection that is down for
// a while, and a socket of another chain that names the store.

#include <algorithm>
#include <variant>

#include <QHostAddress>

#include "dining_terminal_process.h"
#include "rodi/domain/socket_engine_executor/listeners/dedo_dodi_socket_listener.h"
#include "rodi/domain/zeza_rovu/bloc/socket_operations/dedo_dodi_socket_operations_bloc.h"
#include "rodi/domain/zeza_rovu/cubits/create_kot_cubit.h"
#include "tools/backoffice_sim/core/realtime_hub.h"
#include "tools/backoffice_sim/printer/loopback_printer.h"
#include "two_terminals_on_socket.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_data_source/repository/dedo_dodi_order_repository.h"
#include "zt_data_source/repository/socket_repositories.h"
#include "zt_sync/download/sync_table_data.h"

using namespace rodi;

using TwoTerminalsFaultsTest = TwoTerminalsOnSocketTest;

// Every frame from here reaches the other terminal twice: its ticket is
// stored and printed once, and a void of one of its two lowers it once.
TEST_F(TwoTerminalsFaultsTest, AFrameDeliveredTwiceIsAppliedOnce) {
    download<zt_sync::SyncTableData>();
    const QString kitchen = zt_testing::shardLoopbackHost(QStringLiteral("127.0.102.4"));
    backoffice_sim::LoopbackPrinter printer{QHostAddress(kitchen), 0};
    QString error;
    ASSERT_TRUE(printer.start(&error)) << error.toStdString();
    rodi_testing::DiningTerminalProcess other(*office, folder.path() + QStringLiteral("/terminal-1202"),
                                              QStringLiteral("1202"), QStringLiteral("12"), printer.endpoint());
    ASSERT_TRUE(other.ready()) << other.whyNotReady();
    joinStore();

    office->realtimeHub()->setDeliverTwice(true);
    const QString order = sendKot(5, 1, 2);
    ASSERT_FALSE(order.isEmpty());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ticketThere(other, order, 1).value("printStatus", std::string()) == "PRINTED"; },
                                      10000))
        << other.whyNotReady();
    voidHere(5, 1);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ticketThere(other, order, 1).value("qty", 0.0) < 2.0; }, 10000));
    zt_testing::spinFor(1000);  // room for the second copies
    const auto tickets = ticketsThere(other, order);
    ASSERT_EQ(tickets.size(), 1u) << "one ticket stored";
    EXPECT_EQ(tickets.at(1).value("qty", 0.0), 1.0) << "the void applied once: " << tickets.at(1).dump();
    const auto here = zt_testing::await(use<zt_data_source::DedoDodiOrderRepository>()->getItemsByOrderId(order));
    ASSERT_EQ(here.size(), 1u);
    EXPECT_EQ(here[0].qty, 1.0) << "and here, where each echo came twice, it is lowered once too";
    EXPECT_EQ(ticketsOnPaper(printer, order), 1) << "printed once";
}

// Both terminals draw ticket 3 of one order before either hears of the
// other's: here it is sent and lost on the way, there it is sent at once;
// this one's is sent again when its socket reconnects. Both end with this
// terminal's (the older key) as 3 and the other's as 4, every line kept, the
// order adding up alike.
TEST_F(TwoTerminalsFaultsTest, TwoTerminalsNumberingTheSameTicketEndAlike) {
    download<zt_sync::SyncTableData>();
    rodi_testing::DiningTerminalProcess other(*office, folder.path() + QStringLiteral("/terminal-1202"),
                                              QStringLiteral("1202"), QStringLiteral("12"));
    ASSERT_TRUE(other.ready()) << other.whyNotReady();
    joinStore();

    // Tickets 1 (here) and 2 (there) of T4, known on both.
    const QString order = sendKot(4, 1, 1);
    ASSERT_FALSE(order.isEmpty());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ticketsThere(other, order).size() == 1; }, 10000));
    const zt_core::Json second = other.command(QStringLiteral("kot 4 2 1"));
    ASSERT_TRUE(second.value("ok", false)) << second.dump();
    ASSERT_EQ(QString::fromStdString(second.value("orderID", std::string())), order) << "the table's running order";
    EXPECT_EQ(second.value("kotNumber", 0), 2);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ticketsHere(order).size() == 2; }, 10000));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return queuedHere() == 0; }, 10000));

    // Ticket 3 here, lost on its way: kept in the queue.
    office->realtimeHub()->swallowNextFrameOf(QStringLiteral("1201"));
    sendKot(4, 3, 1);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ticketsHere(order).count(3) == 1; }, 5000));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return queuedHere() == 1; }, 5000));
    zt_testing::spinUntil([] { return false; }, 500);
    EXPECT_EQ(queuedHere(), 1u) << "no echo came for it";
    EXPECT_EQ(ticketsThere(other, order).count(3), 0u);

    // Ticket 3 there, of two portions: here it moves to 4.
    const zt_core::Json third = other.command(QStringLiteral("kot 4 4 2"));
    ASSERT_TRUE(third.value("ok", false)) << third.dump();
    EXPECT_EQ(third.value("kotNumber", 0), 3) << "the latest it knows is 2";
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ticketsHere(order).size() == 4; }, 10000));

    // Reconnected, this terminal sends its ticket again: there the other's own moves to 4.
    socket->add(ReconnectSocketEvent{});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ticketsThere(other, order).size() == 4; }, 15000)) << other.whyNotReady();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return queuedHere() == 0; }, 10000)) << "its echo takes it off the queue";
    zt_testing::spinUntil([] { return false; }, 500);

    const std::map<qint64, std::vector<qint64>> expected{{1, {1}}, {2, {2}}, {3, {3}}, {4, {4}}};
    EXPECT_EQ(ticketsHere(order), expected);
    const auto there = ticketsThere(other, order);
    EXPECT_EQ(productsOf(there), expected);
    EXPECT_EQ(there.at(4).value("qty", 0.0), 2.0);

    ASSERT_TRUE(zt_testing::await(use<zt_data_source::DedoDodiOrderRepository>()->getActiveOrderByOrderId(order)));
    double linesHere = 0;
    const auto itemsHere = zt_testing::await(use<zt_data_source::DedoDodiOrderRepository>()->getItemsByOrderId(order));
    for (const auto& line : itemsHere) linesHere += line.qty * line.price;
    const zt_core::Json thereOrder = orderThere(other, order);
    EXPECT_EQ(itemsHere.size(), 4u);
    EXPECT_EQ(thereOrder.value("lines", 0), 4);
    EXPECT_EQ(linesHere, 500.0);
    EXPECT_EQ(thereOrder.value("linesAmount", 0.0), linesHere) << "the bill of the same lines on both: " << thereOrder.dump();
}

// While this terminal's socket is down it empties T6, seats T6 and T5 again
// and sends a ticket to each; once it is back the other terminal gets all of
// it, and the emptying of T6 lands before T6's new ticket, not after it.
TEST_F(TwoTerminalsFaultsTest, WhatWasQueuedWhileDownAllArrivesOnceBack) {
    download<zt_sync::SyncTableData>();
    rodi_testing::DiningTerminalProcess other(*office, folder.path() + QStringLiteral("/terminal-1202"),
                                              QStringLiteral("1202"), QStringLiteral("12"));
    ASSERT_TRUE(other.ready()) << other.whyNotReady();
    joinStore();
    socket->add(SyncReserveTableEvent{6, QStringLiteral("OCCUPIED"), zt_core::DateTimeUtils::getCurrentDate()});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return other.tableStatus(6) == u"OCCUPIED"; }, 10000));

    zt_testing::await(use<DedoDodiSocketListener>()->stop());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return socket->currentStatus() != zt_core::WebSocketStatus::connected; }));
    socket->add(SyncEmptyTablesEvent{{6}});
    zt_testing::spinUntil([] { return false; }, 50);  // later keys, later rows
    for (qint64 table : {6, 5}) {
        socket->add(SyncReserveTableEvent{table, QStringLiteral("OCCUPIED"), zt_core::DateTimeUtils::getCurrentDate()});
    }
    const QString atSix = sendKot(6, 6, 1);
    const QString atFive = sendKot(5, 5, 2);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return queuedHere() == 5; }, 5000)) << queuedHere();
    zt_testing::spinUntil([] { return false; }, 500);
    EXPECT_EQ(other.tableStatus(5), "OPEN") << "nothing reached it while down";
    EXPECT_EQ(other.tableStatus(6), "OCCUPIED");
    EXPECT_TRUE(ticketsThere(other, atSix).empty());

    socket->add(ReconnectSocketEvent{});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return queuedHere() == 0; }, 15000)) << "each row's echo came";
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ticketsThere(other, atFive).size() == 1; }, 10000));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ticketsThere(other, atSix).size() == 1; }, 10000));
    zt_testing::spinUntil([] { return false; }, 500);
    EXPECT_EQ(other.tableStatus(5), "ORDER_RUNNING");
    EXPECT_EQ(other.tableStatus(6), "ORDER_RUNNING") << "the table emptied offline is not emptied after its new ticket";
    EXPECT_EQ(ticketThere(other, atFive, 1).value("qty", 0.0), 2.0);
    EXPECT_EQ(ticketThere(other, atSix, 1).value("qty", 0.0), 1.0);
    EXPECT_EQ(orderThere(other, atSix).value("status", std::string()), "ORDER_RUNNING");
}

// A terminal of another chain that names store 12 is closed on its handshake
// and hears nothing of the store, whichever chain its address claims.
TEST_F(TwoTerminalsFaultsTest, ASocketOfAnotherChainIsClosedUnheard) {
    download<zt_sync::SyncTableData>();
    joinStore();
    struct Case {
        const char* device;
        const char* claimedChain;
    } cases[] = {{"1208", "4"}, {"1209", "3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        const QString device = QString::fromLatin1(c.device);
        // Its token is one of chain 4's.
        office->state().tokenChains[rodi_testing::DiningTerminalProcess::tokenFor(device)] = 4;
        const std::size_t before = office->realtimeHub()->handshakes().size();
        // Its chain's layout is none of the simulator's: it joins without it.
        rodi_testing::DiningTerminalProcess stranger(*office, folder.path() + QStringLiteral("/terminal-") + device,
                                                     device, QStringLiteral("12"), QString(), QString::fromLatin1(c.claimedChain),
                                                     {QStringLiteral("--no-layout")});
        EXPECT_FALSE(stranger.ready());
        EXPECT_TRUE(stranger.finished());
        EXPECT_EQ(stranger.exitCode(), 1);
        bool tried = false;
        const auto& handshakes = office->realtimeHub()->handshakes();
        for (std::size_t i = before; i < handshakes.size(); ++i) {
            if (handshakes[i].channel == u"/fine-dining" && handshakes[i].query.contains(QStringLiteral("deviceID=") + device)) {
                tried = true;
                EXPECT_TRUE(handshakes[i].bearer) << "it came with its token";
                EXPECT_TRUE(handshakes[i].query.contains(QStringLiteral("chainID=") + QString::fromLatin1(c.claimedChain)));
            }
        }
        EXPECT_TRUE(tried) << stranger.whyNotReady();
        // Only this terminal is on the store's channel.
        EXPECT_EQ(office->realtimeHub()->sendToStore(QStringLiteral("/fine-dining"), QStringLiteral("3"), QStringLiteral("12"),
                                                     QStringLiteral(R"({"eventName":"PONG","payload":{}})")),
                  1);
        EXPECT_EQ(office->realtimeHub()->sendToStore(QStringLiteral("/fine-dining"), QString::fromLatin1(c.claimedChain),
                                                     QStringLiteral("12"), QStringLiteral(R"({"eventName":"PONG","payload":{}})")),
                  QString::fromLatin1(c.claimedChain) == u"3" ? 1 : 0);
    }
}
