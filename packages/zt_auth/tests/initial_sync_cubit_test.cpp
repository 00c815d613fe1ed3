/*
 * Runs the first download through InitialSyncCubit with fake steps and checks the states it sends
 * and the preferences it leaves. The fixture registers the real rows, puts fakes in for the steps
 * and fixes the clock, so a run needs no network. States are turned into text lines and compared
 * as a list, which checks their order as well as their content. The last test uses steps of its
 * own that count how many run at once.
 */
#include <gtest/gtest.h>

#include <QTimer>

#include <qcoro/qcorotimer.h>

#include "auth_test_fixture.h"
#include "zt_auth/config/auth_use_case_module.h"
#include "zt_auth/first_sync/initial_sync_cubit.h"
#include "zt_core/config/app_config.h"
#include "zt_core/network/error_response.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_sync/tests/sync_test_steps.h"

using namespace zt_auth;

namespace {

// Each state as one line: "progress 0.0 Starting sync...", "error <message> | <last>", "complete".
QString initialSyncLine(const InitialSyncState& state) {
    if (const auto* p = std::get_if<InitialSyncProgress>(&state)) {
        // One decimal is always written, so 0 becomes "0.0" and 100 becomes "100.0", as the
        // expected lines have it.
        return QStringLiteral("progress %1 %2").arg(p->information.progress, 0, 'f', 1).arg(p->information.message);
    }
    if (const auto* e = std::get_if<InitialSyncError>(&state)) return "error " + e->message + " | " + e->lastProgressMessage;
    if (std::holds_alternative<InitialSyncOnComplete>(state)) return QStringLiteral("complete");
    return QStringLiteral("initial");
}

}  // namespace

class InitialSyncCubitTest : public AuthSessionTest {
protected:
    void SetUp() override {
        // The base class empties the locator, so it has to run before the registrations below.
        AuthSessionTest::SetUp();
        zt_core::AppConfig config;
        config.appInfo.appName = "other";
        config.appInfo.flavor = "other";
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppConfig>(std::make_shared<zt_core::AppConfig>(config));
        zt_testing::await(AuthUseCaseModule(zt_core::CoreDependencyInjection::locator()).provide());
        // A fixed time makes the recorded sync date predictable: 1 March 2026 is expected as
        // "2026-03-01".
        zt_core::DateTimeUtils::setClock([] { return QDateTime(QDate(2026, 3, 1), QTime(9, 30)); });
        // The fake steps share this string with the test, so a test can choose or clear the
        // failing step after the steps are registered.
        failingStep = std::make_shared<QString>();
        auto failing = failingStep;
        zt_sync::testing::registerFakeSteps(
            zt_core::CoreDependencyInjection::locator(), zt_sync::testing::AllSyncSteps{},
            [failing](const QString& name) -> zt_sync::testing::StepBody {
                return [failing, name](zt_sync::SyncUseCase&) -> QCoro::Task<void> {
                    // The name is compared when the step runs, not when it is registered, so a
                    // retry can succeed where the run before it failed.
                    if (*failing == name) throw zt_core::ErrorResponse(QStringLiteral("Staff are down"), 503);
                    co_return;
                };
            });
    }
    void TearDown() override {
        // The clock is shared by the whole process, so the fixed time is taken back before other
        // tests run.
        zt_core::DateTimeUtils::setClock({});
        AuthSessionTest::TearDown();
    }
    // Runs one sync on the holder and gives its states as lines.
    QStringList runOnce(InitialSyncCubit& cubit) {
        auto lines = std::make_shared<QStringList>();
        auto connection = QObject::connect(&cubit, &InitialSyncCubit::stateChanged, &cubit,
                                           [lines, &cubit] { *lines << initialSyncLine(cubit.state()); });
        cubit.startSync();
        // A run ends with either "complete" or a line that starts with "error", so a failed run
        // does not wait for the time limit.
        zt_testing::spinUntil([lines] {
            return !lines->isEmpty() && (lines->last() == "complete" || lines->last().startsWith("error"));
        });
        // The condition is never true, so this spins for its full time and catches a state sent
        // after the closing one.
        zt_testing::spinUntil([] { return false; }, 20);  // nothing more comes
        // Without this a second call on the same cubit would leave the first listener connected as
        // well.
        QObject::disconnect(connection);
        return *lines;
    }

    std::shared_ptr<QString> failingStep;
};

TEST_F(InitialSyncCubitTest, ASuccessfulRunRecordsTheFirstSyncAndTodayBeforeItSaysSo) {
    InitialSyncCubit cubit;
    bool recordedFirst = false;
    QObject::connect(&cubit, &InitialSyncCubit::stateChanged, &cubit, [&] {
        // The preference is read at the moment the closing state arrives. Reading it after the run
        // would not show that it was written first.
        if (std::holds_alternative<InitialSyncOnComplete>(cubit.state())) recordedFirst = prefs->getBool("initial_sync");
    });
    const QStringList lines = runOnce(cubit);
    // The checks below index the list from both ends, so its length is made sure of first.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.first(), "progress 0.0 Starting sync...");
    EXPECT_EQ(lines[1], "progress 1.0 Setting");
    EXPECT_EQ(lines[lines.size() - 2], "progress 100.0 Sync complete!");
    EXPECT_EQ(lines.last(), "complete");
    EXPECT_TRUE(recordedFirst);
    EXPECT_EQ(prefs->getString("lastMandatorySyncDate"), QString("2026-03-01"));
}

