// The outgoing fine-dining events: queued with their key, priority and
// table in the real queue table, sent through the fine-dining adapter to the
// simulator's "/fine-dining" channel (a second terminal of the store reads
// what arrives), and flushed in order when the socket is back.

#include <QRegularExpression>
#include <functional>
#include <map>

#include "rodi/domain/socket_engine_executor/services/dedo_dodi_socket_sync_service_impl.h"
#include "socket_engine_fixture.h"
#include "use_cases_fixture.h"
#include "zt_data_source/repository/dedo_dodi_order_repository.h"
#include "zt_data_source/repository/socket_repositories.h"
#include "zt_database/daos/dedo_dodi_socket_sync_queue_dao.h"

using namespace rodi;
using rodi_testing::FineDiningTestListener;
using zt_core::Json;

namespace {

// A socket whose sends are scripted: the n-th send (from 1) fails, or the
// socket drops after the n-th.
class ScriptedSocket : public zt_core::SocketLifecycleAdapter {
public:
    bool connected = true;
    int failAt = 0;
    int dropAfter = 0;
    QStringList sent;

    QCoro::Task<zt_core::SocketResult> safeConnect(zt_core::SocketConnectionParams) override {
        connected = true;
        co_return zt_core::SocketResult::success();
    }
    QCoro::Task<zt_core::SocketResult> safeSend(QString message) override {
        const int n = static_cast<int>(sent.size()) + 1;
        sent << message;
        if (dropAfter && n >= dropAfter) connected = false;
        if (n == failAt) co_return zt_core::SocketResult::fromError(QStringLiteral("WebSocket send failed: broken pipe"));
        co_return zt_core::SocketResult::success();
    }
    QCoro::Task<void> disconnect() override {
        connected = false;
        co_return;
    }
    bool isConnected() const override { return connected; }
};

}  // namespace

class SocketSyncServiceTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        captainApp(true);
        queue = use<zt_data_source::DedoDodiSocketSyncRepository>();
    }
    void TearDown() override {
        for (auto& l : listeners) zt_testing::await(l->stop());
        listeners.clear();
        UseCaseTest::TearDown();
    }
    static void captainApp(bool on) {
        use<zt_core::AppPreference>()->putInt(QStringLiteral("enableCaptainApp"), on ? 1 : 0);
    }
    std::shared_ptr<DedoDodiSocketSyncServiceImpl> serviceOver(std::shared_ptr<zt_core::SocketLifecycleAdapter> adapter,
                                                               QString device = QStringLiteral("1201")) {
        DedoDodiSocketSyncServiceImpl::Parts parts;
        parts.adapter = std::move(adapter);
        parts.queue = queue;
        parts.orders = use<zt_data_source::DedoDodiOrderRepository>();
        parts.deviceId = [device] { return device; };
        return std::make_shared<DedoDodiSocketSyncServiceImpl>(std::move(parts));
    }
    // A terminal of store 12 on the simulator's channel.
    std::shared_ptr<FineDiningTestListener> terminal(const QString& device) {
        auto listener = std::make_shared<FineDiningTestListener>(rodi_testing::instantDiningAdapter(*office));
        const auto started = zt_testing::await(listener->start(rodi_testing::diningTerminal(device)));
        EXPECT_TRUE(started.succeeded) << started.errorMessage().toStdString();
        listeners.push_back(listener);
        return listener;
    }
    std::vector<zt_database::DedoDodiSocketSyncQueueRecord> rows() { return zt_testing::await(queue->getPendingTasks()); }

    std::shared_ptr<zt_data_source::DedoDodiSocketSyncRepository> queue;
    std::vector<std::shared_ptr<FineDiningTestListener>> listeners;
};

