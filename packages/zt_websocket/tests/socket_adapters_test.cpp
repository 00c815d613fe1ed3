/*
 * Runs the socket adapters against websocket servers on this machine, so handshakes, frames and
 * closes are real while the reconnect timers stand still. A ZtWebSocketServiceImpl holds the
 * connection and its back-off; the adapters wrap it and add results instead of exceptions, or a
 * close and reopen that follow the app's lifecycle. The fixture's tests notify that lifecycle by
 * hand and read the outcome from the service's status or from what the server got. Two further
 * tests make no connection and check how configuration becomes socket settings and registered
 * services. The last one joins adapter, realtime listener and simulated back office.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QNetworkRequest>

#include "socket_test_server.h"
#include "tools/backoffice_sim/core/back_office.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "zt_core/config/app_config.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/socket_engine/realtime_update_listener.h"
#include "zt_websocket/adapters/default_socket_adapter_factory.h"
#include "zt_websocket/adapters/urban_piper_socket_adapter.h"
#include "zt_websocket/config/web_socket_module.h"

namespace zt_websocket {
namespace {

using testing::SocketTestServer;
using zt_core::Json;
using zt_core::WebSocketStatus;
using zt_testing::await;
using zt_testing::spinUntil;

// The app half of an AppConfig. The tests that parse it vary only the environment half, so one
// fixed value serves both.
zt_core::Json socketTestAppJson() {
    return zt_core::Json::parse(R"({"app_name": "rodi", "primary_color": "#F68E1E",
        "splash_screen_landscape": {"path": "a.png", "ext": "png"},
        "splash_screen_mobile": {"path": "b.png", "ext": "png"}})");
}

// Compared with rememberedQuery() to tell which connect's parameters a service has kept.
const QueryParameters kTerminalQuery{{QStringLiteral("deviceID"), QStringLiteral("1101")},
                                     {QStringLiteral("chainID"), QStringLiteral("3")},
                                     {QStringLiteral("storeID"), QStringLiteral("11")}};

class SocketAdapterTest : public ::testing::Test {
protected:
    std::shared_ptr<ZtWebSocketServiceImpl> service(quint16 port, const QString& path = QStringLiteral("/ws")) {
        return std::make_shared<ZtWebSocketServiceImpl>(testing::socketTestConfigs(port, path), timers);
    }

    // No test of this fixture advances these timers, so a back-off reconnect stays pending. A
    // connection that comes back after a resume is therefore the lifecycle adapter's doing.
    std::shared_ptr<zt_testing::ManualTimers> timers = std::make_shared<zt_testing::ManualTimers>();
    // A fixture member outlives the adapters, which are locals of the test bodies and are notified
    // through it.
    AppLifecycle lifecycle;
};

// A success from safeConnect says that an attempt came to an end, not that the socket is open. The
// first half connects; the second gets the same success from a port that refuses.
TEST_F(SocketAdapterTest, SafeConnectAnswersSuccessOnceAnAttemptEnded) {
    SocketTestServer server;
    auto main = service(server.port());
    SafeWebSocketAdapterImpl adapter(main);
    ASSERT_TRUE(await(adapter.safeConnect(kTerminalQuery)).succeeded);
    EXPECT_TRUE(adapter.isConnected());
    // Already connected: success at once, the other query is not applied.
    ASSERT_TRUE(await(adapter.safeConnect(QueryParameters{{QStringLiteral("deviceID"), QStringLiteral("9")}})).succeeded);
    EXPECT_EQ(main->rememberedQuery(), kTerminalQuery);
    // The predicate is false throughout, so this just runs the event loop for 100 ms. A second
    // connection, had one been started, would have time to reach the server before the count.
    spinUntil([] { return false; }, 100);
    EXPECT_EQ(server.clients.size(), 1u);

    auto unreachable = service(testing::socketTestClosedPort());
    SafeWebSocketAdapterImpl failing(unreachable);
    // Attached before the connect, or the "connecting" status would be missed.
    testing::StatusLog statuses(*unreachable);
    const zt_core::SocketResult result = await(failing.safeConnect(kTerminalQuery));
    EXPECT_TRUE(result.succeeded) << "the attempt was made; the status tells the rest";
    EXPECT_FALSE(failing.isConnected());
    EXPECT_EQ(statuses.seen, (std::vector<WebSocketStatus>{WebSocketStatus::connecting, WebSocketStatus::error}));
    EXPECT_TRUE(unreachable->hasPendingReconnect());
}

TEST_F(SocketAdapterTest, SafeSendWhileDisconnectedFailsAndSendsNothing) {
    SocketTestServer server;
    auto main = service(server.port());
    SafeWebSocketAdapterImpl adapter(main);
    // This call passes a Json object, so its shape is fine and the missing connection alone
    // explains the refusal.
    const zt_core::SocketResult refused = await(adapter.safeSend(Json{{"event", "SYNC"}}));
    EXPECT_FALSE(refused.succeeded);
    EXPECT_EQ(refused.errorMessage(), kNotConnectedMessage);

    ASSERT_TRUE(await(adapter.safeConnect(kTerminalQuery)).succeeded);
    // Now the connection is open and the text is valid JSON, but an array: the refusal comes from
    // the rule that a frame must be an object.
    const zt_core::SocketResult notObject = await(adapter.safeSend(QStringLiteral("[1]")));
    EXPECT_FALSE(notObject.succeeded);
    EXPECT_TRUE(await(adapter.safeSend(QStringLiteral(R"({"event":"SYNC"})"))).succeeded);
    ASSERT_TRUE(spinUntil([&] { return server.received.size() == 1; }));
    // Frames arrive in the order they were sent, so an earlier refused frame that had been queued
    // or sent anyway would show up here before this one.
    EXPECT_EQ(server.received, QStringList{QStringLiteral(R"({"event":"SYNC"})")});
}

TEST_F(SocketAdapterTest, PauseClosesAndResumeReconnectsWhenThePredicateAllows) {
    SocketTestServer server;
    // One round per state of the preference: what is stored, and whether a resume may reconnect.
    struct Case {
        const char* why;
        std::optional<bool> enabled;  // the preference; none = absent
        bool reconnects;
    };
    for (const Case& c : {Case{"absent counts as true", std::nullopt, true}, Case{"stored true", true, true},
                          Case{"stored false", false, false}}) {
        // A new folder for each round keeps the "absent" case free of a value stored by another
        // round.
        zt_testing::TempFolder folder;
        zt_core::SharedPrefImpl::initSync(folder.file(QStringLiteral("prefs.json")));
        zt_core::SharedPrefImpl prefs;
        if (c.enabled) prefs.putBool(QStringLiteral("enableDedoDodiSocket"), *c.enabled);
        // The predicate holds prefs by reference, so prefs has to be declared before the adapter
        // and outlive it.
        LifecycleWebSocketAdapter adapter(service(server.port(), QStringLiteral("/fine-dining")),
                                          [&prefs] { return isDedoDodiSocketEnabled(prefs); }, lifecycle);
        ASSERT_TRUE(await(adapter.safeConnect(kTerminalQuery)).succeeded);
        ASSERT_TRUE(adapter.isConnected());

        // The notification takes effect before it returns: the next line finds the socket closed
        // without running the event loop.
        lifecycle.notify(AppLifecycleState::paused);
        EXPECT_FALSE(adapter.isConnected()) << c.why;
        // A close on pause must not count as a lost connection. With a reconnect pending, the
        // back-off could reopen the socket while the app is paused, or when the preference forbids
        // it.
        EXPECT_FALSE(static_cast<ZtWebSocketServiceImpl&>(*adapter.service()).hasPendingReconnect()) << c.why;
        lifecycle.notify(AppLifecycleState::inactive);
        lifecycle.notify(AppLifecycleState::resumed);
        if (c.reconnects) {
            EXPECT_TRUE(testing::socketTestStatusIs(*adapter.service(), WebSocketStatus::connected)) << c.why;
        } else {
            // Proving that nothing happens needs some time for it to happen in; without the wait
            // the status would still be disconnected from the pause.
            spinUntil([] { return false; }, 100);
            EXPECT_EQ(adapter.service()->currentStatus(), WebSocketStatus::disconnected) << c.why;
        }
        // The preference store is opened and closed through static calls, so it is shared by the
        // rounds. It is closed here before the next round opens its own file.
        zt_core::SharedPrefImpl::close();
    }
}

// What a resume needs is an earlier connect, not a connection that was open at the pause. An
// explicit disconnect keeps the query, so the resume can use it again.
TEST_F(SocketAdapterTest, ResumeAfterAnExplicitDisconnectReconnectsButNotBeforeAnyConnect) {
    SocketTestServer server;
    // An empty predicate puts no condition on the resume: the second adapter below has one too and
    // reconnects.
    LifecycleWebSocketAdapter untouched(service(server.port()), {}, lifecycle);
    lifecycle.notify(AppLifecycleState::paused);
    lifecycle.notify(AppLifecycleState::resumed);
    spinUntil([] { return false; }, 100);
    EXPECT_EQ(untouched.service()->currentStatus(), WebSocketStatus::disconnected);
    EXPECT_TRUE(server.clients.empty());

    LifecycleWebSocketAdapter adapter(service(server.port()), {}, lifecycle);
    ASSERT_TRUE(await(adapter.safeConnect(kTerminalQuery)).succeeded);
    await(adapter.disconnect());
    EXPECT_EQ(adapter.rememberedQuery(), kTerminalQuery);
    // The untouched adapter is still alive and hears this resume as well, so the check below asks
    // the second adapter's own service.
    lifecycle.notify(AppLifecycleState::resumed);
    EXPECT_TRUE(testing::socketTestStatusIs(*adapter.service(), WebSocketStatus::connected));
}

TEST(DiningSocketSettingsTest, PortFromTextOrNumber) {
    const Json app = socketTestAppJson();
    struct Case {
        // A null stands for a key that is left out of the environment, see below.
        Json port;
        std::optional<int> expected;
    };
    // Text and number give the same port. "80.5" is not a whole number and 70000 is above 65535,
    // the highest port there is, so both leave the port unset instead of being cut down to
    // something that fits.
    for (const Case& c : {Case{"8080", 8080}, Case{8080, 8080}, Case{"abc", std::nullopt}, Case{nullptr, std::nullopt},
                          Case{"80.5", std::nullopt}, Case{70000, std::nullopt}}) {
        Json env{{"ZEZA_ROVU_SOCKET_SCHEME", "ws"}, {"ZEZA_ROVU_SOCKET_HOST", "127.0.0.1"}, {"ZEZA_ROVU_SOCKET_PATH", "/fine-dining"}};
        if (!c.port.is_null()) env["ZEZA_ROVU_SOCKET_PORT"] = c.port;
        const auto config = zt_core::AppConfig::fromJson(env, app, QStringLiteral("dev"));
        DefaultSocketAdapterFactory::Dependencies deps;
        // The configuration is captured by value because the factory holds the function and may
        // call it after this scope's own copy was used up.
        deps.diningSettings = [config] { return DiningSocketSettings::fromConfig(config); };
        deps.environment = config.environment;
        DefaultSocketAdapterFactory factory(std::move(deps));
        auto adapter = factory.createDedoDodiAdapter();
        // The settings are read back from the finished service, so the whole way from environment
        // to factory to service is covered. The cast is needed because configs() belongs to the
        // implementation.
        const auto& configs = static_cast<ZtWebSocketServiceImpl&>(*adapter->service()).configs();
        EXPECT_EQ(configs.port, c.expected) << c.port.dump();
        EXPECT_EQ(configs.scheme, QStringLiteral("ws"));
        EXPECT_NE(configs.connectionMaintainer, nullptr);
    }
}

TEST(WebSocketModuleTest, RegistersTheServicesAndTheirAdapters) {
    // The container is reached through static calls and shared by the process. Clearing it first
    // keeps registrations of other tests out, and the reset at the end does the same for later
    // ones.
    await(zt_core::CoreDependencyInjection::reset());
    using zt_core::CoreDependencyInjection;
    const auto config = zt_core::AppConfig::fromJson(
        Json{{"SOCKET_SCHEME", "ws"}, {"SOCKET_HOST", "socket.sellory.example"}, {"SOCKET_PATH", "/ws"},
             {"ZEZA_ROVU_SOCKET_SCHEME", "ws"}, {"ZEZA_ROVU_SOCKET_HOST", "dining.sellory.example"},
             {"ZEZA_ROVU_SOCKET_PORT", "8443"}, {"ZEZA_ROVU_SOCKET_PATH", "/fine-dining"}},
        socketTestAppJson(), QStringLiteral("prod"));
    CoreDependencyInjection::registerSingleton<zt_core::AppConfig>(std::make_shared<zt_core::AppConfig>(config));
    WebSocketModuleSettings settings;
    settings.takeFrom(config);
    await(WebSocketModule(settings).provide());

    const auto main = std::dynamic_pointer_cast<ZtWebSocketServiceImpl>(CoreDependencyInjection::inject<WebSocketService>());
    ASSERT_NE(main, nullptr);
    // With "prod" as environment the configured "ws" turns into "wss", and as no port was
    // configured none appears in the address.
    EXPECT_EQ(composeWebSocketUri(main->configs(), {}).toString(), QStringLiteral("wss://socket.sellory.example/ws"))
        << "outside development the scheme is secure";
    EXPECT_EQ(main->configs().connectionMaintainer, nullptr);
    const auto core = std::dynamic_pointer_cast<LifecycleWebSocketAdapter>(CoreDependencyInjection::inject<CoreWebSocketAdapter>());
    ASSERT_NE(core, nullptr);
    // Same pointer, not just equal settings: the core adapter and the online-order adapter below
    // share one service and so one connection.
    EXPECT_EQ(core->service(), main);
    const auto online = CoreDependencyInjection::inject<UrbanPiperSocketAdapter>();
    EXPECT_EQ(online, CoreDependencyInjection::inject<UrbanPiperSocketAdapter>()) << "one instance";
    EXPECT_EQ(online->lifecycle()->service(), main);
    const auto dining = CoreDependencyInjection::inject<zt_core::DedoDodiSocketAdapter>();
    EXPECT_EQ(dining, CoreDependencyInjection::inject<zt_core::DedoDodiSocketAdapter>());
    // Registering and injecting the adapter must not open a connection by itself.
    EXPECT_FALSE(dining->isConnected());
    await(zt_core::CoreDependencyInjection::reset());
}

// The realtime listener of zt_core takes the online-order adapter as it is:
// a frame another terminal of the store sends on "/ws" arrives read.
TEST_F(SocketAdapterTest, RealtimeListenerHearsTheOnlineOrderChannel) {
    backoffice_sim::BackOffice office;
    ASSERT_TRUE(office.start());
    // The realtime channel takes a terminal with a live access token only.
    const QString token = QStringLiteral("tok-online-orders");
    // Valid for an hour from now. It has to be known to the office before the listener starts,
    // since the handshake carries it.
    office.state().tokens[token] = QDateTime::currentDateTimeUtc().addSecs(3600);
    DefaultWebSocketConfigs configs = testing::socketTestConfigs(office.wsPort(), QStringLiteral("/ws"));
    configs.accessToken = [token] { return token; };
    auto main = std::make_shared<ZtWebSocketServiceImpl>(configs, timers);
    auto online = std::make_shared<UrbanPiperSocketAdapter>(std::make_shared<LifecycleWebSocketAdapter>(main, nullptr, lifecycle));
    zt_core::RealtimeUpdateListener listener(online);
    std::vector<zt_core::Resource<zt_core::RealtimeUpdateDto>> updates;
    QObject::connect(&listener, &zt_core::RealtimeUpdateListener::updates,
                     [&](const zt_core::Resource<zt_core::RealtimeUpdateDto>& u) { updates.push_back(u); });
    ASSERT_TRUE(await(listener.start(zt_core::SocketConnectionParams{{}, {}, {}, {}, kTerminalQuery})).succeeded);
    ASSERT_TRUE(listener.isConnected());

    QWebSocket other;
    QUrl url = office.wsUrl(QStringLiteral("/ws"));
    // Same chain and store as kTerminalQuery but device 1102 instead of 1101, so the frame comes
    // from another terminal.
    url.setQuery(QStringLiteral("deviceID=1102&chainID=3&storeID=11"));
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + token.toLatin1());
    other.open(request);
    ASSERT_TRUE(spinUntil([&] { return other.state() == QAbstractSocket::ConnectedState; }));
    other.sendTextMessage(QStringLiteral(R"({"event":"SYNC","body":{},"data":{}})"));
    ASSERT_TRUE(spinUntil([&] { return !updates.empty(); }));
    // A Resource can hold other alternatives, and std::get would throw on them; this check turns
    // that into a readable failure.
    ASSERT_TRUE(std::holds_alternative<zt_core::Result<zt_core::RealtimeUpdateDto>>(updates.front()));
    EXPECT_EQ(std::get<zt_core::Result<zt_core::RealtimeUpdateDto>>(updates.front()).data.event, QStringLiteral("SYNC"));
    backoffice_sim::testing::expectNoFindings(office);
}

}  // namespace
}  // namespace zt_websocket
