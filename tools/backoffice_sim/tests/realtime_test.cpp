/*
 * Runs real WebSocket clients against the simulator's channels and checks who receives which frame
 * and in what form. Each client joins with a device, chain, store and token in its handshake and
 * collects the text it gets, while a helper keeps the event loop turning until the expected frames
 * are in. Tests that expect silence wait a short while before looking. Some tests also switch
 * faults on in the hub or read its ledger directly. The last two start the simulator as a separate
 * process and check its output, its HTTP answers and its exit code.
 */
#include <QDateTime>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QWebSocket>

#include <gtest/gtest.h>

#include "tools/backoffice_sim/core/realtime_hub.h"
#include "tools/backoffice_sim/tests/sim_client.h"
#include "zt_testing/test_support.h"

namespace backoffice_sim {
namespace {

using testing::SimFixture;

// A terminal on one channel that collects what it receives.
struct Terminal {
    QWebSocket socket;
    // Whole text frames in order of arrival, so tests can index them by position. Some tests clear
    // the list between cases.
    QStringList received;

    // `token` goes on the handshake as a bearer token when given.
    Terminal(const BackOffice& office, const QString& channel, const char* device, const char* store,
             const QByteArray& token = {}) {
        // Connected before the socket opens, so a frame the server sends on joining is not lost.
        // The handler holds this object's address, so a Terminal has to stay where it was built.
        QObject::connect(&socket, &QWebSocket::textMessageReceived,
                         [this](const QString& frame) { received << frame; });
        QUrl url = office.wsUrl(channel);
        url.setQuery(QStringLiteral("deviceID=%1&chainID=3&storeID=%2")
                         .arg(QString::fromLatin1(device), QString::fromLatin1(store)));
        QNetworkRequest request(url);
        if (!token.isEmpty()) request.setRawHeader("Authorization", "Bearer " + token);
        // The spy has to exist before open(), or a quick connect could go unseen.
        QSignalSpy connected(&socket, &QWebSocket::connected);
        socket.open(request);
        // A constructor cannot use ASSERT, so a failed connect is recorded and the test carries on
        // to fail at its next wait.
        EXPECT_TRUE(connected.wait(zt_testing::kPatientGuardMs));
    }
};

// A token the simulator accepts for the next hour.
QByteArray realtimeLiveToken(BackOffice& office, const QString& token = QStringLiteral("tok-realtime")) {
    // Writes the expiry straight into the token table, so no token request is needed. A second
    // call with the same name just renews it.
    office.state().tokens[token] = QDateTime::currentDateTimeUtc().addSecs(3600);
    return token.toLatin1();
}

// Runs the event loop until the condition holds or the time is up.
bool waitFor(const std::function<bool()>& done, int ms = 3000) {
    // Sockets deliver through the event loop, so sleeping instead would let nothing arrive. The
    // condition is tested once more at the end, which lets one met during the last round still
    // count. A condition that is never true turns this into a plain pause of the given length.
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST_F(SimFixture, FramesReachTheOtherTerminalsOfTheStoreOnlyAndComeBackToTheirSender) {
    const QString channel = QStringLiteral("/fine-dining");
    const QByteArray token = realtimeLiveToken(*office);
    // Terminals a and b share channel and store. The third differs in store alone and the fourth
    // in channel alone, so a leak points at the check that failed.
    Terminal a(*office, channel, "1201", "12", token);
    Terminal b(*office, channel, "1202", "12", token);
    Terminal otherStore(*office, channel, "1101", "11", token);
    Terminal otherChannel(*office, QStringLiteral("/ws"), "1203", "12", token);

    const QString frame =
        QStringLiteral(R"({"eventName":"TABLE_LOCK","eventIdempotencyKey":"lock_3_1","payload":{"tableID":3}})");
    a.socket.sendTextMessage(frame);
    // Waits for the relayed copy and the echo together, as either may arrive first.
    ASSERT_TRUE(waitFor([&] { return !b.received.isEmpty() && !a.received.isEmpty(); }));
    EXPECT_EQ(b.received, QStringList{frame});
    EXPECT_EQ(a.received, QStringList{frame}) << "the echo";
    // Give a wrongly relayed frame time to arrive before saying it did not.
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(otherStore.received.isEmpty());
    EXPECT_TRUE(otherChannel.received.isEmpty());

    // The realtime channel has no echo.
    Terminal otherRealtime(*office, QStringLiteral("/ws"), "1204", "12", token);
    otherChannel.socket.sendTextMessage(frame);
    ASSERT_TRUE(waitFor([&] { return !otherRealtime.received.isEmpty(); }));
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(otherChannel.received.isEmpty());
}

// A refused frame is answered with a SERVER_ERROR that repeats the frame's key if it has one. The
// second case has no key, so the answer carries an empty one.
TEST_F(SimFixture, AFrameWithoutNameOrKeyIsRefusedToItsSenderOnly) {
    const QByteArray token = realtimeLiveToken(*office);
    Terminal a(*office, QStringLiteral("/fine-dining"), "1201", "12", token);
    Terminal b(*office, QStringLiteral("/fine-dining"), "1202", "12", token);
    const struct {
        const char* frame;
        const char* answer;
    } cases[] = {
        {R"({"eventIdempotencyKey":"k1","payload":{}})",
         R"({"eventName":"SERVER_ERROR","eventIdempotencyKey":"k1","payload":{"error":"Missing eventName"}})"},
        {R"({"eventName":"OPEN_TABLE","payload":{"tableIDs":[3]}})",
         R"({"eventName":"SERVER_ERROR","eventIdempotencyKey":"","payload":{"error":"Missing eventIdempotencyKey"}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        // Emptied for each case, so that front() is the answer to this frame and not to the one
        // before.
        a.received.clear();
        a.socket.sendTextMessage(QString::fromLatin1(c.frame));
        ASSERT_TRUE(waitFor([&] { return !a.received.isEmpty(); }));
        // Compared as text, so the order of the keys counts too.
        EXPECT_EQ(a.received.front().toStdString(), c.answer);
    }
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(b.received.isEmpty());
}

// A ticket, a void and a bill are sent flat and delivered nested.
TEST_F(SimFixture, TicketsVoidsAndBillsAreDeliveredInTheirNestedForms) {
    const QByteArray token = realtimeLiveToken(*office);
    Terminal a(*office, QStringLiteral("/fine-dining"), "1201", "12", token);
    Terminal b(*office, QStringLiteral("/fine-dining"), "1202", "12", token);
    // The ticket's payload has no ticket number. It is expected to be taken from the key: in
    // "kot_TO1-1_2_1734400000000000" the part after the order id is 2.
    const Json ticket = {
        {"eventName", "KOT_PRINT"},
        {"eventIdempotencyKey", "kot_TO1-1_2_1734400000000000"},
        {"payload",
         {{"orderSummary", {{"orderID", "TO1-1"}, {"tableID", 4}, {"creationTimeLocal", "2026-12-17 10:00:00"}}},
          {"productsList", {{{"kotSubID", 1}, {"productID", 101}, {"qty", 2.0}}}},
          {"bundleSummary", "[]"},
          {"tableID", 4},
          {"printKotReceipt", true}}}};
    // Unlike the ticket, a void names its ticket number in the payload.
    const Json voided = {{"eventName", "KOT_VOID"},
                         {"eventIdempotencyKey", "void_kot_TO1-1_2_1734400000000001"},
                         {"payload",
                          {{"kotNumber", 2},
                           {"orderRefID", "R-1"},
                           {"orderID", "TO1-1"},
                           {"tableID", 4},
                           {"productsList", {{{"kotSubID", 1}, {"qty", 1.0}, {"bundleID", nullptr}, {"productID", 101}}}}}}};
    const Json bill = {{"eventName", "BILL_PRINT"},
                       {"eventIdempotencyKey", "bill_TO1-1_1734400000000002"},
                       {"payload", {{"orderRefID", "R-1"}, {"orderID", "TO1-1"}, {"tableID", 4}, {"totalAmount", 40.0}}}};
    // Sent over one socket, so the frames arrive in this order and the indexes 0, 1 and 2 below
    // stand for ticket, void and bill.
    for (const Json& frame : {ticket, voided, bill}) a.socket.sendTextMessage(QString::fromStdString(frame.dump()));
    ASSERT_TRUE(waitFor([&] { return b.received.size() == 3 && a.received.size() == 3; }));
    // The sender's echo has the nested form as well, not the flat one it sent.
    EXPECT_EQ(a.received, b.received);
    const Json kot = Json::parse(b.received[0].toStdString())["payload"];
    EXPECT_EQ(kot["kotSummary"]["kotNumber"], 2) << "the number the key names";
    EXPECT_EQ(kot["kotSummary"]["orderID"], "TO1-1");
    EXPECT_EQ(kot["kotSummary"]["printKotReceipt"], true);
    // The order id and the ticket number are copied onto each item, which the flat product line
    // did not have.
    EXPECT_EQ(kot["orderItems"][0]["kotNumber"], 2);
    EXPECT_EQ(kot["orderItems"][0]["orderID"], "TO1-1");
    EXPECT_EQ(kot["tableDetails"]["tableID"], 4);
    const Json v = Json::parse(b.received[1].toStdString())["payload"];
    EXPECT_EQ(v["voidKotSummary"]["orderID"], "TO1-1");
    EXPECT_EQ(v["voidKotItems"][0]["kotSubID"], 1);
    EXPECT_EQ(v["voidKotItems"][0]["qty"], 1.0);
    EXPECT_EQ(v["orderRefID"], "R-1");
    // The bill's flat fields move into "orderSummary", and the status "BILL_PRINTED" is added on
    // delivery, as the sent frame has none. The table id is still found at the top of the payload.
    const Json p = Json::parse(b.received[2].toStdString())["payload"];
    EXPECT_EQ(p["orderSummary"]["totalAmount"], 40.0);
    EXPECT_EQ(p["orderSummary"]["orderStatus"], "BILL_PRINTED");
    EXPECT_EQ(p["tableID"], 4);
}

// The channel follows the store's frames: a table fetch is answered to the
// asker alone under its key, from the tickets, voids and states sent so far;
// a terminal that joins is told the whole store, the demo layout with those
// states.
TEST_F(SimFixture, ATableFetchAndAJoiningTerminalGetTheStoreAsItsFramesLeftIt) {
    const QByteArray token = realtimeLiveToken(*office);
    Terminal a(*office, QStringLiteral("/fine-dining"), "1201", "12", token);
    Terminal b(*office, QStringLiteral("/fine-dining"), "1202", "12", token);
    // Three frames that leave table 3 occupied and table 4 with one running order of two teas, one
    // of them voided. The first spells its key "tableId" while the others use "tableID", and both
    // have to be understood.
    const Json frames[] = {
        {{"eventName", "RESERVE_TABLE"},
         {"eventIdempotencyKey", "reserve_3_1"},
         {"payload", {{"tableId", 3}, {"currentTableStatus", "OCCUPIED"}, {"orderStartTime", "2026-12-17 10:00:00"}}}},
        {{"eventName", "KOT_PRINT"},
         {"eventIdempotencyKey", "kot_TO1-1_2_1734400000000000"},
         {"payload",
          {{"orderSummary", {{"orderID", "TO1-1"}, {"tableID", 4}, {"orderStatus", "PREPARING"}, {"totalAmount", 100.0}}},
           {"productsList", {{{"kotSubID", 1}, {"productID", 101}, {"productName", "Tea"}, {"qty", 2.0}, {"price", 50.0}}}},
           {"bundleSummary", "[]"},
           {"tableID", 4},
           {"printKotReceipt", true}}}},
        {{"eventName", "KOT_VOID"},
         {"eventIdempotencyKey", "void_kot_TO1-1_2_1734400000000001"},
         {"payload",
          {{"kotNumber", 2},
           {"orderID", "TO1-1"},
           {"tableID", 4},
           {"productsList", {{{"kotSubID", 1}, {"qty", 1.0}, {"bundleID", nullptr}, {"productID", 101}}}}}}},
    };
    for (const Json& frame : frames) a.socket.sendTextMessage(QString::fromStdString(frame.dump()));
    // Both terminals must have all three frames before anything is asked, since the fetch below is
    // found by its position in b's list.
    ASSERT_TRUE(waitFor([&] { return b.received.size() == 3 && a.received.size() == 3; }));
    // The ledger is kept per chain and store. The ticket alone moved table 4 to this state; no
    // frame named it.
    EXPECT_EQ(office->realtimeHub()->diningLedger("3", "12").tableStatus(4), "ORDER_RUNNING");

    b.socket.sendTextMessage(QStringLiteral(R"({"eventName":"TABLE_DETAILS","eventIdempotencyKey":"fetch_table_4_9","payload":{"tableID":4}})"));
    ASSERT_TRUE(waitFor([&] { return b.received.size() == 4; }));
    // Index 3 is the fourth frame, after the three relayed ones.
    const Json details = Json::parse(b.received[3].toStdString());
    EXPECT_EQ(details["eventName"], "TABLE_DETAILS");
    EXPECT_EQ(details["eventIdempotencyKey"], "fetch_table_4_9") << "the fetch's own key";
    // Refers into the parsed answer above, which therefore has to stay in scope.
    const Json& table = details["payload"];
    EXPECT_EQ(table["tableID"], 4);
    EXPECT_EQ(table["orderSummary"]["orderID"], "TO1-1");
    ASSERT_EQ(table["kotSummary"].size(), 1u);
    EXPECT_EQ(table["kotSummary"][0]["kotNumber"], 2);
    ASSERT_EQ(table["orderItems"].size(), 1u);
    // The void does not reduce the quantity: the line still says 2 sent and carries 1 voided
    // beside it.
    EXPECT_EQ(table["orderItems"][0]["qty"], 2.0);
    EXPECT_EQ(table["orderItems"][0]["voidQty"], 1.0) << "the line keeps its sent quantity and carries its void";
    ASSERT_EQ(table["voidKotItems"].size(), 1u);
    EXPECT_EQ(table["voidKotItems"][0]["productID"], 101);
    // The table id comes as text this time and is to be answered like a number. A table with no
    // order gets an answer too, with an empty item list and no order summary.
    b.socket.sendTextMessage(QStringLiteral(R"({"eventName":"TABLE_DETAILS","eventIdempotencyKey":"fetch_table_5_9","payload":{"tableID":"5"}})"));
    ASSERT_TRUE(waitFor([&] { return b.received.size() == 5; }));
    const Json empty = Json::parse(b.received[4].toStdString())["payload"];
    EXPECT_FALSE(empty.contains("orderSummary")) << "nothing runs on table 5";
    EXPECT_TRUE(empty["orderItems"].empty());
    waitFor([] { return false; }, 200);
    EXPECT_EQ(a.received.size(), 3u) << "a fetch goes to nobody else";

    // Set before the next terminal opens, because the state is sent at the moment of joining.
    // Terminals a and b joined earlier and were told nothing.
    office->realtimeHub()->setDeviceConnectionOnConnect(true);
    Terminal c(*office, QStringLiteral("/fine-dining"), "1203", "12", token);
    ASSERT_TRUE(waitFor([&] { return !c.received.isEmpty(); }));
    const Json connected = Json::parse(c.received.front().toStdString());
    EXPECT_EQ(connected["eventName"], "DEVICE_CONNECTION");
    // The message answers no request, so it has no key to give back.
    EXPECT_FALSE(connected.contains("eventIdempotencyKey"));
    const Json& store = connected["payload"]["storeDetails"];
    EXPECT_EQ(store["floors"].size(), 2u);
    EXPECT_EQ(store["rooms"].size(), 4u);
    ASSERT_EQ(store["tables"].size(), 16u);
    QStringList states;
    // Collects just the tables that are not open, in the order of the layout. Of the 16 tables two
    // should remain: 3 from the reserve frame and 4 from the ticket.
    for (const Json& t : store["tables"]) {
        if (t["currentTableStatus"] != "OPEN") {
            states << QStringLiteral("%1:%2").arg(t["tableID"].get<int>()).arg(QString::fromStdString(t["currentTableStatus"].get<std::string>()));
        }
    }
    EXPECT_EQ(states.join(','), "3:OCCUPIED,4:ORDER_RUNNING");
    ASSERT_EQ(store["orderSummary"].size(), 1u);
    EXPECT_EQ(store["orderSummary"][0]["orderID"], "TO1-1");
    EXPECT_EQ(store["orderItems"].size(), 1u);
    EXPECT_EQ(store["kotSummary"].size(), 1u);

    // Emptied: the table's order is gone from what the channel tells.
    a.socket.sendTextMessage(QStringLiteral(R"({"eventName":"OPEN_TABLE","eventIdempotencyKey":"open_4_1","payload":{"tableIDs":[4]}})"));
    // The second frame c gets is the relayed OPEN_TABLE, after its joining message. Once it is
    // there the hub has handled the frame and the ledger can be read.
    ASSERT_TRUE(waitFor([&] { return c.received.size() == 2; }));
    EXPECT_EQ(office->realtimeHub()->diningLedger("3", "12").tableStatus(4), "OPEN");
    EXPECT_EQ(office->realtimeHub()->diningLedger("3", "12").runningOrders(), 0);
    // Joining messages are still switched on, so a terminal of store 11 gets one as well, with an
    // empty table list.
    Terminal retail(*office, QStringLiteral("/fine-dining"), "1101", "11", token);
    ASSERT_TRUE(waitFor([&] { return !retail.received.isEmpty(); }));
    EXPECT_TRUE(Json::parse(retail.received.front().toStdString())["payload"]["storeDetails"]["tables"].empty())
        << "the retail store has no tables";
}

TEST_F(SimFixture, TheDiningChannelsFaultsDropSwallowAndRepeat) {
    const QByteArray token = realtimeLiveToken(*office);
    Terminal a(*office, QStringLiteral("/fine-dining"), "1201", "12", token);
    Terminal b(*office, QStringLiteral("/fine-dining"), "1202", "12", token);
    const QString frame = QStringLiteral(R"({"eventName":"RE_OPEN_TABLE","eventIdempotencyKey":"reopen_5_1","payload":{"tableID":5}})");
    // This fault is used up by one frame: the first send below vanishes, and the same frame sent
    // again goes through.
    office->realtimeHub()->swallowNextFrameOf(QStringLiteral("1201"));
    a.socket.sendTextMessage(frame);
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(b.received.isEmpty());
    office->realtimeHub()->setDeliverTwice(true);
    a.socket.sendTextMessage(frame);
    // Since the swallowed frame never reached b, the two copies both come from the second send.
    ASSERT_TRUE(waitFor([&] { return b.received.size() == 2; }));
    office->realtimeHub()->setDeliverTwice(false);
    // The spy is set up before the drop, so that the close cannot slip by unnoticed.
    QSignalSpy closed(&a.socket, &QWebSocket::disconnected);
    office->realtimeHub()->dropDevice(QStringLiteral("1201"));
    EXPECT_TRUE(closed.wait(zt_testing::kPatientGuardMs));
}

// The back office's own order message goes to every realtime terminal of
// the store and to no other store or channel.
TEST_F(SimFixture, AnAnnouncedOnlineOrderReachesTheStoresRealtimeTerminals) {
    const QByteArray token = realtimeLiveToken(*office);
    Terminal a(*office, QStringLiteral("/ws"), "1201", "12", token);
    Terminal b(*office, QStringLiteral("/ws"), "1202", "12", token);
    Terminal otherStore(*office, QStringLiteral("/ws"), "1101", "11", token);
    Terminal dining(*office, QStringLiteral("/fine-dining"), "1203", "12", token);
    const Json payload = {{"summary", {{"proformaInvoiceId", "OPI-9"}, {"channel", "zomato"}, {"total", 250.5}}},
                          {"items", Json::array({{{"name", "Dosa"}, {"quantity", 2}}})}};
    // The result counts the terminals reached: a and b. The terminal of store 11 and the one on
    // the dining channel are not among them.
    EXPECT_EQ(office->announceOnlineOrder(3, 12, payload), 2);
    ASSERT_TRUE(waitFor([&] { return !a.received.isEmpty() && !b.received.isEmpty(); }));
    const Json frame = Json::parse(a.received.front().toStdString());
    EXPECT_EQ(frame["event"], "SYNC");
    // Both sides are dumped to text, so the payload has to arrive unchanged inside the "data"
    // envelope.
    EXPECT_EQ(frame["data"]["payload"].dump(), payload.dump());
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(otherStore.received.isEmpty());
    EXPECT_TRUE(dining.received.isEmpty());
    // Kept for the order list from then on.
    ASSERT_EQ(office->state().documents[QStringLiteral("announcedOnlineOrder")].size(), 1u);
}

TEST_F(SimFixture, PingIsAnsweredInItsOwnKeyStyleAndNotRelayed) {
    const QByteArray token = realtimeLiveToken(*office);
    Terminal a(*office, QStringLiteral("/fine-dining"), "1201", "12", token);
    Terminal b(*office, QStringLiteral("/fine-dining"), "1202", "12", token);
    // The reply keeps the asker's spelling, "event_name" or "eventName". The name is matched
    // whatever its case, and the reply always says "PONG" in capitals with an empty payload, even
    // when the ping had none.
    const struct {
        const char* ping;
        const char* pong;
    } cases[] = {
        {R"({"event_name": "PING"})", R"({"event_name":"PONG","payload":{}})"},
        {R"({"event_name": "ping"})", R"({"event_name":"PONG","payload":{}})"},
        {R"({"eventName": "PING", "payload": {}})", R"({"eventName":"PONG","payload":{}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ping);
        a.received.clear();
        a.socket.sendTextMessage(QString::fromLatin1(c.ping));
        ASSERT_TRUE(waitFor([&] { return !a.received.isEmpty(); }));
        EXPECT_EQ(a.received.front().toStdString(), c.pong);
    }
    EXPECT_TRUE(b.received.isEmpty());
    // A pong gets no reply, otherwise two ends answering each other would never stop.
    EXPECT_TRUE(RealtimeHub::pongFor(QStringLiteral(R"({"eventName":"PONG"})")).isEmpty());
}

// Both channels' handshakes must carry a live token; on the dining channel
// it must be a token of the chain, naming one of its stores.
TEST_F(SimFixture, TheChannelsTakeOnlyALiveBearerTokenAndTheDiningOneOnlyForItsChain) {
    const QByteArray live = realtimeLiveToken(*office);
    // Known to the simulator but five seconds past its expiry, which sets it apart from the
    // unknown token in the cases.
    office->state().tokens[QStringLiteral("tok-old")] = QDateTime::currentDateTimeUtc().addSecs(-5);
    // Just as live as the first token but bound to chain 5 below, so its refusals come from the
    // chain and not from its age.
    const QByteArray otherChain = realtimeLiveToken(*office, QStringLiteral("tok-chain-5"));
    office->state().tokenChains[QStringLiteral("tok-chain-5")] = 5;
    // The chain is checked on the dining channel only: the live token passes on "/ws" with chain 1
    // but is refused on "/fine-dining" with chain 5. The token of chain 5 is refused there even
    // when it names its own chain, because store 12 is not one of that chain's stores.
    const struct {
        const char* name;
        const char* channel;
        QByteArray authorization;
        const char* chain;
        bool kept;
    } cases[] = {
        {"no header", "/ws", {}, "1", false},
        {"an unknown token", "/ws", "Bearer nope", "1", false},
        {"an expired token", "/ws", "Bearer tok-old", "1", false},
        {"a live token without its scheme", "/ws", live, "1", false},
        {"a live token", "/ws", "Bearer " + live, "1", true},
        {"the dining channel without a token", "/fine-dining", {}, "3", false},
        {"the dining channel with an expired token", "/fine-dining", "Bearer tok-old", "3", false},
        {"the dining channel with a live token of the chain", "/fine-dining", "Bearer " + live, "3", true},
        {"a token naming another chain", "/fine-dining", "Bearer " + live, "5", false},
        {"another chain's token naming store 12", "/fine-dining", "Bearer " + otherChain, "5", false},
        {"another chain's token naming chain 3", "/fine-dining", "Bearer " + otherChain, "3", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWebSocket socket;
        QSignalSpy closed(&socket, &QWebSocket::disconnected);
        QUrl url = office->wsUrl(QString::fromLatin1(c.channel));
        url.setQuery(QStringLiteral("deviceID=1201&chainID=%1&storeID=12").arg(QString::fromLatin1(c.chain)));
        QNetworkRequest request(url);
        if (!c.authorization.isEmpty()) request.setRawHeader("Authorization", c.authorization);
        socket.open(request);
        // A refused socket is awaited until it is closed; a kept one is open
        // and still open a moment after (a late close only lets it pass).
        if (c.kept) {
            EXPECT_TRUE(zt_testing::spinUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
            // Here a wait that runs out is the good outcome, so each kept case costs the full 1.5
            // seconds.
            EXPECT_FALSE(closed.wait(1500));
        } else {
            EXPECT_TRUE(closed.wait(zt_testing::kPatientGuardMs));
            // The code travels in a WebSocket close frame, so a refusal comes as a close after the
            // connection and not as a failed HTTP handshake.
            EXPECT_EQ(socket.closeCode(), QWebSocketProtocol::CloseCodePolicyViolated);
        }
    }
}

TEST_F(SimFixture, UnknownChannelIsClosed) {
    QWebSocket socket;
    QSignalSpy closed(&socket, &QWebSocket::disconnected);
    socket.open(office->wsUrl(QStringLiteral("/other")));
    EXPECT_TRUE(closed.wait(zt_testing::kPatientGuardMs));
}

// Port 0 lets the system pick free ports, so the test cannot collide with another program. The
// real numbers are known from the program's first output line alone, which is why that line is
// parsed before any request.
TEST(Program, PortZeroPrintsItsLineAndServes) {
    QProcess program;
    program.start(QStringLiteral(BACKOFFICE_SIM_PROGRAM),
                  {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--ws-port"),
                   QStringLiteral("0"), QStringLiteral("--products"), QStringLiteral("10"),
                   QStringLiteral("--token-ttl"), QStringLiteral("5")});
    ASSERT_TRUE(program.waitForStarted(10000));
    // Output may come in pieces, so it is gathered until a line end shows up or 30 seconds pass
    // without any.
    QByteArray out;
    while (!out.contains('\n') && program.waitForReadyRead(30000)) out += program.readAllStandardOutput();
    const QString line = QString::fromLocal8Bit(out).section(u'\n', 0, 0);
    // Anchored at both ends, so extra text on the line fails the match. The first group is the
    // HTTP port used below, the second the WebSocket port.
    const QRegularExpression form(
        QStringLiteral(R"(^backoffice_sim listening on http://127\.0\.0\.1:(\d+) ws://127\.0\.0\.1:(\d+)$)"));
    const auto match = form.match(line);
    ASSERT_TRUE(match.hasMatch()) << line.toStdString();

    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/v1/merchant/11/productCount")
                                     .arg(match.captured(1))));
    QNetworkReply* reply = manager.get(request);
    // The request is asynchronous; this loop blocks until its reply is finished. It is used again
    // for the token request.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // No token was sent, so the call is refused, which still proves that the server is up and
    // answering.
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 401);
    delete reply;
    // Assigned and not appended: this drops the listening line, so that the text holds just the
    // lines for the request.
    out = program.readAllStandardOutput();
    while (!out.contains('\n') && program.waitForReadyRead(30000)) out += program.readAllStandardOutput();
    // One line per request: method, path, status and time, nothing more.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^GET v1/merchant/11/productCount 401 \d+ ms$)"))
                    .match(QString::fromLocal8Bit(out).trimmed())
                    .hasMatch())
        << out.toStdString();

    // "--token-ttl" is the life the token request announces.
    QNetworkRequest tokenRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/oauth/token").arg(match.captured(1))));
    tokenRequest.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply* token = manager.post(
        tokenRequest, R"({"client_id":"sellory-demo-client","client_secret":"sellory-demo-secret",)"
                      R"("serialNumber":"","deviceSerialNumber":"","grant_type":"client_credentials"})");
    QObject::connect(token, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // The 5 is the value passed with "--token-ttl" at the start.
    EXPECT_EQ(Json::parse(token->readAll().toStdString(), nullptr, false).value("expires_in", Json(0)), Json(5));
    delete token;

    // The text is replaced again, so the line of the first request cannot satisfy the check for
    // the second.
    out = program.readAllStandardOutput();
    while (!out.contains('\n') && program.waitForReadyRead(30000)) out += program.readAllStandardOutput();
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^POST oauth/token 200 \d+ ms$)"))
                    .match(QString::fromLocal8Bit(out).trimmed())
                    .hasMatch())
        << out.toStdString();
    program.terminate();
    // A QProcess should not be destroyed while its program still runs, so the end is awaited for
    // up to ten seconds.
    program.waitForFinished(10000);
}

// The fault text "GET x=boom" is not a form the program takes. It has to quit by itself with exit
// code 1; a program that started anyway would go on serving, and the wait would run out after 30
// seconds.
TEST(Program, BadFaultTextFailsTheStart) {
    QProcess program;
    program.start(QStringLiteral(BACKOFFICE_SIM_PROGRAM),
                  {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--ws-port"),
                   QStringLiteral("0"), QStringLiteral("--fault"), QStringLiteral("GET x=boom")});
    ASSERT_TRUE(program.waitForFinished(30000));
    // The exit code is meaningful only once the process has ended, which the check above makes
    // sure of.
    EXPECT_EQ(program.exitCode(), 1);
}

}  // namespace
}  // namespace backoffice_sim
