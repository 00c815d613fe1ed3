/*
 * Runs the sync engine against an outbox with scripted handlers and a clock that moves by
 * advance(), then checks what was sent, when, and what each task's row says afterwards. A test
 * puts rows in with seed() or enqueue(), registers a handler, and then either awaits flush() or
 * moves the clock so that the retry timer starts the flush. Work started by a timer gives the test
 * nothing to await, so those tests poll with spinUntil() until the row or the engine reaches the
 * expected state. The rows, the clock and the armed timers are shared between engine and test,
 * which is why the order of seeding, registering and flushing matters.
 */
#include <gtest/gtest.h>

#include "outbox_test_support.h"
#include "zt_logging/models/log_level.h"
#include "zt_sync/outbox/logout_guard.h"
#include "zt_testing/log_capture.h"

namespace zt_sync {
namespace {

using testing::ScriptedHandler;
using zt_testing::await;
using zt_testing::spinUntil;

using SyncEngineTest = testing::OutboxTest;

// A lower priority number goes first, and the older task wins a tie: 50 gives D (1000) then B
// (3000), 100 gives A (1000) then C (2000). The seeding order differs from the expected order, so
// insertion order cannot pass by chance. E has the lowest number, 10, and would lead the list if
// synced rows were picked up.
TEST_F(SyncEngineTest, DueTasksGoByPriorityThenByAge) {
    seed("A", "order", 100, 1000);
    seed("B", "order", 50, 3000);
    seed("C", "order", 100, 2000);
    seed("D", "order", 50, 1000);
    seed("E", "order", 10, 500, std::nullopt, true);  // synced: never sent again
    auto handler = std::make_shared<ScriptedHandler>();
    engine->registerHandler(handler);
    await(engine->flush());
    EXPECT_EQ(handler->calls.join(u','), QStringLiteral("D,B,A,C"));
    for (const char* key : {"A", "B", "C", "D"}) EXPECT_TRUE(task(key).isSynced) << key;
    EXPECT_EQ(await(LogoutGuard(dao).getPendingCount()), 0);
}

// Each failure is stored with the wait of the task's count before it, and the
// one retry timer brings the task back when that time comes: no flush is asked
// for from outside after the first.
TEST_F(SyncEngineTest, FailuresBackOffOnTheScheduleAndTheRetryTimerSendsAgain) {
    seed("K", "order", 100, 1000);
    auto handler = std::make_shared<ScriptedHandler>(QStringLiteral("order"), [](const QString&) { return false; });
    engine->registerHandler(handler);
    await(engine->flush());

    // Seconds to wait, indexed by the retry count before the failure: the first failure (count 0)
    // waits 30, the second 120. From the fifth on the wait stays at 3600, and the repeated entries
    // check that it stops growing there.
    const std::vector<qint64> expectedWaits = {30, 120, 600, 1800, 3600, 3600, 3600};
    for (std::size_t attempt = 0; attempt < expectedWaits.size(); ++attempt) {
        const zt_database::SyncOutboxRecord failed = task("K");
        ASSERT_EQ(failed.retryCount, static_cast<int>(attempt) + 1);
        ASSERT_TRUE(failed.nextRetryAt.has_value());
        // The exact comparison works because the clock stands still between the failure and this
        // check.
        EXPECT_EQ(failed.nextRetryAt->toSecsSinceEpoch() - nowSeconds(), expectedWaits[attempt]) << "failure " << attempt + 1;
        EXPECT_EQ(failed.lastError, QStringLiteral("Handler returned failure"));
        EXPECT_FALSE(failed.isSynced);
        // One timer, not one per failure. This is an ASSERT because the next line dereferences the
        // optional delay.
        ASSERT_EQ(timers->armedCount(), 1u);
        EXPECT_EQ(*timers->nextDelayMs(), expectedWaits[attempt] * 1000);

        // Stops one millisecond short, for the first wait at 29999 of 30000 ms. The predicate that
        // is always false then keeps the event loop turning for a while, so that a send that came
        // too early would show up in the calls.
        timers->advance(std::chrono::milliseconds(expectedWaits[attempt] * 1000 - 1));
        spinUntil([] { return false; }, 20);
        ASSERT_EQ(handler->calls.size(), attempt + 1) << "not before its time";
        timers->advance(std::chrono::milliseconds(1));
        // Waits for the stored count and not for the handler call, because the failure is written
        // after the handler has returned. The wait for isFlushing() below lets the flush finish,
        // so the next round does not read the row and timer while a flush is still at work.
        ASSERT_TRUE(spinUntil([&] { return task("K").retryCount == static_cast<int>(attempt) + 2; }));
        ASSERT_TRUE(spinUntil([&] { return !engine->isFlushing(); }));
    }
    // One failure from the opening flush plus one for each of the seven waits makes 8.
    EXPECT_EQ(task("K").retryCount, 8) << "never dropped";
}

// An exception takes the same path as a returned false: the count goes to 1 and the first wait is
// 30 seconds. The difference is in the stored error, which is the exception's own text, and the
// log line at error level. The capture is created before the flush so that it sees that line.
TEST_F(SyncEngineTest, AThrowingHandlerCountsAsAFailureWithItsText) {
    zt_testing::LogCapture capture;
    seed("K", "order", 100, 1000);
    auto handler = std::make_shared<ScriptedHandler>();
    handler->throwText = QStringLiteral("connection reset");
    engine->registerHandler(handler);
    await(engine->flush());
    const auto failed = task("K");
    EXPECT_EQ(failed.retryCount, 1);
    EXPECT_EQ(failed.lastError, QStringLiteral("connection reset"));
    EXPECT_EQ(failed.nextRetryAt->toSecsSinceEpoch() - nowSeconds(), 30);
    bool severe = false;
    for (const auto& e : capture.logs().withTag(QStringLiteral("SyncEngine"))) {
        severe = severe || (e.level == zt_logging::LogLevel::error && e.message == QStringLiteral("Error executing order: K"));
    }
    EXPECT_TRUE(severe);
}

// Refused for good: stopped with its reason, never due or timed again, still
// counted as waiting; a new write of its key sends it again.
TEST_F(SyncEngineTest, ATaskRefusedForGoodIsStoppedWithItsReasonAndStillCounted) {
    seed("K", "credit_settlement", 100, 1000);
    auto handler = std::make_shared<ScriptedHandler>(QStringLiteral("credit_settlement"));
    // A non-empty text makes the handler refuse the task with that reason; clearing it further
    // down lets the same handler accept the task.
    handler->refusedForGood = QStringLiteral("Amount exceeds the amount due");
    engine->registerHandler(handler);
    await(engine->flush());
    const auto stopped = task("K");
    EXPECT_TRUE(zt_database::SyncOutboxDao::isStopped(stopped));
    EXPECT_EQ(stopped.lastError, QStringLiteral("Amount exceeds the amount due"));
    EXPECT_FALSE(stopped.isSynced);
    EXPECT_FALSE(stopped.nextRetryAt.has_value());
    EXPECT_EQ(timers->armedCount(), 0u) << "nothing to wait for";
    EXPECT_EQ(await(LogoutGuard(dao).getPendingCount()), 1) << "the logout still counts it";
    // This failure carries a retry time, which would make an ordinary task due again. The stopped
    // state has to win: the flush after it must leave the number of calls at 1.
    await(dao->markAttemptFailed(QStringLiteral("late"), QStringLiteral("K"), QDateTime::currentDateTime()));
    EXPECT_TRUE(zt_database::SyncOutboxDao::isStopped(task("K"))) << "a late failure does not revive it";
    await(engine->flush());
    EXPECT_EQ(handler->calls.size(), 1);

    // The refusal is lifted before the rewrite, otherwise the next send would stop the task again.
    // The rewrite goes straight to the outbox and not through enqueue(), so the test asks for the
    // flush itself.
    handler->refusedForGood.clear();
    await(dao->upsertTask(QStringLiteral("credit_settlement"), QStringLiteral("K"), zt_core::Json{{"key", "K"}}, 100));
    await(engine->flush());
    EXPECT_TRUE(task("K").isSynced);
}

TEST_F(SyncEngineTest, ATaskWaitingForItsTimeIsNotSentUntilTheTimerBringsIt) {
    seed("LATER", "order", 100, 1000, nowSeconds() + 60);
    auto handler = std::make_shared<ScriptedHandler>();
    engine->registerHandler(handler);
    await(engine->flush());
    // A second flush with nothing due must neither send the task nor arm a second timer beside the
    // first.
    await(engine->flush());
    EXPECT_TRUE(handler->calls.isEmpty());
    EXPECT_FALSE(task("LATER").isSynced);
    ASSERT_EQ(timers->armedCount(), 1u);
    EXPECT_EQ(*timers->nextDelayMs(), 60000);
    timers->advance(std::chrono::seconds(60));
    ASSERT_TRUE(spinUntil([&] { return task("LATER").isSynced; }));
    EXPECT_EQ(handler->calls, QStringList{"LATER"});
}

// No flush is asked for here: registering the handler is enough to make the engine look for
// waiting tasks. The timer is armed some time after registerHandler() returns, hence the polling,
// and its delay is the time left on the row, 120 s or 120000 ms.
TEST_F(SyncEngineTest, AHandlerRegisteredLaterArmsTheTimerForTasksLeftWaiting) {
    seed("OLD", "order", 100, 1000, nowSeconds() + 120);
    EXPECT_EQ(timers->armedCount(), 0u);
    auto handler = std::make_shared<ScriptedHandler>();
    engine->registerHandler(handler);
    ASSERT_TRUE(spinUntil([&] { return timers->armedCount() == 1; }));
    EXPECT_EQ(*timers->nextDelayMs(), 120000);
    timers->advance(std::chrono::seconds(120));
    ASSERT_TRUE(spinUntil([&] { return task("OLD").isSynced; }));
}

// A process killed during a post leaves its task unsynced and without a
// retry time. The next start's engine sends it as soon as its handler is
// registered: one flush, no network change and no other enqueue needed.
TEST_F(SyncEngineTest, ATaskLeftWithoutARetryTimeByAKilledProcessIsSentWithinOneFlushOfTheNextStart) {
    seed("CUT", "order", 100, 1000);
    auto handler = std::make_shared<ScriptedHandler>();
    engine->registerHandler(handler);
    // The due task is sent through a timer with delay 0, not inside registerHandler(). Advancing
    // by 0 ms fires that timer without moving the clock.
    ASSERT_TRUE(spinUntil([&] { return timers->armedCount() == 1; }));
    EXPECT_EQ(*timers->nextDelayMs(), 0) << "due now";
    timers->advance(std::chrono::milliseconds(0));
    ASSERT_TRUE(spinUntil([&] { return task("CUT").isSynced; }));
    EXPECT_EQ(handler->calls, QStringList{"CUT"});
    EXPECT_EQ(engine->passCount(), 1u);
    EXPECT_EQ(timers->armedCount(), 0u) << "nothing left to wait for";
}

// The flush asked for while one runs is not dropped: the running flush makes
// one more pass, which sends the task queued meanwhile, and the second caller
// returns only after it.
TEST_F(SyncEngineTest, AFlushAskedForDuringAFlushRunsOnceMoreAfterIt) {
    seed("FIRST", "order", 100, 1000);
    auto handler = std::make_shared<ScriptedHandler>();
    // The gated handler records its call and then blocks until open(), which keeps the first pass
    // running while the test queues more work.
    handler->gated = true;
    engine->registerHandler(handler);
    auto first = engine->flush();
    ASSERT_TRUE(spinUntil([&] { return handler->calls.size() == 1; }));
    ASSERT_TRUE(engine->isFlushing());

    // This await returns while the first pass is still blocked, so enqueue() must not wait for the
    // flush it asks for. If it did, the test would hang here, because the gate is opened further
    // down.
    await(engine->enqueue(QStringLiteral("QUEUED"), false, zt_core::Json{{"key", "QUEUED"}}));  // asks for a flush itself
    auto second = engine->flush();
    auto third = engine->flush();
    handler->open();
    // The second caller is awaited before the first, so the check that follows speaks for the
    // second alone.
    await(std::move(second));
    EXPECT_TRUE(task("QUEUED").isSynced) << "the second caller returns after the pass it asked for";
    await(std::move(first));
    await(std::move(third));
    EXPECT_EQ(handler->calls, (QStringList{"FIRST", "QUEUED"}));
    // The three requests are the one from enqueue(), the second and the third; together with the
    // running pass that gives 1 + 1 = 2.
    EXPECT_EQ(engine->passCount(), 2u) << "three requests during one pass give one more pass";
    EXPECT_TRUE(task("FIRST").isSynced);
}

// A held task is not sent, arms no timer (it would fire at once for ever) and
// goes with its release; a hold asked for while the task is being sent waits
// for that send to end; a new engine (the next start) holds nothing.
TEST_F(SyncEngineTest, AHeldTaskWaitsForItsReleaseAndAHoldWaitsForASendUnderWay) {
    auto handler = std::make_shared<ScriptedHandler>();
    engine->registerHandler(handler);
    // The hold comes before the enqueue, because an unsynced enqueue flushes by itself and could
    // send the task at once.
    await(engine->hold(QStringLiteral("HELD")));
    await(engine->enqueue(QStringLiteral("HELD"), false, zt_core::Json{{"key", "HELD"}}));
    await(engine->flush());
    EXPECT_TRUE(handler->calls.isEmpty());
    EXPECT_EQ(task("HELD").retryCount, 0);
    EXPECT_EQ(timers->armedCount(), 0u) << "a held task wakes nothing";
    // No flush follows: the release itself has to get the task sent.
    engine->release(QStringLiteral("HELD"));
    ASSERT_TRUE(spinUntil([&] { return task("HELD").isSynced; }));

    seed("SENDING", "order", 100, 1000);
    handler->gated = true;
    // Drops the call recorded for HELD, so that a size of 1 below means SENDING has reached the
    // gate.
    handler->calls.clear();
    auto flushing = engine->flush();
    ASSERT_TRUE(spinUntil([&] { return handler->calls.size() == 1; }));
    auto holding = engine->hold(QStringLiteral("SENDING"));
    spinUntil([] { return false; }, 20);
    EXPECT_FALSE(holding.isReady()) << "the send under way ends first";
    handler->open();
    await(std::move(holding));
    EXPECT_TRUE(task("SENDING").isSynced) << "the holder reads what the send left";
    await(std::move(flushing));

    seed("LEFT", "order", 100, 1000);
    await(engine->hold(QStringLiteral("LEFT")));
    // Shares the outbox and the clock with the old engine, which still holds LEFT. The task is
    // sent all the same, since a hold belongs to the engine object and is not stored in the row.
    SyncEngine nextStart(dao, timers->dateTimeClock(), timers);
    auto second = std::make_shared<ScriptedHandler>();
    nextStart.registerHandler(second);
    await(nextStart.flush());
    EXPECT_EQ(second->calls, QStringList{QStringLiteral("LEFT")});
}

// A missing handler is not a failure: count, retry time and error stay untouched, so no backoff
// builds up against the task. It still counts as pending, and each of the two flushes logs one
// warning.
TEST_F(SyncEngineTest, ATaskWithoutHandlerStaysAsItIs) {
    zt_testing::LogCapture capture;
    seed("R1", "refund_order", 100, 1000);
    auto handler = std::make_shared<ScriptedHandler>();
    engine->registerHandler(handler);
    await(engine->flush());
    await(engine->flush());
    const auto untouched = task("R1");
    EXPECT_EQ(untouched.retryCount, 0);
    EXPECT_FALSE(untouched.nextRetryAt.has_value());
    EXPECT_FALSE(untouched.lastError.has_value());
    EXPECT_FALSE(untouched.isSynced);
    EXPECT_TRUE(handler->calls.isEmpty());
    EXPECT_EQ(timers->armedCount(), 0u) << "a task nobody can send does not wake the engine";
    int warnings = 0;
    for (const auto& e : capture.logs().atLevel(zt_logging::LogLevel::warning)) {
        warnings += e.message == QStringLiteral("No handler registered for refund_order") ? 1 : 0;
    }
    EXPECT_EQ(warnings, 2) << "one line per flush";
    EXPECT_EQ(await(LogoutGuard(dao).getPendingCount()), 1);
}

TEST_F(SyncEngineTest, EnqueueWritesOrderTasksAndOverwritesByKey) {
    auto handler = std::make_shared<ScriptedHandler>();
    engine->registerHandler(handler);
    // The second argument is the synced flag. Type and priority are not passed, so "order" and 100
    // come from enqueue() itself.
    await(engine->enqueue(QStringLiteral("PENDING-PAY"), true, zt_core::Json{{"key", "PENDING-PAY"}, {"storeId", 11}}));
    const auto stored = task("PENDING-PAY");
    EXPECT_EQ(stored.taskType, QStringLiteral("order"));
    EXPECT_EQ(stored.priority, 100);
    EXPECT_TRUE(stored.isSynced);
    await(engine->flush());
    EXPECT_TRUE(handler->calls.isEmpty()) << "stored as synced: waits for the payment recovery, never sent here";

    seed("K", "order", 100, 1000);
    // Gives K a 600 second wait. The clock is not advanced afterwards, so K can be sent below just
    // because the overwrite clears that wait along with the count and the error.
    await(dao->markAttemptFailed(QStringLiteral("timeout"), QStringLiteral("K"), timers->now().addSecs(600)));
    await(engine->enqueue(QStringLiteral("K"), false, zt_core::Json{{"key", "K"}, {"v", 2}}));
    ASSERT_TRUE(spinUntil([&] { return task("K").isSynced; })) << "unsynced: the enqueue flushed by itself";
    const auto rewritten = task("K");
    EXPECT_EQ(rewritten.payloadJson, QStringLiteral(R"({"key":"K","v":2})"));
    EXPECT_EQ(rewritten.retryCount, 0);
    EXPECT_FALSE(rewritten.lastError.has_value());
}

TEST_F(SyncEngineTest, OneHandlerPerTypeTheLastRegisteredWins) {
    seed("K", "order", 100, 1000);
    auto replaced = std::make_shared<ScriptedHandler>();
    auto current = std::make_shared<ScriptedHandler>();
    // The same handler is listed twice on purpose: it must still count once, so K is sent a single
    // time.
    engine->registerHandlers({replaced, current, current});
    engine->registerHandler(std::make_shared<ScriptedHandler>(QStringLiteral("refund_order")));
    EXPECT_EQ(engine->handledTypes(), (QStringList{"order", "refund_order"}));
    await(engine->flush());
    EXPECT_TRUE(replaced->calls.isEmpty());
    EXPECT_EQ(current->calls, QStringList{"K"}) << "sent once, by the one handler";
}

TEST_F(SyncEngineTest, PendingCountIsZeroForAnEmptyOutbox) {
    EXPECT_EQ(await(LogoutGuard(dao).getPendingCount()), 0);
    // A is not due for another 999 seconds and still counts, while the synced B does not, which
    // gives 1.
    seed("A", "order", 100, 1000, nowSeconds() + 999);
    seed("B", "order", 100, 1000, std::nullopt, true);
    EXPECT_EQ(await(LogoutGuard(dao).getPendingCount()), 1) << "unsynced tasks, due or not";
}

}  // namespace
}  // namespace zt_sync
