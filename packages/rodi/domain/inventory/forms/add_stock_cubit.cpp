/*
 * Fetches the document that stock is received against and turns the answer into a state, then into
 * the mode and lines an operation page opens with. The constructor fills in missing sources, and
 * load() picks the loader that fits the request. The four loaders share one course: refuse while
 * loading, emit Loading, await the source, then emit an error or the document. The state is also
 * the lock between them, so a running load of one kind blocks the other kinds too.
 * addStockOpening() takes the resulting state from there.
 */
#include "rodi/domain/inventory/forms/add_stock_cubit.h"

#include <memory>

#include <QPointer>

#include "rodi/domain/usecases/inventory/inventory_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/service_locator/inject_or_null.h"

namespace rodi {

namespace {

const QString kNotRegistered = QStringLiteral("Stock documents are not available");

}  // namespace

// The sources are tested one by one, so a caller can replace a single one and keep the registered
// use cases for the rest.
AddStockCubit::AddStockCubit(Sources sources, QObject* parent)
    : zt_core::Cubit<AddStockState>(AddStockInitial{}, parent), sources_(std::move(sources)) {
    using zt_core::Error;
    if (!sources_.purchaseOrder) {
        sources_.purchaseOrder = [](zt_core::PurchaseOrderRequest request)
            -> QCoro::Task<zt_core::Resource<zt_core::PurchaseOrderResponse>> {
            // Looked up at each call and not at construction, so a use case registered after the
            // cubit was made is still found. The lambda captures nothing, which matters in a
            // coroutine: captures live in the closure and not in the coroutine's own frame.
            auto use = zt_core::injectOrNull<PurchaseOrderUseCase>();
            if (!use) co_return Error<zt_core::PurchaseOrderResponse>{kNotRegistered};
            co_return co_await use->getPurchaseOrderDetail(std::move(request));
        };
    }
    if (!sources_.requisition) {
        sources_.requisition = [](zt_core::StockRequisitionRequest request)
            -> QCoro::Task<zt_core::Resource<zt_core::RequisitionResponse>> {
            auto use = zt_core::injectOrNull<StockRequisitionUseCase>();
            if (!use) co_return Error<zt_core::RequisitionResponse>{kNotRegistered};
            co_return co_await use->getStockRequisitionDetail(std::move(request));
        };
    }
    if (!sources_.transfer) {
        sources_.transfer = [](zt_core::StockTransactionRequest request)
            -> QCoro::Task<zt_core::Resource<zt_core::AddStockTransferResponse>> {
            auto use = zt_core::injectOrNull<StockTransactionUseCase>();
            if (!use) co_return Error<zt_core::AddStockTransferResponse>{kNotRegistered};
            co_return co_await use->getStockTransactionDetail(std::move(request));
        };
    }
    if (!sources_.vendorBill) {
        // A vendor bill is answered in the purchase order's type, which lets both share one result
        // state.
        sources_.vendorBill = [](zt_core::VendorBillDetailRequest request)
            -> QCoro::Task<zt_core::Resource<zt_core::PurchaseOrderResponse>> {
            auto use = zt_core::injectOrNull<VendorBillUseCase>();
            if (!use) co_return Error<zt_core::PurchaseOrderResponse>{kNotRegistered};
            co_return co_await use->getVendorBillDetail(std::move(request));
        };
    }
}

// Beyond the common course, this loader turns away an order that is already fulfilled.
QCoro::Task<void> AddStockCubit::getPurchaseOrderDetail(zt_core::PurchaseOrderRequest request) {
    // Loading is what loading() tests, so any way out after the next line must emit another state
    // while the cubit lives; otherwise later loads would be dropped for good.
    if (loading()) co_return;
    emitState(AddStockLoading{});
    QPointer<AddStockCubit> self(this);
    auto asking = sources_.purchaseOrder(std::move(request));
    auto answer = co_await std::move(asking);
    // The cubit may be destroyed during the await, and from here on even emitState() would touch a
    // dead object.
    if (!self) co_return;
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::PurchaseOrderResponse>>(&answer)) {
        emitState(AddStockError{failed->message});
        co_return;
    }
    // A non-const reference into the answer, so that the response can be moved into the state at
    // the end and not copied.
    auto& order = std::get<zt_core::Result<zt_core::PurchaseOrderResponse>>(answer).data;
    // Tested before the id, so a fulfilled order without a usable id is still reported as
    // fulfilled.
    if (add_stock::alreadyFulfilled(order)) {
        emitState(AddStockError{kAlreadyFulfilled});
        co_return;
    }
    if (!add_stock::purchaseOrderIdOf(order)) {
        emitState(AddStockError{kNoDocument});
        co_return;
    }
    emitState(PurchaseOrderResult{std::move(order)});
}

