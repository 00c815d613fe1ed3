/*
 * Runs ManualSync and InitialSync over fake steps and compares everything they report, line by
 * line, with an expected list. RunnerLog turns the progress, page and error events into text, and
 * runnerRecord() can write its "run ..." lines into the same list, so the order of reports and
 * step execution becomes visible. The tests keep the subscription in scope until log.done is set,
 * except for the cancellation test, which drops it early.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <qcoro/qcorotimer.h>

#include "sync_test_steps.h"
#include "zt_core/network/error_response.h"
#include "zt_sync/download/sync_runners.h"
#include "zt_sync/download/sync_session.h"
#include "zt_testing/test_support.h"

using namespace zt_sync;
using namespace zt_sync::testing;

namespace {

// Builds a step body that notes its run and then carries on with `then`, if one is given. The
// returned lambda is a coroutine, and its captures live in the lambda object, not in the coroutine
// frame, so that object has to outlive the run. Calling an empty std::function would throw, hence
// the check.
StepBody runnerRecord(std::shared_ptr<QStringList> lines, std::function<QCoro::Task<void>(SyncUseCase&)> then = {}) {
    return [lines, then](SyncUseCase& step) -> QCoro::Task<void> {
        *lines << "run " + step.displayName();
        if (then) {
            auto more = then(step);
            co_await std::move(more);
        }
    };
}

// A paged download of `count` rows in pages of 5000, each page announced
// before it is fetched; `failOnPage` makes that page's fetch fail.
std::function<QCoro::Task<void>(SyncUseCase&)> runnerPages(int count, int failOnPage = 0) {
    return [count, failOnPage](SyncUseCase& step) -> QCoro::Task<void> {
        // The division is done in floating point so that a partial page counts: 12000 rows give
        // 2.4, rounded up to 3, and 6000 give 2. Zero rows still give one page.
        const int pages = std::max(1, static_cast<int>(std::ceil(count / 5000.0)));
        for (int page = 1; page <= pages; ++page) {
            if (step.onProgress) step.onProgress(page, pages);
            auto fetch = QCoro::sleepFor(std::chrono::milliseconds(1));
            co_await std::move(fetch);
            // The failure comes after the page was announced, so its page line still appears
            // before the error. Pages start at 1, so the default failOnPage of 0 matches none.
            if (page == failOnPage) throw zt_core::ErrorResponse(QStringLiteral("Page %1 failed").arg(page), 503);
        }
    };
}

// Fails after a short timer wait, so the error comes from a resumed coroutine and not from the
// first call into the body. The message is read after that wait, so the lambda object must still
// exist by then.
std::function<QCoro::Task<void>(SyncUseCase&)> runnerFails(QString message) {
    return [message](SyncUseCase&) -> QCoro::Task<void> {
        auto wait = QCoro::sleepFor(std::chrono::milliseconds(1));
        co_await std::move(wait);
        throw zt_core::ErrorResponse(message, 500);
    };
}

template <typename Step>
std::shared_ptr<SyncUseCase> runnerStep(StepBody body) {
    return std::make_shared<FakeStep<Step>>(std::move(body));
}

// A session with fixed chain, store and device ids but no serial number or user, enough for
// InitialSync to run.
class RunnerSession : public SyncSession {
public:
    std::optional<qint64> chainID() const override { return 3; }
    std::optional<qint64> storeID() const override { return 12; }
    std::optional<QString> deviceId() const override { return QStringLiteral("7"); }
    std::optional<QString> serialNumber() const override { return std::nullopt; }
    std::optional<QString> userId() const override { return std::nullopt; }
    zt_core::Industry industry() const override { return {}; }
};

}  // namespace

// A plain step is counted when it is announced, before it runs: step i of 3 reports i/3, so State
// shows 100.0 while it still has to run. The second 100.0 is the completion record, which comes
// after the last step.
TEST(ManualSyncRun, ThreePlainStepsGiveFiveRecordsEachNameBeforeItsStepRuns) {
    RunnerLog log;
    const SyncSteps steps{runnerStep<SyncBrand>(runnerRecord(log.lines)), runnerStep<SyncChain>(runnerRecord(log.lines)),
                          runnerStep<SyncState>(runnerRecord(log.lines))};
    auto subscription = log.listen(ManualSync().call(steps));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return log.done; }));
    EXPECT_EQ(*log.lines, QStringList({"0.0 Starting sync...", "33.3 Brand", "run Brand", "66.7 Chain", "run Chain",
                                       "100.0 State", "run State", "100.0 Sync complete!"}));
}

// For a paged step the main record comes after its pages. Until then the overall figure stays at
// the steps already counted: 1 of 4 is 25.0 on every page line, and 50.0 once Product is done.
TEST(ManualSyncRun, APagedStepReportsItsPagesThenItsMainRecord) {
    RunnerLog log;
    const SyncSteps steps{runnerStep<SyncBrand>({}), runnerStep<SyncProduct>(runnerPages(12000)),
                          runnerStep<SyncChain>({}), runnerStep<SyncState>({})};
    auto subscription = log.listen(ManualSync().call(steps));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return log.done; }));
    EXPECT_EQ(*log.lines, QStringList({"0.0 Starting sync...", "25.0 Brand",
                                       "page 33.3 Syncing Product (1/3) of 25.0 Product",
                                       "page 66.7 Syncing Product (2/3) of 25.0 Product",
                                       "page 100.0 Syncing Product (3/3) of 25.0 Product", "50.0 Product", "75.0 Chain",
                                       "100.0 State", "100.0 Sync complete!"}));
}

// After the plain Brand fails, Chain does not run and no completion record follows, yet the stream
// still ends. The paged Product fails on page 2 of 2 (6000 rows); its error is reported, the step
// is counted as 50.0 all the same, and Chain runs.
TEST(ManualSyncRun, AFailingPlainStepEndsTheRunAndAFailingPagedStepDoesNot) {
    {
        RunnerLog log;
        const SyncSteps steps{runnerStep<SyncCategory>(runnerRecord(log.lines)),
                              runnerStep<SyncBrand>(runnerRecord(log.lines, runnerFails("Brands are down"))),
                              runnerStep<SyncChain>(runnerRecord(log.lines))};
        auto subscription = log.listen(ManualSync().call(steps));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return log.done; }));
        EXPECT_EQ(*log.lines, QStringList({"0.0 Starting sync...", "33.3 Category", "run Category", "66.7 Brand",
                                           "run Brand", "error Brands are down"}));
    }
    {
        RunnerLog log;
        const SyncSteps steps{runnerStep<SyncProduct>(runnerPages(6000, 2)),
                              runnerStep<SyncChain>(runnerRecord(log.lines))};
        auto subscription = log.listen(ManualSync().call(steps));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return log.done; }));
        EXPECT_EQ(*log.lines, QStringList({"0.0 Starting sync...", "page 50.0 Syncing Product (1/2) of 0.0 Product",
                                           "page 100.0 Syncing Product (2/2) of 0.0 Product", "error Page 2 failed",
                                           "50.0 Product", "100.0 Chain", "run Chain", "100.0 Sync complete!"}));
    }
}

TEST(ManualSyncRun, PagesAfterTheLastAnnouncedOneAreIgnored) {
    RunnerLog log;
    auto twice = [](SyncUseCase& step) -> QCoro::Task<void> {
        // Called without a check, so the runner must have set onProgress before it starts the
        // step. Page 1 of 1 closes the page reports, and the later 2 of 3 leaves no line.
        step.onProgress(1, 1);
        step.onProgress(2, 3);
        co_return;
    };
    auto subscription = log.listen(ManualSync().call({runnerStep<SyncProduct>(twice)}, {.emitStart = false}));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return log.done; }));
    EXPECT_EQ(*log.lines, QStringList({"page 100.0 Syncing Product (1/1) of 0.0 Product", "100.0 Product",
                                       "100.0 Sync complete!"}));
}

TEST(ManualSyncRun, OptionsShiftThePercentages) {
    RunnerLog log;
    ManualSyncOptions options;
    // One step counts as already done out of a total of 4, whatever the length of the list: the
    // start shows 1/4 = 25.0 and Brand 2/4 = 50.0. Without the completion record the stream still
    // ends, so log.done is set.
    options.initialExecuted = 1;
    options.totalSyncUseCasesOverride = 4;
    options.emitCompletion = false;
    auto subscription = log.listen(ManualSync().call({runnerStep<SyncBrand>({})}, options));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return log.done; }));
    EXPECT_EQ(*log.lines, QStringList({"25.0 Starting sync...", "50.0 Brand"}));
}

TEST(ManualSyncRun, ACancelledSubscriptionStopsAfterTheRunningStep) {
    RunnerLog log;
    auto slow = [](SyncUseCase&) -> QCoro::Task<void> {
        auto wait = QCoro::sleepFor(std::chrono::milliseconds(20));
        co_await std::move(wait);
    };
    // A list apart from log.lines, because it has to show whether a step runs even when nobody
    // listens any more.
    auto ran = std::make_shared<QStringList>();
    const SyncSteps steps{runnerStep<SyncBrand>(runnerRecord(ran, slow)), runnerStep<SyncChain>(runnerRecord(ran))};
    {
        auto subscription = log.listen(ManualSync().call(steps));
        // Checked without turning the event loop: the first step has already started by the time
        // listen() returns. The subscription goes out of scope right after this, while Brand is
        // still in its 20 ms wait.
        EXPECT_EQ(*ran, QStringList{"run Brand"});
    }
    // Far longer than the 20 ms step, so Chain would have had time to run if the cancellation did
    // not stop it.
    zt_testing::spinUntil([] { return false; }, 100);
    EXPECT_EQ(*ran, QStringList{"run Brand"});
    EXPECT_EQ(*log.lines, QStringList({"0.0 Starting sync...", "50.0 Brand"}));
    EXPECT_FALSE(log.done);
}

namespace {

class InitialSyncTest : public SyncLocatorTest {
protected:
    void SetUp() override {
        SyncLocatorTest::SetUp();
        useApp(QStringLiteral("other"));
    }
};

}  // namespace

TEST_F(InitialSyncTest, TheSettingsJustStoredDecideTheRestAndAFailedSettingsStepDoesNotStopIt) {
    RunnerLog log;
    auto prefs = preferences;
    // The settings step stores the counter gate, so the counter step joins.
    registerFakeSteps(locator, AllSyncSteps{}, [prefs](const QString& name) -> StepBody {
        if (name == "SyncSetting") {
            return [prefs](SyncUseCase& step) -> QCoro::Task<void> {
                // Stored before the step fails, so the gate is in place when the remaining steps
                // are chosen. This is why CounterUseCase appears in the list despite the error.
                prefs->putInt("enableCounterManagement", 1);
                // Kept in a named local because the coroutine it starts reads the message from
                // this object after its wait; a temporary would be gone by then.
                auto failing = runnerFails("Settings are down");
                auto run = failing(step);
                co_await std::move(run);
            };
        }
        return {};
    });
    InitialSync initial(std::make_shared<SyncManager>(locator), std::make_shared<RunnerSession>());
    auto subscription = log.listen(initial.call());
    // Setting is reported at a fixed 1.0, not at 1/12. The rest count it as done: Employee is 2/12
    // = 16.7 and CounterUseCase 5/12 = 41.7.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return log.done; }));
    // 1 + (12 base, less the two channel steps, plus the store) = 12 steps.
    EXPECT_EQ(*log.lines, QStringList({"0.0 Starting sync...", "1.0 Setting", "error Settings are down",
                                       "16.7 Employee", "25.0 EmployeePermission", "33.3 EmployeeRole",
                                       "41.7 CounterUseCase", "50.0 Chain", "58.3 Stores", "66.7 Device",
                                       "75.0 Category", "83.3 Brand", "91.7 LastOrder", "100.0 Store",
                                       "100.0 Sync complete!"}));
}

TEST_F(InitialSyncTest, AStepThatCannotBeBuiltEndsTheRunWithAnError) {
    RunnerLog log;
    // With just the settings step registered, the run gets through it and then fails on the next
    // one it needs, SyncEmployee.
    registerFakeSteps(locator, StepTypes<SyncSetting>{}, [](const QString&) { return StepBody{}; });
    InitialSync initial(std::make_shared<SyncManager>(locator), std::make_shared<RunnerSession>());
    auto subscription = log.listen(initial.call());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return log.done; }));
    // Start, Setting and the error make 3 lines, with no completion record. The size is asserted
    // first because last() needs a list that is not empty.
    ASSERT_EQ(log.lines->size(), 3);
    EXPECT_TRUE(log.lines->last().startsWith("error No service of type SyncEmployee")) << log.lines->last().toStdString();
}
