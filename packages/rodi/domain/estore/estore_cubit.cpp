/*
 * Fetches the web store's figures and settings as two independent coroutines that write to one
 * shared state. Each copies the state current when its answer arrives, changes its own fields and
 * emits the copy, so the answers may come in either order. The figures' fetch is also numbered,
 * because a new range can be picked while an older request is still pending.
 */
#include "rodi/domain/estore/estore_cubit.h"

#include <algorithm>

#include <QPointer>

#include "rodi/domain/usecases/online_orders/online_order_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

namespace {
const QString kNoUseCase = QStringLiteral("The web store is not available");
}  // namespace

EStoreCubit::EStoreCubit(std::shared_ptr<EStoreUseCase> useCase, QObject* parent)
    : Cubit(EStoreState{}, parent), useCase_(std::move(useCase)) {
    using zt_core::CoreDependencyInjection;
    if (!useCase_ && CoreDependencyInjection::isRegistered<EStoreUseCase>()) {
        useCase_ = CoreDependencyInjection::inject<EStoreUseCase>();
    }
}

void EStoreCubit::loadEStore(zt_core::EStoreSettingRequest settings, zt_core::EStoreStatsRequest stats) {
    // Both flags go up in one emission before either fetch starts, so a fetch that completes at
    // once does not have its flag raised again behind it.
    EStoreState next = state();
    next.isStatsLoading = true;
    next.isSettingsLoading = true;
    emitState(std::move(next));
    fetchStats(std::move(stats));
    fetchSettings(std::move(settings));
}

void EStoreCubit::loadStats(zt_core::EStoreStatsRequest stats) {
    EStoreState next = state();
    next.isStatsLoading = true;
    emitState(std::move(next));
    fetchStats(std::move(stats));
}

void EStoreCubit::fetchStats(zt_core::EStoreStatsRequest request) {
    // With two requests numbered 1 and 2, the answer to 1 finds the counter at 2 and is dropped;
    // the loading flag then stays on until answer 2 clears it.
    const quint64 generation = ++statsGeneration_;
    QPointer<EStoreCubit> self(this);
    // The closure holds its own share of the use case and reaches the cubit through a QPointer,
    // which turns null when the cubit is destroyed.
    launch([self, useCase = useCase_, request, generation](zt_core::StateEmitter<EStoreState>) -> QCoro::Task<void> {
        using Stats = zt_core::EStoreStatsData;
        // The answer starts out as the error, so a missing use case goes through the same failure
        // branch as a failed request.
        zt_core::Resource<Stats> answer = zt_core::Error<Stats>{kNoUseCase};
        if (useCase) {
            auto asking = useCase->getEStoreStats(request);
            answer = co_await std::move(asking);
        }
        if (!self || self->statsGeneration_ != generation) co_return;
        // Read after the wait, not before it: a copy taken earlier would undo a settings answer
        // that arrived in between.
        EStoreState next = self->state();
        next.isStatsLoading = false;
        if (const auto* done = std::get_if<zt_core::Result<Stats>>(&answer)) {
            // A figure the back office left out or sent as null is read as -1:
            // it counts nothing, and no tile shows a count below zero.
            Stats figures = done->data;
            for (qint64* figure : {&figures.totalOrder, &figures.totalInvoice, &figures.totalInvoiceAmount}) {
                *figure = std::max<qint64>(0, *figure);
            }
            next.stats = figures;
            next.statsError.reset();
        } else {
            next.statsError = std::get<zt_core::Error<Stats>>(answer).message;
        }
        self->emitState(std::move(next));
    });
}

void EStoreCubit::fetchSettings(zt_core::EStoreSettingRequest request) {
    QPointer<EStoreCubit> self(this);
    launch([self, useCase = useCase_, request](zt_core::StateEmitter<EStoreState>) -> QCoro::Task<void> {
        using Settings = zt_core::EStoreSettingData;
        zt_core::Resource<Settings> answer = zt_core::Error<Settings>{kNoUseCase};
        if (useCase) {
            auto asking = useCase->getEStoreSetting(request);
            answer = co_await std::move(asking);
        }
        if (!self) co_return;
        EStoreState next = self->state();
        next.isSettingsLoading = false;
        if (const auto* done = std::get_if<zt_core::Result<Settings>>(&answer)) {
            next.settings = done->data;
            next.settingsError.reset();
        } else {
            next.settingsError = std::get<zt_core::Error<Settings>>(answer).message;
        }
        self->emitState(std::move(next));
    });
}

}  // namespace rodi

#include "moc_estore_cubit.cpp"
