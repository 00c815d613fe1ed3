/*
 * Tests the websocket service itself: how its address is composed, how it connects, retries, sends
 * and receives, and what it logs. The service talks to a real local server, but its reconnect
 * timers are manual, so a test reads the next delay and moves the clock forward instead of
 * waiting. Two kinds of time are thus in play: advance() fires reconnects, while spinUntil() runs
 * the event loop for the socket's own traffic. Several tests start on a closed port and open a
 * server on that same port later, to turn failure into success.
 */
#include <gtest/gtest.h>

#include <QUrlQuery>

#include "socket_test_server.h"
#include "zt_core/json/json.h"
#include "zt_logging/models/log_level.h"
#include "zt_testing/log_capture.h"

namespace zt_websocket {
namespace {

using testing::SocketTestServer;
using testing::StatusLog;
using zt_core::WebSocketStatus;
using zt_testing::await;
using zt_testing::spinUntil;

// Written with deviceID first; the composed address below lists the keys in alphabetical order.
const QueryParameters kQuery{{QStringLiteral("deviceID"), QStringLiteral("1201")},
                             {QStringLiteral("chainID"), QStringLiteral("3")},
                             {QStringLiteral("storeID"), QStringLiteral("12")}};

class WebSocketServiceTest : public ::testing::Test {
protected:
    // Services made in one test share the fixture's timers, so armedCount() counts the reconnects
    // of all of them together.
    std::unique_ptr<ZtWebSocketServiceImpl> makeService(quint16 port, std::shared_ptr<WebSocketConnectionMaintainer> m = {}) {
        DefaultWebSocketConfigs configs = testing::socketTestConfigs(port);
        configs.connectionMaintainer = std::move(m);
        return std::make_unique<ZtWebSocketServiceImpl>(std::move(configs), timers);
    }
    // Lets a scheduled reconnect fire and the attempt it starts come to an end.
    void fireReconnect(ZtWebSocketServiceImpl& service) {
        // Checked first because the next line dereferences the delay, which needs an armed timer.
        ASSERT_TRUE(service.hasPendingReconnect());
        timers->advance(std::chrono::milliseconds(*timers->nextDelayMs()));
        // The attempt may end as connected or as error; which of them is right is for the calling
        // test to assert.
        ASSERT_TRUE(spinUntil([&] { return service.currentStatus() != WebSocketStatus::connecting; }));
    }

