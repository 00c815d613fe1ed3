/*
 * Drives the socket listener, the event executor and the delaying adapter without a network or
 * real time. FakeLifecycle stands in for the connection: the tests emit its signals, and the
 * listener maps, processes and reports each message before the emit returns, unless the processing
 * suspends. Suspension is controlled by ManualDelay, whose waiting coroutines go on only inside
 * advance(). The fixture collects the listener's errors and the DevLog lines side by side, so a
 * test can compare what was signalled with what was logged.
 */
#include <coroutine>

#include <gtest/gtest.h>

#include "zt_core/json/json.h"
#include "zt_core/socket_engine/dedo_dodi_socket_adapter.h"
#include "zt_core/models/restaurant/kot_status.h"
#include "zt_core/socket_engine/socket_event_executor.h"
#include "zt_core/socket_engine/socket_listener.h"
#include "zt_core/utils/dev_log.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_testing/log_capture.h"
#include "zt_testing/test_support.h"

using namespace zt_core;
using namespace std::chrono_literals;

namespace {

// Time that moves only when the test says so.
class ManualDelay : public DelayTimer {
public:
    // Milliseconds since the start of the test; deadlines are absolute values on this scale.
    qint64 now = 0;
    std::vector<qint64> requested;

    QCoro::Task<void> wait(std::chrono::milliseconds duration) override {
        // Noted before suspending, so a test can check the requested length even while the wait is
        // still pending.
        requested.push_back(duration.count());
        // The deadline is fixed when the wait begins. A wait of 1000 begun at now = 1000 ends at
        // 2000, however the time is later split into advances.
        co_await Until{this, now + duration.count()};
    }
    void advance(qint64 ms) {
        now += ms;
        // The due handles are moved out of waiters_ before the first one is resumed. A resumed
        // coroutine may call wait() again, which appends to waiters_ and would invalidate the
        // iterator of a loop still running over it. Handles are resumed in the order they were
        // registered, not by deadline.
        std::vector<std::coroutine_handle<>> due;
        for (auto it = waiters_.begin(); it != waiters_.end();) {
            if (it->first <= now) {
                due.push_back(it->second);
                it = waiters_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto h : due) h.resume();
    }
    std::size_t pending() const { return waiters_.size(); }

private:
    struct Until {
        ManualDelay* clock;
        qint64 deadline;
        // A zero or negative duration is already due, so the coroutine carries on without being
        // stored.
        bool await_ready() const noexcept { return clock->now >= deadline; }
        void await_suspend(std::coroutine_handle<> h) { clock->waiters_.emplace_back(deadline, h); }
        void await_resume() const noexcept {}
    };
    std::vector<std::pair<qint64, std::coroutine_handle<>>> waiters_;
};

class FakeLifecycle : public SocketLifecycleAdapter {
public:
    int connects = 0;
    int disconnects = 0;
    bool refuse = false;
    // Not owned; the test keeps the clock alive while messages are sent. Without a clock the
    // arrival time is recorded as 0.
    const ManualDelay* clock = nullptr;
    std::vector<std::pair<QString, qint64>> sent;  // message, time it arrived

