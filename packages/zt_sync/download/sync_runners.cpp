/*
 * Runs step lists as coroutines and reports their progress to one listener. listen creates a
 * Control and starts finishRun, which awaits the stream's work; that work passes the same Control
 * to ManualSync::run, once for a manual sync and twice for the initial one. The subscription and
 * the run share the Control, so the run can outlive its subscription. Cancelling only sets a flag,
 * which is read before each step and at each event.
 */
#include "zt_sync/download/sync_runners.h"

#include <algorithm>
#include <utility>

#include "zt_core/network/error_response.h"
#include "zt_core/network/manual_sync_debug_manager.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/memory_policy.h"
#include "zt_logging/console/developer_console.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/print_stacktrace.h"
#include "zt_sync/download/sync_session.h"

namespace zt_sync {

// Nothing here is locked, so the listener, a cancel and the steps' progress calls must stay on one
// thread. A cancelled run still becomes done, and its `ended` callbacks still run, unlike onDone.
struct SyncSubscription::Control {
    std::function<void(const SyncEvent&)> onEvent;
    std::function<void()> onDone;
    bool cancelled = false;
    bool done = false;
    std::vector<std::function<void()>> ended;

    void send(SyncEvent event) const {
        if (!cancelled && onEvent) onEvent(event);
    }
    void emitInformation(SyncInformation information) const { send(SyncEvent{std::move(information), std::nullopt}); }
    void emitError(QString error) const { send(SyncEvent{std::nullopt, std::move(error)}); }
};

namespace {

// The cast comes before the division, as whole numbers would give 0 for 3 of 4 instead of 75. An
// empty total gives 0 rather than a division by zero.
double percentOf(int done, int total) {
    return total == 0 ? 0.0 : static_cast<double>(done) / total * 100.0;
}

// Rethrows to find the type, so the pointer must hold an exception.
QString failureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const zt_core::ErrorResponse& e) {
        return e.message;
    } catch (...) {
        return zt_logging::describeException(failure);
    }
}

// A run that downloaded pages gives back what its pages and records freed
// when it ends, however it ends.
class FreedMemoryRelease {
public:
    // Asked once at the start, so the destructor needs only the flag and not the steps.
    explicit FreedMemoryRelease(const SyncSteps& steps)
        : paged_(std::any_of(steps.begin(), steps.end(), [](const auto& step) { return step->hasSubProgress(); })) {}
    ~FreedMemoryRelease() {
        if (paged_) zt_core::releaseFreedMemory();
    }
    FreedMemoryRelease(const FreedMemoryRelease&) = delete;
    FreedMemoryRelease& operator=(const FreedMemoryRelease&) = delete;

private:
    bool paged_;
};

// While a step runs with the developer's debug actions on, its answers are
// kept for the manual sync sheet's "View API Response".
class StepResponseCapture {
public:
    // The answer is kept so that the end matches the beginning even if the preference changes
    // while the step runs.
    StepResponseCapture() : open_(wanted()) {
        if (open_) zt_core::ManualSyncDebugManager::instance().beginCapture();
    }
    ~StepResponseCapture() {
        if (open_) zt_core::ManualSyncDebugManager::instance().endCapture();
    }
    StepResponseCapture(const StepResponseCapture&) = delete;
    StepResponseCapture& operator=(const StepResponseCapture&) = delete;

private:
    static bool wanted() {
        const QString key = QStringLiteral("enable_manual_sync_debug_actions");
        if (!zt_core::CoreDependencyInjection::isRegistered<zt_core::AppPreference>()) return false;
        const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
        return prefs->containKey(key) && prefs->getBool(key, false);
    }
    bool open_;
};

QString reportStepFailure(const std::exception_ptr& failure) {
    zt_logging::printStacktrace(failure, std::nullopt, QStringLiteral("Initial Sync"));
    return failureText(failure);
}

// `work` is taken by value on purpose: a coroutine lambda reads its captures from the closure
// object, which must stay alive in this frame until the awaited task ends.
QCoro::Task<void> finishRun(SyncStream::Work work, std::shared_ptr<SyncSubscription::Control> control) {
    try {
        auto running = work(control);
        co_await std::move(running);
    } catch (...) {
        // A plan that cannot be built (a step not registered) ends the run
        // like a failed step.
        control->emitError(reportStepFailure(std::current_exception()));
    }
    // Set before the callbacks, so one that calls whenEnded is served at once instead of being
    // added to a list already taken.
    control->done = true;
    if (!control->cancelled && control->onDone) control->onDone();
    // The list is emptied before the calls, so a callback cannot change the vector being walked.
    for (auto& ended : std::exchange(control->ended, {})) ended();
}

}  // namespace

void SyncSubscription::cancel() {
    if (control_) control_->cancelled = true;
}

bool SyncSubscription::isDone() const {
    return control_ && control_->done;
}

bool SyncSubscription::isRunning() const { return control_ && !control_->done; }

void SyncSubscription::whenEnded(std::function<void()> ended) {
    if (!isRunning()) {
        ended();
        return;
    }
    control_->ended.push_back(std::move(ended));
}

