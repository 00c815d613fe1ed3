#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>
#include <qcoro/qcorotask.h>

#include "zt_sync/download/sync_manager.h"

namespace zt_sync {

class SyncSession;

// One progress record. A main record gives the share of steps done; a page
// record (isSubProgress) the share of the current step's pages, with the
// share of steps done before it and the step's display name.
struct SyncInformation {
    double progress = 0;
    QString message;
    std::optional<double> overallProgress;
    std::optional<QString> stepName;
    bool isSubProgress = false;

    bool operator==(const SyncInformation&) const = default;
};

// One event of a run: a record, or a step's failure as text (the server's
// message for a failed call).
struct SyncEvent {
    std::optional<SyncInformation> information;
    std::optional<QString> error;
};

// Receives a run's events; a destroyed or cancelled subscription hears
// nothing more, and the run stops after the step that is running.
class SyncSubscription {
public:
    SyncSubscription() = default;
    ~SyncSubscription() { cancel(); }
    SyncSubscription(SyncSubscription&&) = default;
    SyncSubscription& operator=(SyncSubscription&& other) {
        cancel();
        control_ = std::move(other.control_);
        return *this;
    }

    void cancel();
    bool isDone() const;
    // Whether a run is listened to and its work has not finished (a
    // cancelled run still finishes the step it is in).
    bool isRunning() const;
    // Calls `ended` once the run's work has finished, cancelled or not; at
    // once when it has or when there is no run.
    void whenEnded(std::function<void()> ended);

    struct Control;

private:
    friend class SyncStream;
    std::shared_ptr<Control> control_;
};

// A run that starts when it is listened to, once.
class SyncStream {
public:
    using Work = std::function<QCoro::Task<void>(std::shared_ptr<SyncSubscription::Control>)>;
    explicit SyncStream(Work work) : work_(std::move(work)) {}

    // `onEvent` hears each event in order, `onDone` once at the end (not
    // after a cancel).
    SyncSubscription listen(std::function<void(const SyncEvent&)> onEvent, std::function<void()> onDone = {});

private:
    Work work_;
};

struct ManualSyncOptions {
    bool emitCompletion = true;
    bool emitStart = true;
    int initialExecuted = 0;
    std::optional<int> totalSyncUseCasesOverride;
};

// Runs a list of steps strictly one after another. A step without pages
// that fails ends the run; a paged step that fails does not.
class ManualSync {
public:
    SyncStream call(SyncSteps steps, ManualSyncOptions options = {}) const;

    // The run itself, for a caller that chains runs into one stream. Returns
    // false when a failure ended it.
    static QCoro::Task<bool> run(SyncSteps steps, ManualSyncOptions options,
                                 std::shared_ptr<SyncSubscription::Control> control);
};

// The first download after sign-in: the settings step, then the steps the
// settings just stored allow, as one stream from 0 to 100 percent.
class InitialSync {
public:
    InitialSync(std::shared_ptr<SyncManager> manager, std::shared_ptr<SyncSession> session)
        : manager_(std::move(manager)), session_(std::move(session)) {}

    SyncStream call() const;

private:
    std::shared_ptr<SyncManager> manager_;
    std::shared_ptr<SyncSession> session_;
};

}  // namespace zt_sync
