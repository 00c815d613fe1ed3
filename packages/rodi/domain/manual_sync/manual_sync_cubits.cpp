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
        steps = zt_sync::SyncManager(zt_core::CoreDependencyInjection::locator()).getSyncUseCases(industry);
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().error(QStringLiteral("The sync steps could not be listed: ") +
                                                    QString::fromUtf8(e.what()),
                                                QStringLiteral("ManualSyncPage"));
    }
    emitState(SyncOptionResult{std::move(steps)});
}

std::optional<zt_sync::SyncSteps> SyncOptionCubit::steps() const {
    if (const auto* result = std::get_if<SyncOptionResult>(&state())) return result->steps;
    return std::nullopt;
}

// ---- ManualSyncCubit ----

const ManualSyncRunData& runDataOf(const ManualSyncState& state) {
    return std::visit([](const auto& s) -> const ManualSyncRunData& { return s; }, state);
}

namespace {

// What one run keeps while it is listened to.
struct ManualSyncRun {
    int id = 0;
    zt_sync::SyncSteps steps;
    QString groupName;
    SyncItemList items;
    bool failed = false;
    QString lastMessage;
};

}  // namespace

ManualSyncCubit::ManualSyncCubit(QObject* parent) : Cubit(ManualSyncInitial{}, parent) {
    try {
        runner_ = zt_core::CoreDependencyInjection::inject<zt_sync::ManualSync>();
    } catch (const std::exception& e) {
        lookupFailure_ = QString::fromUtf8(e.what());
    }
}

ManualSyncCubit::~ManualSyncCubit() = default;

void ManualSyncCubit::startSync(zt_sync::SyncSteps steps, QString groupName) {
    auto run = std::make_shared<ManualSyncRun>();
    run->id = ++latestRun_;
    run->steps = std::move(steps);
    run->groupName = std::move(groupName);
    run->items = startingSyncItems(run->steps);
    ManualSyncProgress starting;
    starting.items = run->items;
    starting.steps = run->steps;
    starting.groupName = run->groupName;
    starting.information = {0.0, QStringLiteral("Starting sync...")};
    emitState(starting);
    if (!runner_) {
        run->failed = true;
        ManualSyncError failed;
        failed.items = itemsAfterError(run->items, lookupFailure_);
        failed.steps = run->steps;
        failed.groupName = run->groupName;
        emitState(std::move(failed));
        return;
    }
    std::erase_if(runs_, [](const zt_sync::SyncSubscription& s) { return !s.isRunning(); });
    auto emitNext = emitter();
    QPointer<ManualSyncCubit> self(this);
    const auto current = [self, run] { return self && self->latestRun_ == run->id; };
    runs_.push_back(runner_->call(run->steps).listen(
        [run, emitNext, current](const zt_sync::SyncEvent& event) {
            if (run->failed || !current()) return;
            if (event.error) {
                run->failed = true;
                run->items = itemsAfterError(run->items, *event.error);
                ManualSyncError failed;
                failed.items = run->items;
                failed.steps = run->steps;
                failed.groupName = run->groupName;
                emitNext(std::move(failed));
                return;
            }
            if (!event.information) return;
            const zt_sync::SyncInformation& information = *event.information;
            run->items = itemsAfterProgress(run->items, run->steps, information);
            ManualSyncProgress progress;
            progress.items = run->items;
            progress.steps = run->steps;
            progress.groupName = run->groupName;
            progress.information = information;
            emitNext(std::move(progress));
            if (!information.message.trimmed().toLower().contains(QStringLiteral("complete"))) {
                run->lastMessage = information.message;
            }
        },
        [run, emitNext, current] {
            if (run->failed || !current()) return;
            for (SyncItemStatus& item : run->items) item = item.copyWith(SyncItemState::completed);
            ManualSyncOnComplete complete;
            complete.items = run->items;
            complete.steps = run->steps;
            complete.groupName = run->groupName;
            complete.lastMessage = run->lastMessage;
            emitNext(std::move(complete));
            SyncRefreshBus::notifyManualSyncCompleted();
        }));
}

bool ManualSyncCubit::hasRunsGoing() const {
    return std::any_of(runs_.begin(), runs_.end(), [](const zt_sync::SyncSubscription& s) { return s.isRunning(); });
}

// ---- the developer switches ----

ManualSyncDebugSwitches ManualSyncDebugSwitches::read() {
    ManualSyncDebugSwitches switches;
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
