/*
 * Loads the requisition list and a single requisition's detail through one use case and publishes
 * each step as a state. Both loads share the same state, so a detail result replaces a list result
 * there, while the list itself stays readable through requisitions().
 */
#include "rodi/domain/inventory/purchase_orders/po_requisition_cubit.h"

#include <QPointer>

#include "rodi/domain/usecases/inventory/inventory_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

PoRequisitionCubit::PoRequisitionCubit(std::shared_ptr<StockRequisitionUseCase> useCase, QObject* parent)
    : Cubit(PoRequisitionInitial{}, parent), useCase_(std::move(useCase)) {
    auto& locator = zt_core::CoreDependencyInjection::locator();
    // A use case passed in wins over the locator's. When neither exists useCase_ stays null, which
    // both loads answer with an error state.
    if (!useCase_ && locator.isRegistered<StockRequisitionUseCase>()) {
        useCase_ = locator.get<StockRequisitionUseCase>();
    }
}

QCoro::Task<void> PoRequisitionCubit::getPoRequisitions() {
    emitState(PoRequisitionLoading{});
    if (!useCase_) {
        emitState(PoRequisitionError{QStringLiteral("Requisitions are not available")});
        co_return;
    }
    // The cubit may be destroyed while the coroutine waits; the pointer then reads null, and no
    // member may be touched after the co_await.
    QPointer<PoRequisitionCubit> self(this);
    auto loading = useCase_->getPoStockRequisition();
    const auto answer = co_await std::move(loading);
    if (!self) co_return;
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::PoStockRequisitionResponse>>(&answer)) {
        emitState(PoRequisitionError{failed->message});
        co_return;
    }
    const auto& list = std::get<zt_core::Result<zt_core::PoStockRequisitionResponse>>(answer).data.data;
    if (list.empty()) {
        emitState(PoRequisitionEmpty{});
        co_return;
    }
    // Reached only past the error and empty exits, so a failed or empty reload leaves the earlier
    // list in place.
    requisitions_ = list;
    emitState(PoRequisitionResult{list});
}

QCoro::Task<void> PoRequisitionCubit::getStockRequisitionDetail(zt_core::StockRequisitionRequest request) {
    emitState(PoRequisitionLoading{});
    if (!useCase_) {
        emitState(PoRequisitionError{QStringLiteral("Requisitions are not available")});
        co_return;
    }
    QPointer<PoRequisitionCubit> self(this);
    auto loading = useCase_->getStockRequisitionDetail(std::move(request));
    const auto answer = co_await std::move(loading);
    if (!self) co_return;
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::RequisitionResponse>>(&answer)) {
        emitState(PoRequisitionError{failed->message});
        co_return;
    }
    emitState(PoRequisitionDetailResult{std::get<zt_core::Result<zt_core::RequisitionResponse>>(answer).data});
}

}  // namespace rodi