TEST_F(SocketSyncServiceTest, OfflineEventsAreQueuedWithKeyPriorityAndTableAndNothingWithTheSettingOff) {
    auto socket = std::make_shared<ScriptedSocket>();
    socket->connected = false;
    auto service = serviceOver(socket);

    captainApp(false);
    const auto off = zt_testing::await(service->syncReOpenBill(5));
    EXPECT_FALSE(off.queued);
    EXPECT_EQ(off.pendingCount, 0);
    EXPECT_TRUE(rows().empty());

    captainApp(true);
    const auto merged = zt_testing::await(service->syncMergeTable({7, 8}, 6));
    EXPECT_TRUE(merged.queued);
    EXPECT_EQ(merged.pendingCount, 1);
    auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].eventName, "MERGE_TABLE");
    EXPECT_EQ(stored[0].priority, 15);
    EXPECT_EQ(stored[0].tableId.value_or(""), "6");
    EXPECT_TRUE(QRegularExpression("^merge_6_7,8_\\d{16}$").match(stored[0].eventIdempotencyKey).hasMatch())
        << stored[0].eventIdempotencyKey.toStdString();
    const Json frame = Json::parse(stored[0].requestJson.toStdString());
    EXPECT_EQ(frame.dump(), Json({{"eventName", "MERGE_TABLE"},
                                  {"eventIdempotencyKey", stored[0].eventIdempotencyKey.toStdString()},
                                  {"payload", {{"tableID", 6}, {"mergeTableIDs", {7, 8}}}}})
                                .dump());

    const auto takeAway = zt_testing::await(service->syncCompleteOrder("B-2", QStringLiteral("B")));
    EXPECT_EQ(takeAway.pendingCount, 2);
    stored = rows();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].eventName, "COMPLETE_ORDER");
    EXPECT_EQ(stored[1].priority, 100);
    EXPECT_EQ(stored[1].tableId.value_or(""), "-1");
    EXPECT_EQ(Json::parse(stored[1].requestJson.toStdString())["payload"].dump(),
              R"({"orderID":"B","splitOrderID":"B-2"})");
    zt_testing::await(service->syncCompleteOrder("B", QString()));
    EXPECT_EQ(Json::parse(rows()[2].requestJson.toStdString())["payload"].dump(), R"({"orderID":"B","splitOrderID":null})");

    // A ticket whose bundle cannot be read stores nothing.
    zt_core::CreateKotCommand bad;
    bad.order.orderID = QStringLiteral("TO-9");
    zt_core::OrderItemDTO line;
    line.bundleItems = QStringLiteral("{oops");
    bad.orderItems.push_back(line);
    const auto kot = zt_testing::await(service->syncKotPrint(bad));
    EXPECT_EQ(kot.message.value_or(""), "Failed to sync KOT: Invalid bundle data");
    EXPECT_FALSE(kot.queued);
    const auto takeaway = zt_testing::await(service->syncTakeAwayOrder(bad));
    EXPECT_EQ(takeaway.message.value_or(""), "Failed to sync Takeaway Order: Invalid bundle data");
    EXPECT_EQ(rows().size(), 3u);

    zt_testing::await(service->clearPendingEventsForTables({"6"}));
    EXPECT_EQ(rows().size(), 2u);
}

TEST_F(SocketSyncServiceTest, AConnectedSendReachesTheOtherTerminalAndTheRowWaitsForItsAnswer) {
    auto peer = terminal(QStringLiteral("1202"));
    auto adapter = rodi_testing::instantDiningAdapter(*office);
    // The sender's own frames: the echoes and the fetch's answer.
    auto asker = std::make_shared<FineDiningTestListener>(adapter);
    ASSERT_TRUE(zt_testing::await(asker->start(rodi_testing::diningTerminal("1201"))).succeeded);
    listeners.push_back(asker);
    auto service = serviceOver(adapter);

    const auto sent = zt_testing::await(service->syncEmptyTable({3, 4}));
    EXPECT_FALSE(sent.queued);
    EXPECT_EQ(sent.pendingCount, 1);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !peer->frames.isEmpty(); }));
    const Json frame = rodi_testing::frameJson(peer->frames.front());
    EXPECT_EQ(frame["eventName"], "OPEN_TABLE");
    EXPECT_EQ(frame["payload"].dump(), R"({"tableIDs":[3,4]})");
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].tableId.value_or(""), "3") << "the first table of the list";
    EXPECT_EQ(QString::fromStdString(frame["eventIdempotencyKey"].get<std::string>()), stored[0].eventIdempotencyKey);

    // A table fetch goes past the queue, its key naming the device; the
    // back office answers the asker alone under that key.
    const auto fetched = zt_testing::await(service->sendFetchTable({9}));
    EXPECT_TRUE(fetched.succeeded);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return asker->frames.size() >= 2; }));
    const Json fetch = rodi_testing::frameJson(asker->frames[1]);
    EXPECT_EQ(fetch["eventName"], "TABLE_DETAILS");
    EXPECT_TRUE(QString::fromStdString(fetch["eventIdempotencyKey"].get<std::string>()).startsWith("fetch_table_1201_9_"));
    EXPECT_EQ(fetch["payload"]["tableID"], 9);
    EXPECT_EQ(rows().size(), 1u);
    auto unknown = serviceOver(adapter, QString());
    zt_testing::await(unknown->sendFetchTable({9}));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return asker->frames.size() >= 3; }));
    EXPECT_TRUE(QString::fromStdString(rodi_testing::frameJson(asker->frames[2])["eventIdempotencyKey"].get<std::string>())
                    .startsWith("fetch_table_unknown_9_"));
    zt_testing::spinUntil([] { return false; }, 200);
    EXPECT_EQ(peer->frames.size(), 1) << "a fetch reaches no other terminal";
}