    QCoro::Task<SocketResult> safeConnect(SocketConnectionParams) override {
        ++connects;
        // A refused attempt also clears an earlier connection, so isConnected() agrees with the
        // result returned here.
        connected_ = !refuse;
        co_return refuse ? SocketResult::fromError("Connection refused") : SocketResult::success();
    }
    QCoro::Task<SocketResult> safeSend(QString message) override {
        sent.emplace_back(message, clock ? clock->now : 0);
        co_return SocketResult::success();
    }
    QCoro::Task<void> disconnect() override {
        ++disconnects;
        connected_ = false;
        co_return;
    }
    bool isConnected() const override { return connected_; }

private:
    bool connected_ = false;
};

struct TableEvent {
    QString eventName;
    int table = 0;
};

class TableListener : public SocketListener<TableEvent> {
public:
    using SocketListener::SocketListener;
    // A clock of the listener's own, so a test holds a "slow" event back until it calls
    // gate.advance(10).
    ManualDelay gate;  // "slow" events wait here
    std::vector<int> processed;
    std::vector<int> afterProcessing;
    void inArrivalOrder() { handleMessagesOneAtATime(); }

protected:
    SocketBaseResponse<TableEvent> mapMessage(const QString& raw) override {
        // The false argument makes the parser return a discarded value instead of throwing, so
        // broken text takes the same error path as valid JSON that is not an object.
        const Json json = Json::parse(raw.toStdString(), nullptr, false);
        if (json.is_discarded() || !json.is_object()) return SocketBaseResponse<TableEvent>::fromError("Not a JSON object");
        // A success without an event is a third outcome besides an error and a mapped event; it
        // lets the tests see what the listener does when there is nothing to process.
        if (json.value("event", "") == "empty") return SocketBaseResponse<TableEvent>::success();
        return SocketBaseResponse<TableEvent>::success(
            TableEvent{QString::fromStdString(json.value("event", "")), json.value("table", 0)});
    }
    QCoro::Task<SocketResult> processEvent(TableEvent event) override {
        // Two ways to fail: "boom" leaves by an exception and "fail" by a returned error. Neither
        // reaches processed, so that list holds finished events only, in the order they finished.
        if (event.eventName == "boom") throw std::runtime_error("table lock lost");
        if (event.eventName == "fail") co_return SocketResult::fromError("table unknown");
        if (event.eventName == "slow") co_await gate.wait(10ms);
        processed.push_back(event.table);
        co_return SocketResult::success();
    }
    QCoro::Task<void> onEventProcessed(TableEvent event) override {
        afterProcessing.push_back(event.table);
        co_return;
    }
};

class SocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink is shared by the whole process. The earlier one is kept and put back in
        // TearDown, or later log lines would be written into a fixture that no longer exists.
        previousSink = DevLog::setSink([this](const QString&, const QString& line) { lines.push_back(line); });
        QObject::connect(&listener, &SocketListenerBase::errors, [this](const SocketResult& e) { errors.push_back(e); });
    }
    void TearDown() override { DevLog::setSink(std::move(previousSink)); }
    void send(const char* raw) { emit lifecycle->messageReceived(QString::fromUtf8(raw)); }

    // Declared before listener, whose initialiser uses it; members are constructed in the order of
    // declaration.
    std::shared_ptr<FakeLifecycle> lifecycle = std::make_shared<FakeLifecycle>();
    TableListener listener{lifecycle};
    std::vector<SocketResult> errors;
    std::vector<QString> lines;
    DevLog::Sink previousSink;
};

}  // namespace

TEST(SocketEventExecutor, AThrowingStepBecomesAFailedResultAndOneSocketLogEntry) {
    auto& engine = zt_logging::LogEngine::instance();
    engine.resetForTesting();
    auto collect = std::make_shared<zt_testing::CollectingStrategy>();
    zt_testing::await(engine.initialize("rodi", "dev", zt_logging::LogContext::object(), {collect}));
    // Counts by tag, so entries the engine may collect from elsewhere do not disturb the numbers.
    const auto socketEntries = [&collect] {
        return std::count_if(collect->events.begin(), collect->events.end(),
                             [](const auto& e) { return e.tag == "Socket"; });
    };
    SocketEventExecutor executor;
    int successCalls = 0;
    const auto onSuccess = [&successCalls]() -> QCoro::Task<void> {
        ++successCalls;
        co_return;
    };

    // The co_return after the throw is never reached, but it makes the lambda a coroutine. Without
    // it the exception would leave the plain call itself instead of being carried by the returned
    // task.
    const SocketResult failed = zt_testing::await(executor.run(
        "TABLE_MERGE", []() -> QCoro::Task<void> { throw std::runtime_error("no such table"); co_return; }, onSuccess));
    EXPECT_FALSE(failed.succeeded);
    EXPECT_EQ(failed.errorMessage(), "Socket event handling failed for TABLE_MERGE: no such table");
    EXPECT_EQ(successCalls, 0);
    EXPECT_EQ(socketEntries(), 1);

    const SocketResult ok =
        zt_testing::await(executor.run("KOT_UPDATE", []() -> QCoro::Task<void> { co_return; }, onSuccess));
    EXPECT_TRUE(ok.succeeded);
    EXPECT_EQ(successCalls, 1);

    // A failure in the follow-up step is reported like one in the event step, with the same event
    // name. The count of 2 also shows that the successful run in between logged no Socket entry.
    const SocketResult afterwards = zt_testing::await(executor.run(
        "KOT_UPDATE", []() -> QCoro::Task<void> { co_return; },
        []() -> QCoro::Task<void> { throw std::runtime_error("ack lost"); co_return; }));
    EXPECT_EQ(afterwards.errorMessage(), "Socket event handling failed for KOT_UPDATE: ack lost");
    EXPECT_EQ(socketEntries(), 2);
    engine.resetForTesting();
}

