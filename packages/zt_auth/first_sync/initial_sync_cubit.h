#pragma once

#include <variant>

#include <QString>

#include "zt_core/cubits/state_holder.h"
#include "zt_sync/download/sync_runners.h"

namespace zt_auth {

struct InitialSyncInitial {};
struct InitialSyncProgress {
    zt_sync::SyncInformation information;
};
struct InitialSyncOnComplete {};
struct InitialSyncError {
    QString message;
    QString lastProgressMessage;  // empty when no record came before the error
};
using InitialSyncState = std::variant<InitialSyncInitial, InitialSyncProgress, InitialSyncOnComplete, InitialSyncError>;

// One run of the first download at a time, as the first-sync page shows it.
// A run that ends without an error stores "initial_sync" (which lets the
// router leave the first-sync page) and today's date as the last mandatory
// sync before it says so; a run with an error never counts as done.
class InitialSyncCubit : public zt_core::Cubit<InitialSyncState> {
    Q_OBJECT
public:
    // The runner is looked up now; a missing one makes every run an error.
    explicit InitialSyncCubit(QObject* parent = nullptr);

    // Starts a run and returns once it is listened to; never throws. A run
    // still going (after an error it may go on with its running step) is
    // cancelled, and the new one starts when it has ended, so two downloads
    // never write at once. Records that come after an error are not shown:
    // the failure stays on screen.
    void startSync();

private:
    void startRun();
    bool restartPending_ = false;

    std::shared_ptr<zt_sync::InitialSync> runner_;
    QString lookupFailure_;
    zt_sync::SyncSubscription subscription_;
};

}  // namespace zt_auth
