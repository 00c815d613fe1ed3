/*
 * Lists the steps a manual sync can run, runs chosen groups of them and folds overlapping runs
 * into one state for listeners. startSync adds a record to sitting_ and a subscription to runs_;
 * the subscription's callbacks update the record as events arrive. What listeners see when a run
 * ends is worked out afresh from the records, so a record must be changed before sittingState is
 * called. The developer switches at the end are read separately from the stored preferences.
 */
#include "rodi/domain/manual_sync/manual_sync_cubits.h"

#include <algorithm>
#include <utility>

#include "rodi/domain/common/sync_refresh_bus.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_logging/console/developer_console.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

// ---- SyncOptionCubit ----

void SyncOptionCubit::getSyncOption(const zt_core::Industry& industry) {
    zt_logging::developerLog({.message = QStringLiteral("INDUSTRY: ") + zt_core::toString(industry.industryType),
                              .name = QStringLiteral("ManualSync")});
    emitState(SyncOptionLoading{});
    zt_sync::SyncSteps steps;
    try {
        // If this throws, steps stays empty and the result below is still emitted, so listeners
        // leave the loading state with an empty list.
        steps = zt_sync::SyncManager(zt_core::CoreDependencyInjection::locator()).getSyncUseCases(industry);
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().error(QStringLiteral("The sync steps could not be listed: ") +
                                                    QString::fromUtf8(e.what()),
                                                QStringLiteral("ManualSyncPage"));
    }
    emitState(SyncOptionResult{std::move(steps)});
}

std::optional<zt_sync::SyncSteps> SyncOptionCubit::steps() const {
    // Before a result there is nullopt, which differs from the empty list left by a failed
    // listing.
    if (const auto* result = std::get_if<SyncOptionResult>(&state())) return result->steps;
    return std::nullopt;
}

// ---- ManualSyncCubit ----

const ManualSyncRunData& runDataOf(const ManualSyncState& state) {
    // This compiles because each alternative derives from ManualSyncRunData. The reference points
    // into the given state, so that state must outlive it.
    return std::visit([](const auto& s) -> const ManualSyncRunData& { return s; }, state);
}

// What one run of the sitting keeps.
struct ManualSyncRun {
    int id = 0;
    zt_sync::SyncSteps steps;
    QString groupName;
    SyncItemList items;
    zt_sync::SyncInformation information{0.0, QStringLiteral("Starting sync...")};
    bool failed = false;
    bool completed = false;
    QString lastMessage;
    QString errorMessage;

    // Both flags start false and the callbacks stop at a run that is no longer going, so the first
    // ending wins.
    bool going() const { return !failed && !completed; }
    template <typename State>
    State stateOf() const {
        // Fills just the shared base fields; the caller adds information or lastMessage where the
        // state has one.
        State state;
        state.items = items;
        state.steps = steps;
        state.groupName = groupName;
        return state;
    }
};

ManualSyncCubit::ManualSyncCubit(QObject* parent) : Cubit(ManualSyncInitial{}, parent) {
    try {
        runner_ = zt_core::CoreDependencyInjection::inject<zt_sync::ManualSync>();
    } catch (const std::exception& e) {
        // The failure is kept instead of thrown, so the cubit can be built and startSync can
        // report the message later.
        lookupFailure_ = QString::fromUtf8(e.what());
    }
}

ManualSyncCubit::~ManualSyncCubit() = default;

const ManualSyncRun* ManualSyncCubit::latestOfGroup(const QString& groupName) const {
    // Searches from the newest run, so a rerun hides the group's earlier outcome. The pointer
    // stays owned by sitting_, which keeps its records for the cubit's lifetime.
    for (auto run = sitting_.rbegin(); run != sitting_.rend(); ++run) {
        if ((*run)->groupName == groupName) return run->get();
    }
    return nullptr;
}

std::optional<ManualSyncGroupOutcome> ManualSyncCubit::groupOutcome(const QString& groupName) const {
    const ManualSyncRun* run = latestOfGroup(groupName);
    if (!run) return std::nullopt;
    if (run->failed) return ManualSyncGroupOutcome{SyncItemState::failed, run->errorMessage};
    if (run->completed) return ManualSyncGroupOutcome{SyncItemState::completed, {}};
    return ManualSyncGroupOutcome{SyncItemState::syncing, {}};
}

ManualSyncState ManualSyncCubit::sittingState() const {
    // The newest run still going is the one followed; once none goes, the
    // sitting ends on the newest failure a group still holds, else on the
    // newest run's completion.
    for (auto run = sitting_.rbegin(); run != sitting_.rend(); ++run) {
        if (!(*run)->going()) continue;
        auto progress = (*run)->stateOf<ManualSyncProgress>();
        progress.information = (*run)->information;
        return progress;
    }
    for (auto run = sitting_.rbegin(); run != sitting_.rend(); ++run) {
        // If group A fails in run 1 and completes in run 3, run 1 is passed over because A's
        // latest run is 3. A failure of group B in run 2 would still be reported.
        if ((*run)->failed && latestOfGroup((*run)->groupName) == run->get()) return (*run)->stateOf<ManualSyncError>();
    }
    if (sitting_.empty()) return ManualSyncInitial{};
    auto complete = sitting_.back()->stateOf<ManualSyncOnComplete>();
    complete.lastMessage = sitting_.back()->lastMessage;
    return complete;
}