SyncSubscription SyncStream::listen(std::function<void(const SyncEvent&)> onEvent, std::function<void()> onDone) {
    SyncSubscription subscription;
    subscription.control_ = std::make_shared<SyncSubscription::Control>();
    subscription.control_->onEvent = std::move(onEvent);
    subscription.control_->onDone = std::move(onDone);
    // The Control must be complete by now: a QCoro task starts running when it is called, so the
    // first event can arrive before listen returns.
    if (work_) zt_logging::runGuarded(finishRun(std::exchange(work_, {}), subscription.control_), QStringLiteral("Sync"));
    return subscription;
}

SyncStream ManualSync::call(SyncSteps steps, ManualSyncOptions options) const {
    return SyncStream([steps = std::move(steps), options](std::shared_ptr<SyncSubscription::Control> control)
                          -> QCoro::Task<void> {
        auto running = run(steps, options, std::move(control));
        co_await std::move(running);
    });
}

QCoro::Task<bool> ManualSync::run(SyncSteps steps, ManualSyncOptions options,
                                  std::shared_ptr<SyncSubscription::Control> control) {
    // The override lets a run report its steps as a share of a longer plan than its own list.
    const int total = options.totalSyncUseCasesOverride.value_or(static_cast<int>(steps.size()));
    int executed = options.initialExecuted;
    const FreedMemoryRelease release(steps);
    if (options.emitStart) control->emitInformation({percentOf(executed, total), QStringLiteral("Starting sync...")});
    for (const auto& step : steps) {
        // A cancel counts as no failure, hence true; the steps not yet started are skipped.
        if (control->cancelled) co_return true;
        const QString name = step->displayName();
        if (step->hasSubProgress()) {
            // The page records go out as the step announces them, until it
            // announces its last page; the step is still awaited to its end.
            auto pagesOpen = std::make_shared<bool>(true);
            const double overall = percentOf(executed, total);
            // Name and overall share are copied in, as the step calls this later. With 10 of 40
            // steps done, page 2 of 5 reports progress 40 and overall 25.
            step->onProgress = [control, pagesOpen, overall, name](int done, int pages) {
                zt_logging::developerLog({.message = QStringLiteral("CALL SUB PROGRESS %1/%2").arg(done).arg(pages),
                                          .name = QStringLiteral("Sync")});
                if (!*pagesOpen) return;
                control->emitInformation({percentOf(done, pages),
                                          QStringLiteral("Syncing %1 (%2/%3)").arg(name).arg(done).arg(pages), overall,
                                          name, true});
                if (done == pages) *pagesOpen = false;
            };
            // Kept until the capture has closed and the callback is cleared, so that clean-up is
            // the same for success and failure.
            std::exception_ptr failure;
            try {
                const StepResponseCapture capture;
                auto download = step->call();
                co_await std::move(download);
            } catch (...) {
                failure = std::current_exception();
            }
            *pagesOpen = false;
            // The callback holds the run's control: a caller that keeps its
            // steps (the manual sync page's run) would otherwise keep the run,
            // and what it holds, alive through its own step.
            step->onProgress = {};
            // The error goes out first, then the step is counted as executed all the same and the
            // loop goes on.
            if (failure) control->emitError(reportStepFailure(failure));
            ++executed;
            control->emitInformation({percentOf(executed, total), name});
        } else {
            // Unlike a paged step, this one is counted and announced before its call: the third of
            // four shows 75 while it is still running.
            ++executed;
            control->emitInformation({percentOf(executed, total), name});
            std::exception_ptr failure;
            try {
                const StepResponseCapture capture;
                auto download = step->call();
                co_await std::move(download);
            } catch (...) {
                failure = std::current_exception();
            }
            if (failure) {
                control->emitError(reportStepFailure(failure));
                co_return false;
            }
        }
    }
    // Also reached after a paged step has failed, so this record means the list was walked to its
    // end, not that each step succeeded.
    if (options.emitCompletion && !control->cancelled) control->emitInformation({100.0, QStringLiteral("Sync complete!")});
    co_return true;
}

SyncStream InitialSync::call() const {
    return SyncStream([manager = manager_, session = session_](std::shared_ptr<SyncSubscription::Control> control)
                          -> QCoro::Task<void> {
        const zt_core::Industry industry = session->industry();
        ManualSyncOptions bootstrap;
        // Out of 100, the single settings step moves the bar from 0 to 1 percent; the completion
        // record is held back because 100 would appear before the main download.
        bootstrap.totalSyncUseCasesOverride = 100;
        bootstrap.emitCompletion = false;
        const SyncSteps first = manager->getBootstrapSyncUseCases();
        auto settings = ManualSync::run(first, bootstrap, control);
        co_await std::move(settings);
        if (control->cancelled) co_return;
        // Built only now, so the settings just stored decide the gated steps.
        const SyncSteps rest = manager->getPostSettingsSyncUseCases(industry);
        ManualSyncOptions post;
        // Counting goes on from the settings step: with 49 further steps the total is 50, and the
        // first one without pages shows 2 of 50, or 4 percent. The start record is left out so the
        // bar is not announced twice.
        post.initialExecuted = static_cast<int>(first.size());
        post.totalSyncUseCasesOverride = static_cast<int>(first.size() + rest.size());
        post.emitStart = false;
        auto download = ManualSync::run(rest, post, control);
        co_await std::move(download);
    });
}

}  // namespace zt_sync