    std::shared_ptr<zt_testing::ManualTimers> timers = std::make_shared<zt_testing::ManualTimers>();
};

TEST(WebSocketUri, ComposedFromConfigurationAndQuery) {
    struct Case {
        const char* why;
        QString scheme, host;
        std::optional<int> port;
        QString path;
        QueryParameters query;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"port and query", "ws", "127.0.0.1", 8081, "/ws", kQuery, "ws://127.0.0.1:8081/ws?chainID=3&deviceID=1201&storeID=12"},
        {"host:port as the dev configuration writes it", "ws", "127.0.0.1:8081", std::nullopt, "/ws", {},
         "ws://127.0.0.1:8081/ws"},
        {"a given port wins over the host's", "ws", "127.0.0.1:8081", 9000, "/ws", {}, "ws://127.0.0.1:9000/ws"},
        {"no port: the scheme's default", "wss", "socket.sellory.example", std::nullopt, "/ws", {},
         "wss://socket.sellory.example/ws"},
        {"a path without its slash", "ws", "127.0.0.1", 1, "fine-dining", {}, "ws://127.0.0.1:1/fine-dining"},
        {"values percent-encoded", "ws", "127.0.0.1", 1, "/ws",
         {{QStringLiteral("storeID"), QStringLiteral("1&x=2 3")}}, "ws://127.0.0.1:1/ws?storeID=1%26x%3D2%203"},
    };
    for (const Case& c : cases) {
        DefaultWebSocketConfigs configs;
        configs.scheme = c.scheme;
        configs.host = c.host;
        configs.port = c.port;
        configs.path = c.path;
        // Fully encoded, because the default text form of a QUrl shows some escapes decoded, such
        // as %20 as a space, and would hide what is sent.
        EXPECT_EQ(composeWebSocketUri(configs, c.query).toString(QUrl::FullyEncoded), c.expected) << c.why;
    }
    // The way back: without escaping, "1&x=2" would be read as storeID=1 and a second parameter
    // x=2.
    const QUrl encoded = composeWebSocketUri(testing::socketTestConfigs(1), {{QStringLiteral("storeID"), QStringLiteral("1&x=2")}});
    EXPECT_EQ(QUrlQuery(encoded).queryItemValue(QStringLiteral("storeID"), QUrl::FullyDecoded), QStringLiteral("1&x=2"));
}

TEST(WebSocketUri, PlainSchemeIsMadeSecureOutsideDevelopment) {
    EXPECT_EQ(secureSocketScheme(QStringLiteral("ws"), QStringLiteral("dev")), QStringLiteral("ws"));
    EXPECT_EQ(secureSocketScheme(QStringLiteral("ws"), QStringLiteral("prod")), QStringLiteral("wss"));
    // The scheme is matched without regard to case, and an environment other than "dev" counts as
    // outside development, so "WS" in "staging" becomes "wss".
    EXPECT_EQ(secureSocketScheme(QStringLiteral("WS"), QStringLiteral("staging")), QStringLiteral("wss"));
    EXPECT_EQ(secureSocketScheme(QStringLiteral("wss"), QStringLiteral("prod")), QStringLiteral("wss"));
}

TEST_F(WebSocketServiceTest, FailingConnectRetriesWithBackOffWithoutLimit) {
    auto service = makeService(testing::socketTestClosedPort());
    StatusLog statuses(*service);
    // The wait ends although the connect failed: a failure shows in the status, not as an
    // exception.
    await(service->connect(kQuery));
    EXPECT_EQ(statuses.seen, (std::vector<WebSocketStatus>{WebSocketStatus::connecting, WebSocketStatus::error}));

    std::vector<qint64> delays;
    for (int attempt = 0; attempt < 7; ++attempt) {
        ASSERT_TRUE(service->hasPendingReconnect());
        ASSERT_EQ(timers->armedCount(), 1u) << "one reconnect timer at a time";
        // Read before the timer fires, as the failed attempt that follows arms a new one with a
        // longer delay.
        delays.push_back(*timers->nextDelayMs());
        fireReconnect(*service);
        ASSERT_EQ(service->currentStatus(), WebSocketStatus::error);
    }
    // The delay doubles from one second up to a cap: after 16000 would come 32000, which is cut to
    // 30000 and stays there. The seventh retry is still scheduled, so reaching the cap does not
    // end the retries.
    EXPECT_EQ(delays, (std::vector<qint64>{1000, 2000, 4000, 8000, 16000, 30000, 30000}));
    EXPECT_EQ(service->rememberedQuery(), kQuery) << "every attempt uses the first query";
}

TEST_F(WebSocketServiceTest, SuccessResetsBackOffAndServerCloseReconnectsAfterOneSecond) {
    // Nobody listens here yet, so the first attempts fail; the server started further down takes
    // this very port.
    const quint16 port = testing::socketTestClosedPort();
    auto service = makeService(port);
    await(service->connect(kQuery));
    fireReconnect(*service);  // the 1 s attempt fails too
    ASSERT_EQ(*timers->nextDelayMs(), 2000);

    // Started before the pending timer fires, so that the next attempt finds it.
    SocketTestServer server(port);
    ASSERT_TRUE(server.listening);
    fireReconnect(*service);
    ASSERT_EQ(service->currentStatus(), WebSocketStatus::connected);
    EXPECT_EQ(service->reconnectAttempts(), 0);
    EXPECT_FALSE(service->hasPendingReconnect());
    // The client can be connected before the server has handled its side, so last() may still be
    // null at this point.
    ASSERT_TRUE(spinUntil([&] { return server.last() != nullptr; }));
    const QUrlQuery query(server.requests.back().url());
    EXPECT_EQ(query.queryItemValue(QStringLiteral("deviceID")), QStringLiteral("1201"));
    EXPECT_EQ(server.requests.back().url().path(), QStringLiteral("/fine-dining"));

    // A new log, so that the statuses of the earlier attempts stay out of the comparison.
    StatusLog statuses(*service);
    server.last()->close();
    ASSERT_TRUE(testing::socketTestStatusIs(*service, WebSocketStatus::disconnected));
    EXPECT_EQ(statuses.seen, std::vector<WebSocketStatus>{WebSocketStatus::disconnected});
    // Waited for on its own, since the reconnect may be scheduled just after the status is
    // published.
    ASSERT_TRUE(spinUntil([&] { return service->hasPendingReconnect(); }));
    // The two failures before had brought the delay to 2000, and a third would have made it 4000.
    // Starting at 1000 again shows that the success cleared the count.
    EXPECT_EQ(*timers->nextDelayMs(), 1000);
    fireReconnect(*service);
    EXPECT_EQ(service->currentStatus(), WebSocketStatus::connected);
}

TEST_F(WebSocketServiceTest, FramesThatAreNoObjectGiveErrorsAndTheNextObjectStillArrives) {
    SocketTestServer server;
    auto service = makeService(server.port());
    QStringList objects, errors;
    QObject::connect(service.get(), &WebSocketService::messageReceived, [&](const QString& t) { objects << t; });
    QObject::connect(service.get(), &WebSocketService::messageError, [&](const QString& e) { errors << e; });
    await(service->connect(kQuery));
    ASSERT_EQ(service->currentStatus(), WebSocketStatus::connected);
    ASSERT_TRUE(spinUntil([&] { return server.last() != nullptr; }));

    server.last()->sendTextMessage(QStringLiteral("[1,2]"));
    server.last()->sendTextMessage(QStringLiteral("not json"));
    server.last()->sendTextMessage(QStringLiteral("42"));
    // The content would be a valid object, but it comes as a binary frame, and that is an error as
    // well.
    server.last()->sendBinaryMessage(QByteArray("{}"));
    const QString object = QStringLiteral(R"({"eventName":"TABLE_LOCK","payload":{"tableID":3},"b":2.0})");
    server.last()->sendTextMessage(object);
    // Frames are handled in order, so once the object is here the four bad ones before it have
    // been reported, and the errors need no wait of their own.
    ASSERT_TRUE(spinUntil([&] { return !objects.isEmpty(); }));
    // Parsing and writing it again could reorder the keys or change how 2.0 is written; listeners
    // get the original text.
    EXPECT_EQ(objects, QStringList{object}) << "passed on as it came";
    EXPECT_EQ(errors, QStringList(4, QStringLiteral("Expected websocket message as object map")));
    EXPECT_EQ(service->currentStatus(), WebSocketStatus::connected);
}

TEST_F(WebSocketServiceTest, SendingNeedsAnOpenConnection) {
    SocketTestServer server;
    auto service = makeService(server.port());
    const zt_core::Json frame{{"eventName", "KOT"}, {"payload", {{"orderID", "A1"}}}};
    EXPECT_FALSE(service->safeSendMessage(frame));
    // Caught by hand rather than with EXPECT_THROW, because the message is checked too.
    try {
        service->sendMessage(frame);
        ADD_FAILURE() << "sent while disconnected";
    } catch (const WebSocketSendError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), kNotConnectedMessage);
    }
    // While connecting too.
    auto connecting = service->connect(kQuery);
    // connect() sets this status before it returns, so the state between can be tested without
    // running the event loop.
    ASSERT_EQ(service->currentStatus(), WebSocketStatus::connecting);
    EXPECT_FALSE(service->safeSendMessage(frame));
    EXPECT_THROW(service->sendMessage(frame), WebSocketSendError);
    await(std::move(connecting));
    ASSERT_EQ(service->currentStatus(), WebSocketStatus::connected);
    EXPECT_TRUE(service->safeSendMessage(frame));
    ASSERT_TRUE(spinUntil([&] { return !server.received.isEmpty(); }));
    // A single entry: the four refused sends before were dropped, not kept for when the connection
    // opened.
    EXPECT_EQ(server.received, QStringList{QString::fromStdString(frame.dump())});
}

