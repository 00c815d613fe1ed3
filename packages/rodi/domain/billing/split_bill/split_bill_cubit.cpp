/*
 * Stores a split bill and prepares its print jobs. saveAndSync reads the source order, stores the
 * split, reads the source and the targets back, and pairs the print lines with those orders. An
 * error up to and including the store ends in SplitBillFailure; after it, read errors only become
 * a warning on SplitBillSuccess. The cubit may be destroyed during a wait, so the guarded pointer
 * is checked after each one before a member is touched.
 */
#include "rodi/domain/billing/split_bill/split_bill_cubit.h"

#include <exception>
#include <map>

#include <QPointer>

#include "zt_core/network/resource.h"

namespace rodi {

namespace {

// The order a target becomes, as the store makes it, for a target whose
// order could not be read back.
zt_core::OrderDTO splitTargetOrderFromRequest(const zt_core::OrderDTO& source,
                                              const zt_core::SplitBillOrderTarget& target) {
    // Starting from a copy of the source fills the fields that the request does not carry for a
    // target.
    zt_core::OrderDTO order = source;
    order.orderID = target.orderId;
    order.orderRefID = target.orderRefId;
    order.orderStatus = QStringLiteral("BILL_PRINTED");
    if (target.amount) order.totalAmount = target.amount->amount.total();
    return order;
}

QString splitFailureText(std::exception_ptr failure) {
    return zt_core::detail::withoutExceptionPrefix(zt_core::detail::classifyFailure(failure).message);
}

}  // namespace

SplitBillCubit::SplitBillCubit(std::shared_ptr<DedoDodiOrderUseCase> orders, QObject* parent)
    : Cubit(SplitBillInitial{}, parent), orders_(std::move(orders)) {}

zt_core::AmountDetail SplitBillCubit::amountDetailForOrder(const zt_core::OrderDTO& order,
                                                           const zt_core::SplitBillSaveRequest& request) {
    if (order.orderID == request.sourceOrderId) {
        if (request.mainBillAmount) return request.mainBillAmount->amount;
    } else {
        for (const auto& target : request.targets) {
            if (target.orderId != order.orderID) continue;
            if (target.amount) return target.amount->amount;
            // Order ids are taken as unique, so the search ends at the first match even when that
            // target has no amount.
            break;
        }
    }
    return zt_core::AmountDetail::amount(order.totalAmount);
}

QCoro::Task<void> SplitBillCubit::saveAndSync(zt_core::SplitBillSaveRequest request,
                                              SplitBillPrintLines printItemsByOrderId) {
    QPointer<SplitBillCubit> self(this);
    emitState(SplitBillSaving{});
    // Read before the store for two reasons: a missing source stops the run while nothing has
    // changed, and the order found serves as the fallback if the read after the split fails.
    auto before = co_await orders_->getActiveOrderByOrderId(request.sourceOrderId);
    if (!self) co_return;
    if (const auto* error = std::get_if<zt_core::Error<std::optional<zt_core::OrderDTO>>>(&before)) {
        emitState(SplitBillFailure{error->message});
        co_return;
    }
    const auto source = std::get<zt_core::Result<std::optional<zt_core::OrderDTO>>>(before).data;
    if (!source) {
        emitState(SplitBillFailure{QStringLiteral("Order not found")});
        co_return;
    }

    // The exception is kept until the check of self has run, because emitting the failure needs a
    // living cubit.
    std::exception_ptr refused;
    try {
        co_await orders_->splitBill(request);
    } catch (...) {
        refused = std::current_exception();
    }
    if (!self) co_return;
    if (refused) {
        emitState(SplitBillFailure{splitFailureText(refused)});
        co_return;
    }

    // From here the split is stored: a failed read no longer stops the
    // bills from being printed and the other terminals from being told.
    std::optional<QString> warning;
    // Used on both the earlier and the reread source, so the request's main reference reaches the
    // printed order whichever of the two is used.
    const auto withRefId = [&request](zt_core::OrderDTO order) {
        if (request.mainOrderRefId) order.orderRefID = request.mainOrderRefId;
        return order;
    };
    zt_core::OrderDTO resulting = withRefId(*source);
    auto after = co_await orders_->getActiveOrderByOrderId(request.sourceOrderId);
    if (!self) co_return;
    if (const auto* error = std::get_if<zt_core::Error<std::optional<zt_core::OrderDTO>>>(&after)) {
        warning = error->message;
    } else if (const auto& read = std::get<zt_core::Result<std::optional<zt_core::OrderDTO>>>(after).data) {
        resulting = withRefId(*read);
    }

    // Keyed by order id so that the print lines can find their order below. The source is entered
    // first, from the reread or the fallback.
    std::map<QString, zt_core::OrderDTO> byId{{resulting.orderID, resulting}};
    for (const auto& target : request.targets) {
        auto found = co_await orders_->getActiveOrderByOrderId(target.orderId);
        if (!self) co_return;
        if (const auto* error = std::get_if<zt_core::Error<std::optional<zt_core::OrderDTO>>>(&found)) {
            // The first message is kept, so a target's error does not replace the one from the
            // source.
            if (!warning) warning = error->message;
            byId[target.orderId] = splitTargetOrderFromRequest(resulting, target);
        } else if (const auto& order = std::get<zt_core::Result<std::optional<zt_core::OrderDTO>>>(found).data) {
            byId[order->orderID] = *order;
        }
    }

    std::vector<SplitBillPrintJob> jobs;
    for (const auto& [orderId, lines] : printItemsByOrderId) {
        const auto it = byId.find(orderId);
        // A bill without lines makes no job. The loop follows printItemsByOrderId, so the jobs
        // keep that order and not the sorted order of the map.
        if (it == byId.end() || lines.empty()) continue;
        jobs.push_back({it->second, lines, amountDetailForOrder(it->second, request)});
    }
    // The request is moved only here because amountDetailForOrder reads it for each job above.
    emitState(SplitBillSuccess{std::move(resulting), std::move(request), std::move(jobs), std::move(warning)});
}

}  // namespace rodi

#include "moc_split_bill_cubit.cpp"
