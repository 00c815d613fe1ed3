/*
 * Runs the socket queue, the realtime repository and the aggregator status call against the office
 * simulator, with log lines collected on the side. Queue tests work on stored rows alone, except
 * the one that drains the queue through a dining adapter to a second terminal. Realtime tests
 * register the websocket module first and inject the repository afterwards, then let another
 * terminal of the same store send frames that come back as updates on the repository's stream.
 * Whatever arrives by signal or by watch is awaited with `spinUntil`, so receivers are connected
 * before anything is sent.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "simulator_database_fixture.h"
#include "zt_core/network/error_response.h"
#include "zt_core/socket_engine/dedo_dodi_socket_adapter.h"
#include "zt_core/socket_engine/realtime_update_listener.h"
#include "zt_core/utils/dev_log.h"
#include "zt_data_source/repository/socket_repositories.h"
#include "zt_database/database/watch_query.h"
#include "zt_network/config/network_module.h"
#include "zt_testing/log_capture.h"
#include "zt_testing/manual_timers.h"
#include "zt_websocket/adapters/lifecycle_web_socket_adapter.h"
#include "zt_websocket/config/web_socket_module.h"
#include "zt_websocket/lifecycle/app_lifecycle.h"
#include "zt_websocket/service/zt_web_socket_service_impl.h"

using namespace zt_data_source;
using zt_core::Json;
using zt_testing::await;
using zt_testing::spinUntil;

namespace {

// The simulator accepts this token on both channels, and the payload test searches every captured
// log line for the same text. It therefore has to stay a value that would not turn up in a log
// line by chance.
const QString kSocketTestToken = QStringLiteral("tok-repositories");

// Sends at once: the dining adapter's pause between sends is not the subject.
class SocketQueueNoDelay : public zt_core::DelayTimer {
public:
    // Finishes without suspending, whatever duration is asked for, so a send in these tests waits
    // on no clock.
    QCoro::Task<void> wait(std::chrono::milliseconds) override { co_return; }
};

// The queue, the two socket channels of the simulator and terminals on them.
class SocketRepositoriesTest : public sim_testing::SimulatorDatabaseTest {
protected:
    void SetUp() override {
        SimulatorDatabaseTest::SetUp();
        // The sink is set through a static call and captures `this`, so lines logged anywhere
        // while a test runs end up in this fixture's `devLines`.
        previousSink = zt_core::DevLog::setSink(
            [this](const QString&, const QString& line) { devLines << line; });
    }
    void TearDown() override {
        // The fixture's sink writes into `devLines`, so it is taken out before the fixture goes
        // away. A later log line would otherwise reach a destroyed object.
        zt_core::DevLog::setSink(std::move(previousSink));
        SimulatorDatabaseTest::TearDown();
    }

    // The main websocket as the program registers it, against the simulator.
    void provideWebSockets(QString token) {
        zt_websocket::WebSocketModuleSettings settings;
        settings.scheme = QStringLiteral("ws");
        // The port is part of the host text here, whereas `terminal` passes host and port
        // separately.
        settings.host = QStringLiteral("127.0.0.1:%1").arg(office->wsPort());
        settings.path = QStringLiteral("/ws");
        settings.environment = QStringLiteral("dev");
        // The token is captured by value because the callback can be called after this method has
        // returned and its parameter is gone.
        settings.accessToken = [token] { return token; };
        settings.timers = timers;
        await(zt_websocket::WebSocketModule(settings).provide());
    }

    // Another terminal of the store on one channel of the simulator.
    std::shared_ptr<zt_websocket::LifecycleWebSocketAdapter> terminal(const QString& path, const QString& device,
                                                                      const QString& token = kSocketTestToken) {
        // Builds the configs, service and adapter by hand instead of going through the module, so
        // several terminals can exist at once beside the injected one. The adapter comes back
        // already connected; the caller owns it and keeps it alive for as long as it should
        // listen.
        zt_websocket::DefaultWebSocketConfigs configs;
        configs.scheme = QStringLiteral("ws");
        configs.host = QStringLiteral("127.0.0.1");
        configs.port = office->wsPort();
        configs.path = path;
        configs.accessToken = [token] { return token; };
        auto service = std::make_shared<zt_websocket::ZtWebSocketServiceImpl>(configs, timers);
        auto adapter = std::make_shared<zt_websocket::LifecycleWebSocketAdapter>(service, nullptr, lifecycle);
        zt_core::SocketConnectionParams params;
        // Chain 3 and store 12 are the ids the realtime tests pass to `connect`, which puts the
        // terminals in the same store. Only the device id tells them apart.
        params.query = {{QStringLiteral("deviceID"), device},
                        {QStringLiteral("chainID"), QStringLiteral("3")},
                        {QStringLiteral("storeID"), QStringLiteral("12")}};
        // This has to be an EXPECT: the ASSERT macros return without a value, which does not
        // compile in a function that returns an adapter. A failed connect is thus recorded and the
        // test goes on.
        EXPECT_TRUE(await(adapter->safeConnect(params)).succeeded);
        return adapter;
    }

    // Messages at `lowest` or above, in the order they were captured. The bound is inclusive, so
    // `info` keeps info lines and drops the less severe ones.
    std::vector<QString> logLinesFrom(zt_logging::LogLevel lowest) {
        std::vector<QString> lines;
        for (const auto& e : capture.logs().events) {
            if (zt_logging::severity(e.level) >= zt_logging::severity(lowest)) lines.push_back(e.message);
        }
        return lines;
    }

    std::shared_ptr<zt_testing::ManualTimers> timers = std::make_shared<zt_testing::ManualTimers>();
    zt_websocket::AppLifecycle lifecycle;
    zt_testing::LogCapture capture;
    QStringList devLines;
    // What `setSink` returned in `SetUp`, held only so that `TearDown` can put it back.
    zt_core::DevLog::Sink previousSink;
};

// Reduces rows to their keys, so an expected order can be compared as one list.
QStringList socketQueueOrder(const std::vector<zt_database::DedoDodiSocketSyncQueueRecord>& rows) {
    QStringList keys;
    for (const auto& r : rows) keys << r.eventIdempotencyKey;
    return keys;
}

// The payload names table 5 in every frame, whatever table id a test hands to `upsertTask`. The
// phone number makes it a payload with personal data in it.
Json socketQueueFrame(const char* event, const char* key) {
    Json frame = Json::object();
    frame["eventName"] = event;
    frame["eventIdempotencyKey"] = key;
    frame["payload"] = Json{{"tableID", 5}, {"customerPhone", "9876543210"}};
    return frame;
}

}  // namespace

TEST_F(SocketRepositoriesTest, RequeuingAKeyResetsItsCountKeepsItsErrorAndEqualPrioritiesComeOldestFirst) {
    auto queue = inject<DedoDodiSocketSyncRepository>();
    // The first argument is the creation time in milliseconds and the fourth the priority. The
    // frame is stored as its JSON text.
    await(queue->upsertTask(5, "k1", "KOT_PRINT", 20, socketQueueFrame("KOT_PRINT", "k1"), QString("5")));
    // The error text comes before the key. Two failures bring the count to 2 and leave the later
    // text, "timeout", as the last error.
    await(queue->markAttemptFailed("WebSocket send failed", "k1"));
    await(queue->markAttemptFailed("timeout", "k1"));
    EXPECT_EQ(await(queue->getByIdempotencyKey("k1"))->retryCount, 2);

    // The same key rewrites the one row instead of adding a second. Event, priority, time, table
    // and frame are all taken from the new call, and the absent table id clears the old "5". Only
    // the last error survives from before.
    await(queue->upsertTask(9, "k1", "CHANGE_TABLE", 10, socketQueueFrame("CHANGE_TABLE", "k1"), std::nullopt));
    const auto rewritten = await(queue->getByIdempotencyKey("k1"));
    ASSERT_TRUE(rewritten);
    EXPECT_EQ(rewritten->retryCount, 0);
    EXPECT_EQ(rewritten->lastError, QString("timeout"));
    EXPECT_EQ(rewritten->eventName, "CHANGE_TABLE");
    EXPECT_EQ(rewritten->priority, 10);
    EXPECT_EQ(rewritten->createdAtMillis, 9);
    EXPECT_FALSE(rewritten->tableId.has_value());
    EXPECT_EQ(rewritten->requestJson, QString::fromStdString(socketQueueFrame("CHANGE_TABLE", "k1").dump()));
    // A key queued for the first time has no error.
    await(queue->upsertTask(7, "k2", "KOT_PRINT", 20, socketQueueFrame("KOT_PRINT", "k2"), QString("6")));
    EXPECT_FALSE(await(queue->getByIdempotencyKey("k2"))->lastError.has_value());

    await(queue->upsertTask(3, "k3", "KOT_PRINT", 20, socketQueueFrame("KOT_PRINT", "k3"), QString("6")));
    // The lower priority number goes first, so k1 with 10 leads. k2 and k3 share 20 and are
    // ordered by creation time: k3 at 3 comes before k2 at 7, although it was inserted last.
    EXPECT_EQ(socketQueueOrder(await(queue->getPendingTasks())), (QStringList{"k1", "k3", "k2"}));
    // A failure can be reported for a key that is no longer queued, and that must not throw.
    EXPECT_NO_THROW(await(queue->markAttemptFailed("x", "unknown")));
}

TEST_F(SocketRepositoriesTest, TheTablesWithUnsentEventsAreWatched) {
    auto queue = inject<DedoDodiSocketSyncRepository>();
    std::vector<QSet<QString>> seen;
    auto watch = queue->observePendingTableIds([&seen](const QSet<QString>& ids) { seen.push_back(ids); });
    // The watch reports the current state once without any write. Waiting for it also makes the
    // later `seen.back()` calls valid, since `back()` on an empty vector is undefined.
    ASSERT_TRUE(spinUntil([&] { return !seen.empty(); }));
    EXPECT_TRUE(seen.back().isEmpty());
    await(queue->upsertTask(1, "a", "KOT_PRINT", 20, socketQueueFrame("KOT_PRINT", "a"), QString("3")));
    await(queue->upsertTask(2, "b", "TABLE_DETAILS", 20, socketQueueFrame("TABLE_DETAILS", "b"), std::nullopt));
    await(queue->upsertTask(3, "c", "KOT_PRINT", 20, socketQueueFrame("KOT_PRINT", "c"), QString("")));
    // Three rows are queued but only "3" is reported: a missing table id and an empty one both
    // count as no table. The frames themselves carry table 5, so the ids come from the argument
    // and not from the payload.
    ASSERT_TRUE(spinUntil([&] { return seen.back() == QSet<QString>{"3"}; }));
    // An empty id list deletes nothing; it does not mean "all tables", nor does it match the rows
    // without a table.
    await(queue->deleteTasksByTableIds({}));
    EXPECT_EQ(socketQueueOrder(await(queue->getPendingTasks())).size(), 3);
    await(queue->deleteTasksByTableIds({"3"}));
    // The set is empty again while b and c are still queued, so an empty set does not mean an
    // empty queue.
    ASSERT_TRUE(spinUntil([&] { return seen.back().isEmpty(); }));
    await(queue->deleteByIdempotencyKey("b"));
    EXPECT_EQ(socketQueueOrder(await(queue->getPendingTasks())), QStringList{"c"});
}

// What the queue holds goes out as it is, reaches the other terminal of the
// store through the simulator's dining channel and leaves the queue.
TEST_F(SocketRepositoriesTest, AQueuedFrameReachesTheOtherTerminalOfTheStore) {
    auto queue = inject<DedoDodiSocketSyncRepository>();
    // An event the channel delivers as it was sent (tickets arrive nested).
    const Json frame = socketQueueFrame("RESERVE_TABLE", "k-77");
    await(queue->upsertTask(1, "k-77", "RESERVE_TABLE", 10, frame, QString("5")));

    // Both terminals are connected before the queue is drained, so the receiver is there when the
    // frame goes out.
    auto here = terminal(QStringLiteral("/fine-dining"), QStringLiteral("1201"));
    auto there = terminal(QStringLiteral("/fine-dining"), QStringLiteral("1202"));
    ASSERT_TRUE(here->isConnected());
    ASSERT_TRUE(there->isConnected());
    QStringList heard;
    // Listening starts before the send, because a signal emitted earlier would be missed.
    QObject::connect(there.get(), &zt_core::SocketLifecycleAdapter::messageReceived,
                     [&heard](const QString& text) { heard << text; });
    zt_core::DedoDodiSocketAdapter dining(here, std::make_shared<SocketQueueNoDelay>());
    for (const auto& task : await(queue->getPendingTasks())) {
        // The stored text is sent as it is, without being parsed and built again. The row is
        // deleted only after a successful send, so a failed send ends the test with the event
        // still queued.
        const zt_core::SocketResult sent = await(dining.safeSend(task.requestJson));
        ASSERT_TRUE(sent.succeeded) << sent.errorMessage().toStdString();
        await(queue->deleteByIdempotencyKey(task.eventIdempotencyKey));
    }
    ASSERT_TRUE(spinUntil([&] { return !heard.isEmpty(); }));
    // Parsing and dumping both sides compares content, so spacing in the received text plays no
    // part.
    EXPECT_EQ(Json::parse(heard.front().toStdString()).dump(), frame.dump());
    EXPECT_TRUE(await(queue->getPendingTasks()).empty());
}

// The realtime channel hands the order notices of the store to the
// repository's stream; the log names each frame by event, size and ids.
TEST_F(SocketRepositoriesTest, TheRealtimeRepositoryHearsTheOtherTerminalAndNeverLogsThePayload) {
    // Registration comes before the injection, since the repository gets its socket from what the
    // module provides.
    provideWebSockets(kSocketTestToken);
    auto realtime = inject<RealtimeRepository>();
    std::vector<zt_core::Resource<zt_core::RealtimeUpdateDto>> updates;
    // The stream is connected before the channel opens, so no early update is lost.
    QObject::connect(&realtime->updates(), &zt_core::RealtimeUpdateListener::updates,
                     [&updates](const zt_core::Resource<zt_core::RealtimeUpdateDto>& u) { updates.push_back(u); });
    // The arguments are chain, device and store in that order. The dev log names the channel
    // "3_12", chain and store, without the device.
    realtime->connect("3", "1101", "12");
    ASSERT_TRUE(spinUntil([&] { return realtime->updates().isConnected(); }));
    EXPECT_TRUE(devLines.contains("[RealtimeRepository] Connecting to 3_12"));

    auto other = terminal(QStringLiteral("/ws"), QStringLiteral("1102"));
    // The notice mixes fields that may be logged, the event and the invoice id, with names,
    // dishes, a phone number and an address. Those texts are what the log lines are searched for
    // below.
    const Json notice = Json::parse(R"({"event": "SYNC", "body": {"type": "ORDER"}, "data": {"payload": {
        "summary": {"proformaInvoiceId": "PI-7", "channel": "zomato", "total": 420.5},
        "items": [{"name": "Paneer Tikka", "quantity": 2}],
        "customer": {"name": "Asha Rao", "phone": "9876543210", "address": "12 Lake Road"}}}})");
    ASSERT_TRUE(await(other->safeSend(QString::fromStdString(notice.dump()))).succeeded);
    ASSERT_TRUE(spinUntil([&] { return !updates.empty(); }));
    // A `Resource` is a variant, so the alternative is checked before `std::get`, which would
    // throw on the wrong one.
    ASSERT_TRUE(std::holds_alternative<zt_core::Result<zt_core::RealtimeUpdateDto>>(updates.front()));
    const auto& read = std::get<zt_core::Result<zt_core::RealtimeUpdateDto>>(updates.front()).data;
    EXPECT_EQ(read.event, "SYNC");
    EXPECT_EQ(read.data->payload->summary->proformaInvoiceId, "PI-7");

    // A frame the reader refuses is an error on the stream, logged by its size.
    ASSERT_TRUE(await(other->safeSend(QStringLiteral(R"({"event": "SYNC", "data": {"payload": "Asha Rao"}})"))).succeeded);
    // The refused frame is the second update, so the stream goes on after an error and the first
    // update stays at the front.
    ASSERT_TRUE(spinUntil([&] { return updates.size() == 2; }));
    EXPECT_TRUE(std::holds_alternative<zt_core::Error<zt_core::RealtimeUpdateDto>>(updates.back()));

    // The compact dump is the exact text that was sent, so its byte count is the size the log line
    // has to show.
    const QString size = QString::number(notice.dump().size());
    const std::vector<QString> infoAndUp = logLinesFrom(zt_logging::LogLevel::info);
    EXPECT_NE(std::find(infoAndUp.begin(), infoAndUp.end(),
                        "[RealtimeRepository] Message: event=SYNC, size=" + size + " bytes, proformaInvoiceId=PI-7"),
              infoAndUp.end());
    // At info and above no part of the body may appear. Below that level a body may be shown, so
    // the trace loop checks only the phone number and the token.
    for (const QString& line : infoAndUp) {
        for (const char* part : {"Asha Rao", "Lake Road", "Paneer", "zomato"}) {
            EXPECT_FALSE(line.contains(part)) << line.toStdString();
        }
    }
    // Secrets and phone numbers are masked wherever a body is shown.
    for (const QString& line : logLinesFrom(zt_logging::LogLevel::trace)) {
        EXPECT_FALSE(line.contains("9876543210")) << line.toStdString();
        EXPECT_FALSE(line.contains(kSocketTestToken)) << line.toStdString();
    }
    for (const QString& line : devLines) {
        for (const char* part : {"Asha Rao", "9876543210", "Lake Road"}) {
            EXPECT_FALSE(line.contains(part)) << line.toStdString();
        }
    }

    // The dev log line is there as soon as the call returns, while the loss of the connection is
    // waited for.
    realtime->disconnect();
    EXPECT_TRUE(devLines.contains("[RealtimeRepository] Disconnecting"));
    ASSERT_TRUE(spinUntil([&] { return !realtime->updates().isConnected(); }));
}

// The access token goes on the realtime handshake, and the simulator turns
// away a terminal whose token it does not know.
TEST_F(SocketRepositoriesTest, TheRealtimeChannelRefusesATerminalWithoutALiveToken) {
    // The module is given a token the simulator does not know. Everything else is as in the test
    // above, so the token alone makes the difference.
    provideWebSockets(QStringLiteral("tok-unknown"));
    auto realtime = inject<RealtimeRepository>();
    std::vector<zt_core::WebSocketStatus> statuses;
    QObject::connect(realtime->updates().status(), &zt_core::SocketLifecycleAdapter::statusChanged,
                     [&statuses](zt_core::WebSocketStatus s) { statuses.push_back(s); });
    int updates = 0;
    QObject::connect(&realtime->updates(), &zt_core::RealtimeUpdateListener::updates,
                     [&updates](const zt_core::Resource<zt_core::RealtimeUpdateDto>&) { ++updates; });
    realtime->connect("3", "1101", "12");
    // Waits for a state that is neither `connecting` nor `connected`. The emptiness test comes
    // first because `back()` needs an element.
    ASSERT_TRUE(spinUntil([&] {
        return !statuses.empty() && statuses.back() != zt_core::WebSocketStatus::connecting &&
               statuses.back() != zt_core::WebSocketStatus::connected;
    })) << statuses.size() << " statuses, the last " << (statuses.empty() ? -1 : static_cast<int>(statuses.back()));
    // This terminal uses the default token and does get in. Its frame would reach the refused one
    // if that were still listening to the store.
    auto other = terminal(QStringLiteral("/ws"), QStringLiteral("1102"));
    ASSERT_TRUE(await(other->safeSend(QStringLiteral(R"({"event": "SYNC"})"))).succeeded);
    // The condition never holds, so this spins for its whole limit and gives a stray update time
    // to arrive. Without the pause, a count of 0 would prove nothing.
    spinUntil([] { return false; }, 300);
    EXPECT_EQ(updates, 0);
    EXPECT_FALSE(realtime->updates().isConnected());
}

TEST_F(SocketRepositoriesTest, AnAggregatorStatusGoesWithTheDeploymentsValueInsteadOfTheToken) {
    zt_network::NetworkModuleSettings s;
    s.baseUrl = office->baseUrl().toString();
    s.preferences = preferences;
    s.aggregatorAuthorization = QStringLiteral("aggregator-key");
    // The settings are registered before the repository is injected, so its calls use this base
    // address and this authorization value.
    await(zt_network::NetworkModule(s).provide());
    // The simulator is told the same value that the client is configured with, so the call is
    // accepted.
    office->state().aggregatorAuthorization = "aggregator-key";
    auto repository = inject<ThirdPartyOrderRepository>();

    zt_core::OnlineOrderStatusRequest request;
    request.storeID = "12";
    request.proformaInvoiceID = "OPI-1";
    request.productCount = 2;
    request.orderStatus = "ACCEPTED";
    request.amount = 420;
    const auto answer = await(repository->updateOnlineOrderStatus(kChain, request));
    ASSERT_TRUE(answer.response);
    EXPECT_EQ(answer.response->message, "Status updated");
    // The chain id is part of the path, and exactly one request is expected there.
    const auto sent = office->requests("POST", "v1/urbanpiper/3/onlineOrderStatusUpdate");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().header("Authorization"), "aggregator-key");

    // The same request with an empty invoice id ends in an `ErrorResponse`, not in an answer
    // without a response.
    request.proformaInvoiceID.clear();
    EXPECT_THROW(await(repository->updateOnlineOrderStatus(kChain, request)), zt_core::ErrorResponse);
}