TEST_F(WebSocketServiceTest, ConnectWhileConnectedIsIgnoredAndDuringBackOffConnectsAtOnce) {
    SocketTestServer server;
    auto service = makeService(server.port());
    await(service->connect(kQuery));
    // This query differs, so had the call been taken up, rememberedQuery() would show it.
    await(service->connect({{QStringLiteral("deviceID"), QStringLiteral("other")}}));
    EXPECT_EQ(service->rememberedQuery(), kQuery);
    ASSERT_TRUE(spinUntil([&] { return server.clients.size() == 1; }));

    auto failing = makeService(testing::socketTestClosedPort());
    await(failing->connect(kQuery));
    ASSERT_TRUE(failing->hasPendingReconnect());
    // A connect during the back-off cancels the pending timer and tries at once.
    await(failing->connect(kQuery));
    // The first connect failed and counted one, the second failed and counted two, so the next
    // delay is 2000. A connect by hand during the back-off does not start the count again.
    EXPECT_EQ(failing->reconnectAttempts(), 2);
    // The connected service above has no timer armed, so this one belongs to the failing service.
    EXPECT_EQ(timers->armedCount(), 1u) << "the first timer was replaced, not doubled";
    EXPECT_EQ(*timers->nextDelayMs(), 2000);
}

TEST_F(WebSocketServiceTest, DisconnectStopsTheBackOffAndALaterConnectWorks) {
    const quint16 port = testing::socketTestClosedPort();
    auto service = makeService(port);
    await(service->connect(kQuery));
    ASSERT_TRUE(service->hasPendingReconnect());
    service->disconnect();
    EXPECT_FALSE(service->hasPendingReconnect());
    EXPECT_EQ(service->reconnectAttempts(), 0);
    EXPECT_EQ(service->currentStatus(), WebSocketStatus::disconnected);
    // Far beyond the longest delay of 30 seconds, so a timer that survived the disconnect would
    // fire here and change the status.
    timers->advance(std::chrono::minutes(5));
    EXPECT_EQ(service->currentStatus(), WebSocketStatus::disconnected);
    EXPECT_EQ(service->rememberedQuery(), kQuery) << "kept for the lifecycle adapter";

    SocketTestServer server(port);
    await(service->connect(kQuery));
    EXPECT_EQ(service->currentStatus(), WebSocketStatus::connected);
}

