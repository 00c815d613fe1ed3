#pragma once

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include "rodi/domain/manual_sync/manual_sync_rules.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/catalogue/industry.h"

namespace rodi {

// ---- which steps can be synced ----

struct SyncOptionInitial {};
struct SyncOptionLoading {};
struct SyncOptionResult {
    zt_sync::SyncSteps steps;
    SyncGroups getGroups() const { return groupSyncSteps(steps); }
};
using SyncOptionState = std::variant<SyncOptionInitial, SyncOptionLoading, SyncOptionResult>;

class SyncOptionCubit : public zt_core::Cubit<SyncOptionState> {
    Q_OBJECT
public:
    explicit SyncOptionCubit(QObject* parent = nullptr) : Cubit(SyncOptionInitial{}, parent) {}

    // The settings step and the industry's steps the store's settings allow;
    // a plan that cannot be built gives no steps (logged).
    void getSyncOption(const zt_core::Industry& industry);
    // The steps once loaded.
    std::optional<zt_sync::SyncSteps> steps() const;
};

// ---- one manual sync run ----

// What every run state carries.
struct ManualSyncRunData {
    SyncItemList items;
    zt_sync::SyncSteps steps;
    QString groupName;
};
struct ManualSyncInitial : ManualSyncRunData {};
struct ManualSyncProgress : ManualSyncRunData {
    zt_sync::SyncInformation information;
};
struct ManualSyncOnComplete : ManualSyncRunData {
    QString lastMessage;
};
struct ManualSyncError : ManualSyncRunData {};
using ManualSyncState = std::variant<ManualSyncInitial, ManualSyncProgress, ManualSyncOnComplete, ManualSyncError>;

const ManualSyncRunData& runDataOf(const ManualSyncState& state);

struct ManualSyncRun;

// How a group's latest run of the sitting stands: going, completed, or
// failed with the back office's or the step's message.
struct ManualSyncGroupOutcome {
    SyncItemState state = SyncItemState::pending;
    QString message;
};

// Runs lists of steps through the step runner and tracks each step's state.
// A new run may start while one goes (a search suggestion, the sheet's
// "Sync"): the state follows the newest run still going, and every run is
// heard to its end, so that one overtaken still leaves its group's outcome.
// Once no run goes, the state is the newest failure that a group still holds
// (until that group runs again), else the newest run's completion. A run
// that failed stays failed: its later records (a paged step's failure lets
// the runner go on) are ignored. A run that ends without an error announces
// itself on the sync refresh bus.
class ManualSyncCubit : public zt_core::Cubit<ManualSyncState> {
    Q_OBJECT
public:
    // The runner is looked up now; a missing one fails every run.
    explicit ManualSyncCubit(QObject* parent = nullptr);
    ~ManualSyncCubit() override;

    // Starts the run and returns once it is listened to; never throws.
    void startSync(zt_sync::SyncSteps steps, QString groupName);

    bool isRunning() const { return std::holds_alternative<ManualSyncProgress>(state()); }
    // Whether the work of any run started here is unfinished.
    bool hasRunsGoing() const;
    // The outcome of the group's latest run of the sitting; none before one.
    std::optional<ManualSyncGroupOutcome> groupOutcome(const QString& groupName) const;

private:
    const ManualSyncRun* latestOfGroup(const QString& groupName) const;
    ManualSyncState sittingState() const;

    std::shared_ptr<zt_sync::ManualSync> runner_;
    QString lookupFailure_;
    int latestRun_ = 0;
    std::vector<zt_sync::SyncSubscription> runs_;
    std::vector<std::shared_ptr<ManualSyncRun>> sitting_;
};

// The developer switches of the details sheet's debug actions; each false
// when absent.
struct ManualSyncDebugSwitches {
    bool actions = false;
    bool individualSync = false;
    bool viewTable = false;
    bool viewApiResponse = false;

    static ManualSyncDebugSwitches read();
};

}  // namespace rodi
