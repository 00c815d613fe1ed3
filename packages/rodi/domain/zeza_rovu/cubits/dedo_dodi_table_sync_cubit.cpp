/*
 * Turns each update of the watched queue query into a cubit state: start() opens the watch, its
 * callback emits, and close() ends it for good, since closed_ is never cleared and a later start()
 * returns at once.
 */
#include "rodi/domain/zeza_rovu/cubits/dedo_dodi_table_sync_cubit.h"

#include <QPointer>

#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_database/database/watch_query.h"

namespace rodi {

DedoDodiTableSyncCubit::DedoDodiTableSyncCubit(std::shared_ptr<ObserveDedoDodiTableSyncStatusUseCase> useCase,
                                               QObject* parent)
    : Cubit(DedoDodiTableSyncInitial{}, parent),
      useCase_(useCase ? std::move(useCase)
                       : zt_core::CoreDependencyInjection::inject<ObserveDedoDodiTableSyncStatusUseCase>()) {}

// Defined here because unique_ptr needs the complete WatchQuery to delete it, and the header only
// forward-declares it.
DedoDodiTableSyncCubit::~DedoDodiTableSyncCubit() = default;

void DedoDodiTableSyncCubit::start() {
    if (closed_) return;
    emitState(DedoDodiTableSyncLoading{});
    // Dropped before the new call; otherwise the old watch would live until the assignment below.
    watch_.reset();
    QPointer<DedoDodiTableSyncCubit> self(this);
    watch_ = useCase_->call([self](const zt_core::Resource<QSet<QString>>& update) {
        if (!self || self->closed_) return;
        if (const auto* ok = std::get_if<zt_core::Result<QSet<QString>>>(&update)) {
            self->emitState(DedoDodiTableSyncLoaded{ok->data});
        } else {
            self->emitState(DedoDodiTableSyncError{});
        }
    });
}

void DedoDodiTableSyncCubit::close() {
    // Set first, so an update arriving while the watch is torn down is ignored by the callback.
    closed_ = true;
    watch_.reset();
}

}  // namespace rodi

#include "moc_dedo_dodi_table_sync_cubit.cpp"
