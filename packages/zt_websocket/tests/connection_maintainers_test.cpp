/*
 * Tests the connection maintainers in two ways: inside a factory-built dining adapter talking to
 * local servers, and alone with recorded sends and reconnect requests. Timers run on manual time
 * while sockets run on real time, so the tests advance the clock and then spin the event loop
 * until the traffic has arrived. The last test puts its own slow maintainer into a service to make
 * two reconnect requests overlap.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include <qcoro/qcorotimer.h>

#include "socket_test_server.h"
#include "tools/backoffice_sim/core/back_office.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "zt_websocket/adapters/default_socket_adapter_factory.h"
#include "zt_websocket/maintainers/active_heartbeat_connection_maintainer.h"
#include "zt_websocket/maintainers/heartbeat_watchdog_connection_maintainer.h"
#include "zt_websocket/maintainers/ping_pong_connection_maintainer.h"

namespace zt_websocket {
namespace {

using testing::SocketTestServer;
using zt_core::Json;
using zt_core::WebSocketStatus;
using zt_testing::await;
using zt_testing::spinUntil;

const QueryParameters kDiningQuery{{QStringLiteral("deviceID"), QStringLiteral("1201")},
                                   {QStringLiteral("chainID"), QStringLiteral("3")},
                                   {QStringLiteral("storeID"), QStringLiteral("12")}};

// The fine-dining socket exactly as the factory builds it, on manual time.
class DiningSocketTest : public ::testing::Test {
protected:
    std::shared_ptr<LifecycleWebSocketAdapter> diningAdapter(quint16 port, QString token = {}) {
        DefaultSocketAdapterFactory::Dependencies deps;
        // Without a token the provider stays unset.
        if (!token.isEmpty()) deps.accessToken = [token] { return token; };
        deps.diningSettings = [port] {
            return DiningSocketSettings{QStringLiteral("ws"), QStringLiteral("127.0.0.1"), port, QStringLiteral("/fine-dining")};
        };
        deps.environment = QStringLiteral("dev");
        // Timers and clock come from one source, so the time a watchdog measures agrees with the
        // time at which its checks fire.
        deps.timers = timers;
        deps.clock = timers->clock();
        deps.lifecycle = &lifecycle;
        DefaultSocketAdapterFactory factory(std::move(deps));
        return factory.createDedoDodiAdapter();
    }
    // Goes second by second and lets events run in between, so work set off by one tick is handled
    // before the next. One large jump would not give the sockets that chance.
    void advanceSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            timers->advance(std::chrono::seconds(1));
            QCoreApplication::processEvents();
        }
    }

    std::shared_ptr<zt_testing::ManualTimers> timers = std::make_shared<zt_testing::ManualTimers>();
    AppLifecycle lifecycle;
};

TEST_F(DiningSocketTest, UnansweredPingsEndInOneReconnectAtTheFirstCheckAfterTenSeconds) {
    SocketTestServer server;  // never answers
    auto adapter = diningAdapter(server.port());
    auto& service = static_cast<ZtWebSocketServiceImpl&>(*adapter->service());
    ASSERT_TRUE(await(adapter->safeConnect(kDiningQuery)).succeeded);
    ASSERT_EQ(service.currentStatus(), WebSocketStatus::connected);

    advanceSeconds(8);
    // The condition is never true, so this just spends 50 ms of real time, enough for a stray
    // frame to show up before the list is checked for being empty.
    spinUntil([] { return false; }, 50);
    EXPECT_TRUE(server.received.isEmpty());
    advanceSeconds(1);
    ASSERT_TRUE(spinUntil([&] { return server.received.size() == 1; }));
    EXPECT_EQ(server.received.front(), QStringLiteral(R"({"eventName":"PING","payload":{}})")) << "at 9 s";

    advanceSeconds(1);  // 10 s: not more than the time-out yet
    EXPECT_EQ(service.currentStatus(), WebSocketStatus::connected);
    EXPECT_FALSE(service.hasPendingReconnect());
    advanceSeconds(1);  // 11 s: the first check past it
    // The close is awaited by spinning rather than read at once, because the reconnect request
    // runs through coroutines.
    ASSERT_TRUE(testing::socketTestStatusIs(service, WebSocketStatus::disconnected));
    EXPECT_TRUE(service.hasPendingReconnect());
    EXPECT_EQ(service.reconnectAttempts(), 1);
    // The first delay is 2^0 = 1 s. A heartbeat or watchdog timer left running would raise the
    // armed count above one.
    EXPECT_EQ(*timers->nextDelayMs(), 1000) << "only the reconnect is armed: both heartbeat timers stopped";
    EXPECT_EQ(timers->armedCount(), 1u);
}

TEST_F(DiningSocketTest, APeerThatAnswersEveryPingKeepsTheConnection) {
    backoffice_sim::BackOffice office;  // its hub answers every PING with a PONG
    ASSERT_TRUE(office.start());
    // The fine-dining channel takes only a live token of the store's chain.
    office.state().tokens[QStringLiteral("tok-dining")] = QDateTime::currentDateTimeUtc().addSecs(3600);
    auto adapter = diningAdapter(office.wsPort(), QStringLiteral("tok-dining"));
    auto& service = static_cast<ZtWebSocketServiceImpl&>(*adapter->service());
    int pongs = 0;
    // Counts answers as the adapter passes them on, which also shows that maintenance frames still
    // reach listeners.
    QObject::connect(adapter.get(), &zt_core::SocketLifecycleAdapter::messageReceived, [&](const QString& frame) {
        if (frame.contains(QStringLiteral("PONG"))) ++pongs;
    });
    ASSERT_TRUE(await(adapter->safeConnect(kDiningQuery)).succeeded);
    // Eight rounds of 9 s make 72 s, far past the ten-second time-out, so the connection survives
    // only if each PONG restarts the wait.
    for (int ping = 1; ping <= 8; ++ping) {
        advanceSeconds(9);
        // The answer travels in real time. Advancing further before it arrives could trip the
        // watchdog although the peer did reply.
        ASSERT_TRUE(spinUntil([&] { return pongs == ping; })) << "ping " << ping;
    }
    EXPECT_EQ(service.currentStatus(), WebSocketStatus::connected);
    EXPECT_FALSE(service.hasPendingReconnect());
    backoffice_sim::testing::expectNoFindings(office);
}

TEST_F(DiningSocketTest, ThePeersPingIsAnsweredInItsKeyStyle) {
    SocketTestServer server;
    auto adapter = diningAdapter(server.port());
    ASSERT_TRUE(await(adapter->safeConnect(kDiningQuery)).succeeded);
    // The client can finish its handshake before the server has noted the new socket, so wait
    // until there is one to send from.
    ASSERT_TRUE(spinUntil([&] { return server.last() != nullptr; }));
    // Lower case on purpose: event names are compared upper-cased, while the answer uses the
    // configured PONG.
    server.last()->sendTextMessage(QStringLiteral(R"({"event_name":"ping"})"));
    ASSERT_TRUE(spinUntil([&] { return server.received.size() == 1; }));
    EXPECT_EQ(server.received[0], QStringLiteral(R"({"event_name":"PONG","payload":{}})"));
    server.last()->sendTextMessage(QStringLiteral(R"({"eventName":"PING","payload":{}})"));
    ASSERT_TRUE(spinUntil([&] { return server.received.size() == 2; }));
    EXPECT_EQ(server.received[1], QStringLiteral(R"({"eventName":"PONG","payload":{}})"));
}

// A finished task for the probe to return, as the lambda below is a plain function and not a
// coroutine.
QCoro::Task<void> maintainerProbeDone() { co_return; }

// The maintainers alone, with a send that records.
struct MaintainerProbe {
    std::vector<Json> sent;
    int reconnects = 0;
    SendObject send() {
        // Captures the probe by pointer, so the probe must outlive any maintainer holding this
        // function.
        return [this](const Json& o) {
            sent.push_back(o);
            return true;
        };
    }
    ReconnectRequest request() {
        return [this](QString reason) -> QCoro::Task<void> {
            EXPECT_EQ(reason, QStringLiteral("heartbeat_watchdog_timeout"));
            // Counted at the call itself, whether or not the returned task is awaited.
            ++reconnects;
            return maintainerProbeDone();
        };
    }
};

// Takes the three maintainers in turn, with no service or socket. The connected flag is passed by
// hand, which allows combinations such as a message heard while not connected.
TEST(ConnectionMaintainers, EachActsOnlyInItsOwnConditions) {
    auto timers = std::make_shared<zt_testing::ManualTimers>();
    MaintainerProbe probe;

    PingPongConnectionMaintainer pingPong;
    await(pingPong.onMessage(false, Json{{"eventName", "PING"}}, probe.send()));
    EXPECT_TRUE(probe.sent.empty()) << "not connected: not answered";
    await(pingPong.onMessage(true, Json{{"eventName", "TABLE_LOCK"}}, probe.send()));
    await(pingPong.onMessage(true, Json{{"payload", Json::object()}}, probe.send()));
    EXPECT_TRUE(probe.sent.empty()) << "no event name matches nothing";
    // The null makes the name come from eventName, yet the answer uses event_name because that key
    // is present.
    await(pingPong.onMessage(true, Json{{"event_name", nullptr}, {"eventName", "Ping"}}, probe.send()));
    ASSERT_EQ(probe.sent.size(), 1u);
    EXPECT_EQ(probe.sent[0].dump(), R"({"event_name":"PONG","payload":{}})") << "the key the PING carried, whatever its value";

    HeartbeatWatchdogConnectionMaintainer watchdog(std::chrono::seconds(10), QStringLiteral("PONG"), timers, timers->clock());
    await(watchdog.onConnected(true, probe.request(), probe.send()));
    timers->advance(std::chrono::seconds(8));
    await(watchdog.onMessage(false, Json{{"eventName", "pong"}}, probe.send()));  // heard even while not connected
    // The PONG came at 8 s, so at 18 s exactly 10 s have passed, which is not yet more than the
    // time-out.
    timers->advance(std::chrono::seconds(10));
    EXPECT_EQ(probe.reconnects, 0);
    // Now at 23 s, 15 s after the last PONG, so a check has found the time-out exceeded.
    timers->advance(std::chrono::seconds(5));
    EXPECT_EQ(probe.reconnects, 1);
    timers->advance(std::chrono::seconds(30));
    EXPECT_EQ(probe.reconnects, 1) << "one time-out, one request";
    await(watchdog.onDisconnected());
    EXPECT_EQ(timers->armedCount(), 0u);

    probe.sent.clear();
    ActiveHeartbeatConnectionMaintainer heartbeat(std::chrono::seconds(9), QStringLiteral("PING"), Json::object(), timers);
    await(heartbeat.onConnected(false, probe.request(), probe.send()));
    // Long enough for two beats of 9 s, had the timer been started.
    timers->advance(std::chrono::seconds(20));
    EXPECT_TRUE(probe.sent.empty()) << "started only on a connected flag";
    await(heartbeat.onConnected(true, probe.request(), probe.send()));
    // Beats fall 9 s and 18 s after this start, which gives the two frames.
    timers->advance(std::chrono::seconds(18));
    EXPECT_EQ(probe.sent.size(), 2u);
    await(heartbeat.onDisconnected());
    timers->advance(std::chrono::seconds(60));
    EXPECT_EQ(probe.sent.size(), 2u) << "nothing after a disconnect";
}

// A maintainer whose close takes a moment, so that two requests overlap.
class SlowCloseMaintainer : public WebSocketConnectionMaintainer {
public:
    QCoro::Task<void> onConnected(bool, ReconnectRequest request, SendObject) override {
        // Kept so that the test can ask for a reconnect later, at a moment of its choosing.
        request_ = std::move(request);
        co_return;
    }
    QCoro::Task<void> onDisconnected() override {
        ++closes;
        // A real delay, not manual time, so it ends by itself while the test waits.
        co_await QCoro::sleepFor(std::chrono::milliseconds(30));
    }
    // Call it only after onConnected() has stored the function; an empty one would throw.
    QCoro::Task<void> ask() { return request_(QStringLiteral("test")); }
    int closes = 0;

private:
    ReconnectRequest request_;
};

TEST_F(DiningSocketTest, AMaintainerRequestDuringAnotherIsIgnored) {
    SocketTestServer server;
    auto maintainer = std::make_shared<SlowCloseMaintainer>();
    DefaultWebSocketConfigs configs = testing::socketTestConfigs(server.port());
    configs.connectionMaintainer = maintainer;
    ZtWebSocketServiceImpl service(std::move(configs), timers);
    await(service.connect(kDiningQuery));
    ASSERT_EQ(service.currentStatus(), WebSocketStatus::connected);

    // A QCoro task starts running when it is called, so the first request is already inside the 30
    // ms close when the second is made. The second finds the flag set and returns at once.
    auto first = maintainer->ask();
    auto second = maintainer->ask();
    await(std::move(first));
    await(std::move(second));
    EXPECT_EQ(maintainer->closes, 1);
    EXPECT_EQ(service.reconnectAttempts(), 1);
    // Just the reconnect is armed; the handshake's timer was stopped when it succeeded.
    EXPECT_EQ(timers->armedCount(), 1u);
    // Manual time has not moved since, so the 1 s reconnect has not fired.
    EXPECT_EQ(service.currentStatus(), WebSocketStatus::disconnected);
}

}  // namespace
}  // namespace zt_websocket
