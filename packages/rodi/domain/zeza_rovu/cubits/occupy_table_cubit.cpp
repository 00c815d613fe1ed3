#include "rodi/domain/zeza_rovu/cubits/occupy_table_cubit.h"

#include <QPointer>

#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

OccupyTableCubit::OccupyTableCubit(std::shared_ptr<OccupyTableUseCase> useCase, QObject* parent)
    : Cubit(OccupyTableInitial{}, parent),
      useCase_(useCase ? std::move(useCase) : zt_core::CoreDependencyInjection::inject<OccupyTableUseCase>()) {}

QCoro::Task<void> OccupyTableCubit::occupyIfNeeded(zt_core::TableStatus status, bool hasItems, qint64 tableId) {
    if (settled_ || writing_ || !hasItems) co_return;
    if (status != zt_core::TableStatus::empty) {
        settled_ = true;
        co_return;
    }
    emitState(OccupyTableLoading{});
    // The settled flag is set only after a write succeeded; a call that
    // arrives meanwhile (two dishes tapped before the write answered) waits
    // for nothing: its success would reserve the table a second time.
    writing_ = true;
    QPointer<OccupyTableCubit> self(this);
    const auto useCase = useCase_;
    auto write = useCase->call(tableId);
    const zt_core::Resource<bool> result = co_await std::move(write);
    if (!self) co_return;  // the billing screen closed meanwhile
    writing_ = false;
    if (const auto* failed = std::get_if<zt_core::Error<bool>>(&result)) {
        emitState(OccupyTableError{failed->message});
        co_return;
    }
    settled_ = true;
    emitState(OccupyTableSuccess{});
}

}  // namespace rodi

#include "moc_occupy_table_cubit.cpp"