TEST_F(WebSocketServiceTest, LifecyclePauseClosesWithoutReconnectingAndKeepsTheAttemptCount) {
    const quint16 port = testing::socketTestClosedPort();
    auto service = makeService(port);
    await(service->connect(kQuery));
    fireReconnect(*service);
    ASSERT_EQ(service->reconnectAttempts(), 2);
    // Differs from disconnect() in one point: disconnect() sets the attempt count back to 0, while
    // a pause leaves it at 2.
    service->closeForLifecyclePause();
    EXPECT_FALSE(service->hasPendingReconnect());
    EXPECT_EQ(service->reconnectAttempts(), 2);

    SocketTestServer server(port);
    await(service->connect(kQuery));
    ASSERT_EQ(service->currentStatus(), WebSocketStatus::connected);
    service->closeForLifecyclePause();
    EXPECT_EQ(service->currentStatus(), WebSocketStatus::disconnected);
    timers->advance(std::chrono::minutes(1));
    // The close of the socket may be reported late, through the event loop. That report must not
    // be taken for a lost connection and schedule a reconnect.
    zt_testing::spinUntil([] { return false; }, 100);
    EXPECT_EQ(service->currentStatus(), WebSocketStatus::disconnected);
    EXPECT_FALSE(service->hasPendingReconnect());
}

TEST_F(WebSocketServiceTest, HandshakeCarriesTheAccessTokenNotTheAddress) {
    SocketTestServer server;
    DefaultWebSocketConfigs configs = testing::socketTestConfigs(server.port());
    QString token = QStringLiteral("tok-123");
    // Captured by reference and asked for at each connect, so a token changed between two connects
    // is used by the second. The variable is declared before the service and outlives it.
    configs.accessToken = [&token] { return token; };
    ZtWebSocketServiceImpl service(std::move(configs), timers);
    await(service.connect(kQuery));
    ASSERT_TRUE(spinUntil([&] { return server.requests.size() == 1; }));
    EXPECT_EQ(server.requests[0].rawHeader("Authorization"), QByteArray("Bearer tok-123"));
    // Addresses tend to end up in logs, so the token travels in the header alone.
    EXPECT_FALSE(server.requests[0].url().toString().contains(QStringLiteral("tok-123")));

    service.disconnect();
    token.clear();
    await(service.connect(kQuery));
    ASSERT_TRUE(spinUntil([&] { return server.requests.size() == 2; }));
    // With an empty token the header is left out altogether, not sent as a bare "Bearer".
    EXPECT_FALSE(server.requests[1].hasRawHeader("Authorization"));
}