// Emits the same PurchaseOrderResult as an order does, so addStockOpening() treats a bill like
// one. The fulfilment status is not looked at here.
QCoro::Task<void> AddStockCubit::getVendorBillDetail(zt_core::VendorBillDetailRequest request) {
    if (loading()) co_return;
    emitState(AddStockLoading{});
    QPointer<AddStockCubit> self(this);
    auto asking = sources_.vendorBill(std::move(request));
    auto answer = co_await std::move(asking);
    if (!self) co_return;
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::PurchaseOrderResponse>>(&answer)) {
        emitState(AddStockError{failed->message});
        co_return;
    }
    auto& bill = std::get<zt_core::Result<zt_core::PurchaseOrderResponse>>(answer).data;
    // The bill's id is read from the purchase order id of its first summary; blank, "0" and "-1"
    // count as no document.
    if (!add_stock::purchaseOrderIdOf(bill)) {
        emitState(AddStockError{kNoDocument});
        co_return;
    }
    emitState(PurchaseOrderResult{std::move(bill)});
}

// Follows the common course; the requisition passes if its first summary has an id above 0.
QCoro::Task<void> AddStockCubit::getStockRequisitionDetail(zt_core::StockRequisitionRequest request) {
    if (loading()) co_return;
    emitState(AddStockLoading{});
    QPointer<AddStockCubit> self(this);
    auto asking = sources_.requisition(std::move(request));
    auto answer = co_await std::move(asking);
    if (!self) co_return;
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::RequisitionResponse>>(&answer)) {
        emitState(AddStockError{failed->message});
        co_return;
    }
    auto& requisition = std::get<zt_core::Result<zt_core::RequisitionResponse>>(answer).data;
    if (!add_stock::requisitionIdOf(requisition)) {
        emitState(AddStockError{kNoDocument});
        co_return;
    }
    emitState(StockRequisitionResult{std::move(requisition)});
}

// Follows the common course with the transfer's own id test, which also wants a number above 0.
QCoro::Task<void> AddStockCubit::getStockTransactionDetail(zt_core::StockTransactionRequest request) {
    if (loading()) co_return;
    emitState(AddStockLoading{});
    QPointer<AddStockCubit> self(this);
    auto asking = sources_.transfer(std::move(request));
    auto answer = co_await std::move(asking);
    if (!self) co_return;
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::AddStockTransferResponse>>(&answer)) {
        emitState(AddStockError{failed->message});
        co_return;
    }
    auto& transfer = std::get<zt_core::Result<zt_core::AddStockTransferResponse>>(answer).data;
    if (!add_stock::stockTransferIdOf(transfer)) {
        emitState(AddStockError{kNoDocument});
        co_return;
    }
    emitState(StockTransferResult{std::move(transfer)});
}

// Taking the request by value keeps it in this coroutine's frame, so the pointers below stay valid
// while the chosen loader is awaited. The test for a running load is left to that loader, so a
// dropped request simply returns with the state unchanged.
QCoro::Task<void> AddStockCubit::load(add_stock::SourceRequest request) {
    if (auto* po = std::get_if<zt_core::PurchaseOrderRequest>(&request)) {
        co_await getPurchaseOrderDetail(std::move(*po));
    } else if (auto* transfer = std::get_if<zt_core::StockTransactionRequest>(&request)) {
        co_await getStockTransactionDetail(std::move(*transfer));
    } else if (auto* requisition = std::get_if<zt_core::StockRequisitionRequest>(&request)) {
        co_await getStockRequisitionDetail(std::move(*requisition));
    } else if (auto* bill = std::get_if<zt_core::VendorBillDetailRequest>(&request)) {
        co_await getVendorBillDetail(std::move(*bill));
    }
}

// Works on its own copy of the mode and sets the one id that belongs to the document; the mode's
// other fields pass through as the caller gave them.
std::optional<AddStockOpening> addStockOpening(AddStockMode mode, const AddStockState& state) {
    if (const auto* po = std::get_if<PurchaseOrderResult>(&state)) {
        mode.purchaseOrderId = add_stock::purchaseOrderIdOf(po->response);
        return AddStockOpening{std::move(mode), add_stock::mapPurchaseOrderItems(po->response)};
    }
    if (const auto* transfer = std::get_if<StockTransferResult>(&state)) {
        mode.stockTransferId = add_stock::stockTransferIdOf(transfer->response);
        // A transfer without a detail list still opens, with no lines: the mapper's nullopt
        // becomes an empty vector. Requisitions below do the same, while the purchase order mapper
        // returns a plain vector and needs no fallback.
        return AddStockOpening{std::move(mode), add_stock::mapStockTransferItems(transfer->response).value_or(
                                                    std::vector<zt_core::CartItem>{})};
    }
    if (const auto* requisition = std::get_if<StockRequisitionResult>(&state)) {
        mode.requisitionId = add_stock::requisitionIdOf(requisition->response);
        return AddStockOpening{std::move(mode), add_stock::mapRequisitionItems(requisition->response).value_or(
                                                    std::vector<zt_core::CartItem>{})};
    }
    // Reached for the initial, loading and error states.
    return std::nullopt;
}

}  // namespace rodi