void ManualSyncCubit::startSync(zt_sync::SyncSteps steps, QString groupName) {
    auto run = std::make_shared<ManualSyncRun>();
    run->id = ++latestRun_;
    run->steps = std::move(steps);
    run->groupName = std::move(groupName);
    run->items = startingSyncItems(run->steps);
    // Stored before the first emit, so a listener asking for groupOutcome during that emit already
    // gets syncing.
    sitting_.push_back(run);
    ManualSyncProgress starting = run->stateOf<ManualSyncProgress>();
    starting.information = run->information;
    emitState(starting);
    if (!runner_) {
        run->failed = true;
        run->errorMessage = lookupFailure_;
        run->items = itemsAfterError(run->items, lookupFailure_);
        emitState(sittingState());
        return;
    }
    // Drops subscriptions that have ended, so runs_ doesn't grow with each start.
    std::erase_if(runs_, [](const zt_sync::SyncSubscription& s) { return !s.isRunning(); });
    auto emitNext = emitter();
    // Turns null when the cubit is destroyed, so callbacks can tell. The record is shared with
    // them and outlives the cubit if needed.
    QPointer<ManualSyncCubit> self(this);
    // Every run of the sitting is heard: one overtaken by a newer run still
    // ends in its group's outcome, and its failure in the sitting's summary.
    const auto followed = [self, run] {
        // True just for the newest run still going. With runs 1 and 2 going, only run 2 emits
        // progress; once run 2 ends, run 1 is followed again.
        if (!self) return false;
        for (auto other = self->sitting_.rbegin(); other != self->sitting_.rend(); ++other) {
            if ((*other)->going()) return other->get() == run.get();
        }
        return false;
    };
    runs_.push_back(runner_->call(run->steps).listen(
        [self, run, emitNext, followed](const zt_sync::SyncEvent& event) {
            if (!run->going() || !self) return;
            if (event.error) {
                run->failed = true;
                run->errorMessage = *event.error;
                run->items = itemsAfterError(run->items, *event.error);
                // While another run is going this emits that run's progress, and the failure shows
                // once none goes.
                emitNext(self->sittingState());
                return;
            }
            if (!event.information) return;
            const zt_sync::SyncInformation& information = *event.information;
            // Updated even when the run isn't followed, so its progress is current if it takes
            // over later.
            run->items = itemsAfterProgress(run->items, run->steps, information);
            run->information = information;
            // A message such as "Sync Complete" is skipped, leaving the last step's message for
            // the completion state.
            if (!information.message.trimmed().toLower().contains(QStringLiteral("complete"))) {
                run->lastMessage = information.message;
            }
            if (!followed()) return;
            ManualSyncProgress progress = run->stateOf<ManualSyncProgress>();
            progress.information = information;
            emitNext(std::move(progress));
        },
        [self, run, emitNext] {
            // A failed run can also reach its end here; returning keeps its failure and sends no
            // refresh notice.
            if (!run->going()) return;
            run->completed = true;
            // Marks each item completed, including those no progress event had moved that far.
            for (SyncItemStatus& item : run->items) item = item.copyWith(SyncItemState::completed);
            if (self) emitNext(self->sittingState());
            // Outside the check on self, so the bus hears of the finished run even when the cubit
            // is gone.
            SyncRefreshBus::notifyManualSyncCompleted();
        }));
}

bool ManualSyncCubit::hasRunsGoing() const {
    // Asks the subscriptions, not the records: a run already marked failed may still be working,
    // so this can be true while isRunning() is false.
    return std::any_of(runs_.begin(), runs_.end(), [](const zt_sync::SyncSubscription& s) { return s.isRunning(); });
}

// ---- the developer switches ----

ManualSyncDebugSwitches ManualSyncDebugSwitches::read() {
    ManualSyncDebugSwitches switches;
    // Without registered preferences the switches keep their false defaults.
    if (!zt_core::CoreDependencyInjection::isRegistered<zt_core::AppPreference>()) return switches;
    const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    const auto on = [&prefs](const char* key) {
        const QString name = QString::fromLatin1(key);
        return prefs->containKey(name) && prefs->getBool(name, false);
    };
    switches.actions = on("enable_manual_sync_debug_actions");
    switches.individualSync = on("enable_individual_sync_button");
    switches.viewTable = on("enable_view_table_button");
    switches.viewApiResponse = on("enable_view_api_response_button");
    return switches;
}

}  // namespace rodi

#include "moc_manual_sync_cubits.cpp"