TEST_F(WebSocketServiceTest, FramesAreLoggedByNameSizeAndIdsTheirBodiesMaskedAtDebugOnly) {
    // Set up before the service exists, so nothing it logs is missed.
    zt_testing::LogCapture capture;
    SocketTestServer server;
    auto service = makeService(server.port());
    await(service->connect(kQuery));
    ASSERT_TRUE(spinUntil([&] { return server.last() != nullptr; }));
    const QString frame = QStringLiteral(
        R"({"event_name":"SYNC_TABLE","payload":{"orderID":"A-7","customerPhone":"9876543210","note":"table by the window"}})");
    server.last()->sendTextMessage(frame);
    ASSERT_TRUE(spinUntil([&] {
        for (const auto& e : capture.logs().withTag(QStringLiteral("Socket"))) {
            if (e.message.startsWith(QStringLiteral("[WebSocket] Received:"))) return true;
        }
        return false;
    }));
    QString info, debug;
    for (const auto& e : capture.logs().withTag(QStringLiteral("Socket"))) {
        // The colon matters: "Received:" does not match the "Received body:" lines, so the two
        // kinds are kept apart.
        if (e.message.startsWith(QStringLiteral("[WebSocket] Received:"))) info = e.message;
        if (e.message.startsWith(QStringLiteral("[WebSocket] Received body:"))) {
            debug = e.message;
            EXPECT_EQ(e.level, zt_logging::LogLevel::debug);
        }
        // The phone number may not appear at any level, whereas the free text of the note is
        // merely kept out of levels above debug.
        EXPECT_FALSE(e.message.contains(QStringLiteral("9876543210"))) << e.message.toStdString();
        if (e.level > zt_logging::LogLevel::debug) {
            EXPECT_FALSE(e.message.contains(QStringLiteral("window")));
        }
    }
    // The size counts UTF-8 bytes, which is more than the number of characters once a frame holds
    // text outside ASCII.
    EXPECT_EQ(info, QStringLiteral("[WebSocket] Received: event=SYNC_TABLE, size=%1 bytes, orderID=A-7").arg(frame.toUtf8().size()));
    // Masking works value by value: the note stays readable in the debug line while asterisks
    // stand in for the phone number.
    EXPECT_TRUE(debug.contains(QStringLiteral("table by the window")));
    EXPECT_TRUE(debug.contains(QStringLiteral("***")));
}

// A table order's customer travels as the JSON text of the customer under
// "customerDetails": what the text holds is masked as a body's keys are.
TEST_F(WebSocketServiceTest, ACustomerSentAsJsonTextIsMaskedInsideTheLoggedBody) {
    zt_testing::LogCapture capture;
    SocketTestServer server;
    auto service = makeService(server.port());
    await(service->connect(kQuery));
    ASSERT_TRUE(spinUntil([&] { return server.last() != nullptr; }));
    const QString customer = QStringLiteral(
        R"({"id":41,"firstName":"Zarina Quayle","phone":"9876543210","email":"zarina@demo.in",)"
        R"("address":[{"addressLine1":"14 Lavelle Crescent","city":"Bengaluru","addressType":"BILLING"}]})");
    // The customer goes in as a string, so in the frame its quotes are escaped and its keys are
    // not keys of the payload. A mask that looks at the payload's own keys alone would let the
    // values through.
    zt_core::Json frame = {{"event_name", "UPDATE_ORDER"},
                           {"payload", {{"orderID", "A-8"}, {"customerDetails", customer.toStdString()}}}};
    server.last()->sendTextMessage(QString::fromStdString(frame.dump()));
    QString debug;
    ASSERT_TRUE(spinUntil([&] {
        for (const auto& e : capture.logs().withTag(QStringLiteral("Socket"))) {
            if (e.message.startsWith(QStringLiteral("[WebSocket] Received body:"))) debug = e.message;
        }
        return !debug.isEmpty();
    }));
    // The key and the order's ID are still there, so the body was masked and not just dropped,
    // which would make the checks below pass for nothing.
    EXPECT_TRUE(debug.contains(QStringLiteral("customerDetails"))) << debug.toStdString();
    EXPECT_TRUE(debug.contains(QStringLiteral("A-8")));
    for (const char* personal : {"Zarina", "Quayle", "9876543210", "zarina@demo.in", "Lavelle"}) {
        // Searches the entries of the tag at whatever level, not just the body line found above.
        for (const auto& e : capture.logs().withTag(QStringLiteral("Socket"))) {
            EXPECT_FALSE(e.message.contains(QLatin1String(personal))) << personal << ": " << e.message.toStdString();
        }
    }
}

}  // namespace
}  // namespace zt_websocket