TEST_F(InitialSyncCubitTest, AFailedStepNeverCountsAsDoneAndRetryStartsOver) {
    *failingStep = "SyncEmployee";
    InitialSyncCubit cubit;
    const QStringList failed = runOnce(cubit);
    // The text before the bar comes from the thrown error; the text after it is the last progress
    // message, which names the step that failed.
    EXPECT_EQ(failed.last(), "error Staff are down | Employee");
    EXPECT_FALSE(failed.contains("complete"));
    // Neither preference may be written by a failed run, or the download would look finished.
    EXPECT_FALSE(prefs->getBool("initial_sync"));
    EXPECT_FALSE(prefs->getString("lastMandatorySyncDate").has_value());

    failingStep->clear();
    const QStringList retried = runOnce(cubit);
    // The retry on the same cubit begins at 0.0 again and does not resume at the step that failed.
    EXPECT_EQ(retried.first(), "progress 0.0 Starting sync...");
    EXPECT_EQ(retried.last(), "complete");
    EXPECT_TRUE(prefs->getBool("initial_sync"));
}

TEST_F(InitialSyncCubitTest, WithoutTheRunnerEveryRunIsAnErrorWithNothingBeforeIt) {
    // Removes the runner along with the steps; only the preference store is put back.
    zt_core::CoreDependencyInjection::locator().reset();
    zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(prefs);
    InitialSyncCubit cubit;
    const QStringList lines = runOnce(cubit);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("error No service of type")) << lines[0].toStdString();
    // Nothing follows the bar because no progress was sent before the error.
    EXPECT_TRUE(lines[0].endsWith(" | ")) << lines[0].toStdString();
}

// A retry while the old run is still in a step (a run goes on after an
// error in a step with its own progress) waits for that step to end: two
// downloads never write at once, and only the new run completes.
TEST_F(InitialSyncCubitTest, ARetryWaitsForTheOldRunToEnd) {
    struct Steps {
        int active = 0;
        int most = 0;
        int employeeRuns = 0;
        bool released = false;
    };
    // Shared ownership lets the step bodies held by the locator and the test use the same
    // counters.
    auto steps = std::make_shared<Steps>();
    // These steps are registered over the fixture's fakes, and the counters checked below show
    // that the later registration is the one used.
    zt_sync::testing::registerFakeSteps(
        zt_core::CoreDependencyInjection::locator(), zt_sync::testing::AllSyncSteps{},
        [steps](const QString& name) -> zt_sync::testing::StepBody {
            return [steps, name](zt_sync::SyncUseCase&) -> QCoro::Task<void> {
                ++steps->active;
                // Keeps the highest number of steps seen running together. Two overlapping
                // downloads would raise it to 2.
                steps->most = std::max(steps->most, steps->active);
                // The old run's step holds until the test lets it go.
                if (name == "SyncEmployee" && ++steps->employeeRuns == 1) {
                    // Holds the first employee step only: its count is 1 then, and the new run's
                    // step counts 2 and passes straight through.
                    while (!steps->released) {
                        QTimer timer;
                        timer.setSingleShot(true);
                        timer.start(2);
                        // Awaiting the timer gives control back to the event loop. A blocking wait
                        // would stop the test that has to set `released`.
                        co_await timer;
                    }
                }
                --steps->active;
            };
        });
    InitialSyncCubit cubit;
    QStringList lines;
    QObject::connect(&cubit, &InitialSyncCubit::stateChanged, &cubit,
                     [&lines, &cubit] { lines << initialSyncLine(cubit.state()); });
    cubit.startSync();
    // The retry has to come while the old run is inside the held step, so the test waits until
    // that step has begun.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return steps->employeeRuns == 1; }));
    cubit.startSync();
    cubit.startSync();  // a second press asks for the same new run
    // Gives a new run time to start too early; the peak checked next would then be 2.
    zt_testing::spinUntil([] { return false; }, 30);
    EXPECT_EQ(steps->most, 1) << "the new run started beside the old one";
    steps->released = true;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !lines.isEmpty() && lines.last() == "complete"; }));
    zt_testing::spinUntil([] { return false; }, 30);
    EXPECT_EQ(steps->most, 1);
    // Three calls to startSync make two runs: the held one and a single new one for both presses.
    EXPECT_EQ(steps->employeeRuns, 2);
    // The old run sends its starting line but no "complete", so there are two starts and one end.
    EXPECT_EQ(lines.count("complete"), 1);
    EXPECT_EQ(lines.count("progress 0.0 Starting sync..."), 2);
}