TEST_F(SocketTest, BadMessagesBecomeErrorsAndTheListenerKeepsRunning) {
    ASSERT_TRUE(zt_testing::await(listener.start({})).succeeded);
    send("not json");
    send(R"({"event": "TABLE_OPEN", "table": 4})");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].errorMessage(), "Not a JSON object");
    EXPECT_EQ(lines, (std::vector<QString>{"Socket map error: Not a JSON object, raw=not json"}));
    EXPECT_EQ(listener.processed, (std::vector<int>{4}));
    EXPECT_EQ(listener.afterProcessing, (std::vector<int>{4}));

    send(R"({"event": "empty"})");
    send(R"({"event": "fail", "table": 5})");
    send(R"({"event": "boom", "table": 6})");
    emit lifecycle->streamError("connection reset");
    send(R"({"event": "TABLE_OPEN", "table": 7})");
    // The first error is the bad text from above; then "empty", "fail", "boom" and the stream
    // error add one each, which makes five. The "empty" message is therefore reported too, at
    // index 1, and the log lines follow the same numbering.
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_EQ(errors[2].errorMessage(), "table unknown");
    EXPECT_EQ(errors[3].errorMessage(), "Unhandled socket listener error: table lock lost");
    EXPECT_EQ(errors[4].errorMessage(), "Socket stream error: connection reset");
    EXPECT_EQ(lines[2], "Socket process error: table unknown, event=fail");
    EXPECT_TRUE(lines[3].startsWith("Unhandled socket listener error: "));
    EXPECT_EQ(lines[4], "Socket stream error: connection reset");
    EXPECT_EQ(listener.processed, (std::vector<int>{4, 7}));
    // The follow-up hook runs for 4 and 7 only, so an event that failed or threw does not reach
    // it.
    EXPECT_EQ(listener.afterProcessing, (std::vector<int>{4, 7}));
}

TEST_F(SocketTest, StartingTwiceKeepsOneSubscription) {
    EXPECT_FALSE(listener.isConnected());
    zt_testing::await(listener.start({}));
    zt_testing::await(listener.start({}));
    // Both starts reach the connection, yet the single message below is processed once; a second
    // subscription would give {1, 1}.
    EXPECT_EQ(lifecycle->connects, 2);
    EXPECT_TRUE(listener.isConnected());
    send(R"({"event": "TABLE_OPEN", "table": 1})");
    EXPECT_EQ(listener.processed, (std::vector<int>{1}));

    zt_testing::await(listener.stop());
    EXPECT_FALSE(listener.isListening());
    EXPECT_EQ(lifecycle->disconnects, 1);
    // The connection still emits after stop(), but the listener no longer takes the message, so
    // the list stays as it was.
    send(R"({"event": "TABLE_OPEN", "table": 2})");
    EXPECT_EQ(listener.processed, (std::vector<int>{1}));
}

TEST_F(SocketTest, StopWithoutStartOnlyDisconnects) {
    zt_testing::await(listener.stop());
    EXPECT_EQ(lifecycle->disconnects, 1);
    EXPECT_EQ(lifecycle->connects, 0);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(lines.empty());
}

TEST_F(SocketTest, AFailedConnectIsReportedAndNothingIsSubscribed) {
    lifecycle->refuse = true;
    // The refusal arrives twice, as the returned result and on the errors signal, so a caller that
    // ignores the result can still learn of it.
    const SocketResult result = zt_testing::await(listener.start({}));
    EXPECT_FALSE(result.succeeded);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].errorMessage(), "Connection refused");
    EXPECT_FALSE(listener.isListening());
    send(R"({"event": "TABLE_OPEN", "table": 1})");
    EXPECT_TRUE(listener.processed.empty());
}

TEST_F(SocketTest, MessagesAreHandledAsTheyArrive) {
    zt_testing::await(listener.start({}));
    send(R"({"event": "slow", "table": 1})");
    send(R"({"event": "TABLE_OPEN", "table": 2})");
    EXPECT_EQ(listener.processed, (std::vector<int>{2}));  // the second did not wait for the first
    // The gate was asked for 10 ms at time 0, so advancing by 10 releases table 1, which lands
    // behind table 2.
    listener.gate.advance(10);
    EXPECT_EQ(listener.processed, (std::vector<int>{2, 1}));
}