TEST_F(SocketSyncServiceTest, AFlushSendsInOrderCountsAFailureAndStopsWhenTheSocketDrops) {
    auto socket = std::make_shared<ScriptedSocket>();
    socket->connected = false;
    auto service = serviceOver(socket);
    zt_testing::await(service->syncKotDelivered(1, "Q-1", {1}, -1));
    zt_testing::await(service->syncReserveTable("OCCUPIED", "2026-12-17 10:00:00", 4));
    zt_testing::await(service->syncReOpenBill(5));
    EXPECT_EQ(zt_testing::await(service->flushPending()), 3) << "no flush while disconnected";
    EXPECT_TRUE(socket->sent.isEmpty());

    socket->connected = true;
    socket->failAt = 2;
    EXPECT_EQ(zt_testing::await(service->flushPending()), 3) << "each row waits for its answer";
    ASSERT_EQ(socket->sent.size(), 3);
    QStringList names;
    for (const QString& raw : socket->sent) {
        names << QString::fromStdString(rodi_testing::frameJson(raw)["eventName"].get<std::string>());
    }
    EXPECT_EQ(names.join(','), "RESERVE_TABLE,KOT_DELIVERED,RE_OPEN_TABLE");
    for (const auto& row : rows()) {
        const bool failed = row.eventName == u"KOT_DELIVERED";
        EXPECT_EQ(row.retryCount, failed ? 1 : 0) << row.eventName.toStdString();
        EXPECT_EQ(row.lastError.has_value(), failed) << row.eventName.toStdString();
    }
    EXPECT_EQ(rows()[1].lastError.value_or(""), "WebSocket send failed: broken pipe");

    socket->sent.clear();
    socket->failAt = 0;
    socket->dropAfter = 1;
    zt_testing::await(service->flushPending());
    EXPECT_EQ(socket->sent.size(), 1) << "a disconnect stops the flush";
}

// Events of one table queued together while an older row of it waits: the
// first starts a flush, the next asks it to go round again. The next round
// sends only what the rounds before did not, so the other side hears each
// frame once under its key; a later flush sends the rows still waiting
// for their answers again.
TEST_F(SocketSyncServiceTest, AFlushGoneRoundAgainSendsEachRowOnce) {
    auto socket = std::make_shared<ScriptedSocket>();
    socket->connected = false;
    auto service = serviceOver(socket);
    zt_testing::await(service->syncReOpenBill(4));
    socket->connected = true;
    auto reserving = service->syncReserveTable("OCCUPIED", "2026-12-17 10:00:00", 4);
    auto delivering = service->syncKotDelivered(1, "Q-1", {1}, 4);
    zt_testing::await(std::move(reserving));
    zt_testing::await(std::move(delivering));
    std::map<std::string, int> byKey;
    for (const QString& raw : socket->sent) ++byKey[rodi_testing::frameJson(raw)["eventIdempotencyKey"].get<std::string>()];
    EXPECT_EQ(byKey.size(), 3u);
    for (const auto& [key, times] : byKey) EXPECT_EQ(times, 1) << key;

    socket->sent.clear();
    EXPECT_EQ(zt_testing::await(service->flushPending()), 3);
    EXPECT_EQ(socket->sent.size(), 3) << "rows still waiting go again in a later flush";
}

namespace {

// A socket that drops after its first send and is connected again at once,
// as a reconnect would while a flush still runs: the frame sent on the old
// connection never reached the other side.
class ReconnectingSocket : public ScriptedSocket {
public:
    std::function<void()> onReconnect;
    QCoro::Task<zt_core::SocketResult> safeSend(QString message) override {
        sent << message;
        if (sent.size() == 1 && onReconnect) {
            connected = true;
            onReconnect();
        }
        co_return zt_core::SocketResult::success();
    }
};

}  // namespace

// The connection drops and comes back while a flush runs. The reconnect's
// own flush cannot start (one runs), so the running one must send again,
// on the new connection, what it had sent on the old one; each row the
// new connection already got goes once.
TEST_F(SocketSyncServiceTest, AReconnectDuringAFlushSendsAgainWhatTheOldConnectionLost) {
    auto socket = std::make_shared<ReconnectingSocket>();
    socket->connected = false;
    auto service = serviceOver(socket);
    zt_testing::await(service->syncReOpenBill(4));
    zt_testing::await(service->syncReserveTable("OCCUPIED", "2026-12-17 10:00:00", 4));
    zt_testing::await(service->syncKotDelivered(1, "Q-1", {1}, 4));
    std::vector<QCoro::Task<qint64>> reconnectFlushes;
    socket->onReconnect = [&] { reconnectFlushes.push_back(service->flushPending()); };
    socket->connected = true;
    EXPECT_EQ(zt_testing::await(service->flushPending()), 3);
    for (auto& flush : reconnectFlushes) zt_testing::await(std::move(flush));
    ASSERT_EQ(reconnectFlushes.size(), 1u);

    ASSERT_FALSE(socket->sent.isEmpty());
    const std::string lost = rodi_testing::frameJson(socket->sent.front())["eventIdempotencyKey"].get<std::string>();
    std::map<std::string, int> byKey;
    for (const QString& raw : socket->sent) ++byKey[rodi_testing::frameJson(raw)["eventIdempotencyKey"].get<std::string>()];
    EXPECT_EQ(byKey.size(), 3u);
    for (const auto& [key, times] : byKey) {
        EXPECT_EQ(times, key == lost ? 2 : 1) << key << (key == lost ? ": lost on the old connection" : "");
    }
}
