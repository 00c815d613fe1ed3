#include "zt_auth/first_sync/initial_sync_cubit.h"

#include <memory>
#include <utility>

#include <QPointer>

#include "zt_auth/session/session_manager.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_logging/engine/guarded_zone.h"

namespace zt_auth {

namespace {

// What one run keeps while it is listened to.
struct InitialSyncRun {
    bool failed = false;
    QString lastMessage;
};

}  // namespace

InitialSyncCubit::InitialSyncCubit(QObject* parent) : Cubit(InitialSyncInitial{}, parent) {
    try {
        runner_ = zt_core::CoreDependencyInjection::inject<zt_sync::InitialSync>();
    } catch (const std::exception& e) {
        lookupFailure_ = QString::fromUtf8(e.what());
    }
}

void InitialSyncCubit::startSync() {
    if (!runner_) {
        emitState(InitialSyncError{lookupFailure_, QString()});
        return;
    }
    if (!subscription_.isRunning()) {
        startRun();
        return;
    }
    // A second retry while the first waits asks for the same one new run.
    if (std::exchange(restartPending_, true)) return;
    subscription_.cancel();
    QPointer<InitialSyncCubit> self(this);
    subscription_.whenEnded([self] {
        if (!self) return;
        self->restartPending_ = false;
        self->startRun();
    });
}

void InitialSyncCubit::startRun() {
    auto run = std::make_shared<InitialSyncRun>();
    auto emitNext = emitter();
    // The subscription is the holder's, so nothing is heard once it is gone.
    subscription_ = runner_->call().listen(
        [run, emitNext](const zt_sync::SyncEvent& event) {
            if (event.error) {
                run->failed = true;
                emitNext(InitialSyncError{*event.error, run->lastMessage});
                return;
            }
            if (!event.information || run->failed) return;
            emitNext(InitialSyncProgress{*event.information});
            run->lastMessage = event.information->message;
        },
        [run, emitNext] {
            if (run->failed || !emitNext.isAlive()) return;
            zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->putBool(QStringLiteral("initial_sync"),
                                                                                       true);
            zt_core::SettingHelper::setLastMandatorySyncDate(zt_core::DateTimeUtils::getCurrentDateOnly());
            // The chain and store just stored are the session's from now on
            // (their currency, their names in the log context).
            zt_logging::runGuarded(SessionManager::instance().getMeta(), QStringLiteral("InitialSync"));
            emitNext(InitialSyncOnComplete{});
        });
}

}  // namespace zt_auth

#include "moc_initial_sync_cubit.cpp"