TEST_F(SocketTest, AListenerThatAsksHandlesEachMessageAfterThePreviousOne) {
    listener.inArrivalOrder();
    zt_testing::await(listener.start({}));
    send(R"({"event": "slow", "table": 1})");
    send(R"({"event": "TABLE_OPEN", "table": 2})");
    send(R"({"event": "fail", "table": 3})");
    EXPECT_TRUE(listener.processed.empty()) << "the second waits for the first";
    // Releasing table 1 lets the whole queue run within this call: 1 and 2 are processed, then 3
    // fails and leaves its single error.
    listener.gate.advance(10);
    EXPECT_EQ(listener.processed, (std::vector<int>{1, 2}));
    ASSERT_EQ(errors.size(), 1u);
    send(R"({"event": "TABLE_OPEN", "table": 4})");
    EXPECT_EQ(listener.processed, (std::vector<int>{1, 2, 4})) << "a failure does not stop the line";
}

TEST(DedoDodiSocketAdapter, EverySendWaitsOneSecond) {
    auto clock = std::make_shared<ManualDelay>();
    auto lifecycle = std::make_shared<FakeLifecycle>();
    lifecycle->clock = clock.get();
    DedoDodiSocketAdapter adapter(lifecycle, clock);

    // The task is held and not awaited yet. Awaiting it here would never end, since the clock
    // moves only through the advance calls below.
    auto first = adapter.safeSend("kot-1");
    EXPECT_TRUE(lifecycle->sent.empty());
    clock->advance(999);
    EXPECT_TRUE(lifecycle->sent.empty());
    clock->advance(1);
    ASSERT_EQ(lifecycle->sent.size(), 1u);
    EXPECT_TRUE(zt_testing::await(std::move(first)).succeeded);

    // The second wait starts at 1000 and ends at 2000. The time already spent on the first send
    // does not count towards it.
    auto second = adapter.safeSend("kot-2");
    clock->advance(999);
    EXPECT_EQ(lifecycle->sent.size(), 1u);
    clock->advance(1);
    zt_testing::await(std::move(second));
    EXPECT_EQ(lifecycle->sent, (std::vector<std::pair<QString, qint64>>{{"kot-1", 1000}, {"kot-2", 2000}}));
    EXPECT_EQ(clock->requested, (std::vector<qint64>{1000, 1000}));
}

TEST(DedoDodiSocketAdapter, ForwardsConnectionAndMessages) {
    auto lifecycle = std::make_shared<FakeLifecycle>();
    // Nothing is sent in this test, so the clock needs no advancing; connecting and disconnecting
    // complete without it.
    DedoDodiSocketAdapter adapter(lifecycle, std::make_shared<ManualDelay>());
    std::vector<QString> received;
    std::vector<WebSocketStatus> statuses;
    QObject::connect(&adapter, &SocketLifecycleAdapter::messageReceived, [&received](const QString& m) { received.push_back(m); });
    QObject::connect(&adapter, &SocketLifecycleAdapter::statusChanged, [&statuses](WebSocketStatus s) { statuses.push_back(s); });
    EXPECT_TRUE(zt_testing::await(adapter.safeConnect({"ws", "127.0.0.1", 8081, "/fine-dining", {}})).succeeded);
    EXPECT_TRUE(adapter.isConnected());
    // Emitted on the inner connection but observed on the adapter, so this passes only if the
    // adapter passes the signals on.
    emit lifecycle->messageReceived("hello");
    emit lifecycle->statusChanged(WebSocketStatus::connected);
    zt_testing::await(adapter.disconnect());
    EXPECT_FALSE(adapter.isConnected());
    EXPECT_EQ(received, (std::vector<QString>{"hello"}));
    EXPECT_EQ(statuses, (std::vector<WebSocketStatus>{WebSocketStatus::connected}));
}

TEST(KotStatus, KeysLabelsAndTexts) {
    // The keys follow no single pattern: PREPARING has no prefix while the other two start with
    // KOT_, so a key cannot be built from the status name.
    EXPECT_EQ(kotStatusKey(KotStatus::preparing), "PREPARING");
    EXPECT_EQ(kotStatusKey(KotStatus::prepared), "KOT_PREPARED");
    EXPECT_EQ(kotStatusKey(KotStatus::delivered), "KOT_DELIVERED");
    EXPECT_EQ(kotStatusLabel(KotStatus::delivered), "Delivered");
    EXPECT_EQ(kotStatusFromKey("KOT_PREPARED"), KotStatus::prepared);
    EXPECT_EQ(kotStatusFromKey("PREPARED"), std::nullopt);  // the item status, not a ticket key
    EXPECT_EQ(toText(KotStatus::preparing), "KotStatus.preparing");
    EXPECT_EQ(toText(WebSocketStatus::error), "WebSocketStatus.error");
}
