/*
 * Drives the processing of a sales-order return, from the choice of actions to the refund and the
 * final post. The initial state derives the offered and the required actions from the return's
 * type, and the chosen ones decide whether a payment is needed. If so, preparePayment checks that
 * the refund is still owed and builds the payment request, and submit then takes the payments that
 * were made. With payments, submit goes through the outbox-backed posting; without them it calls
 * the use case directly. Both methods suspend, so they check that the cubit still exists before
 * they touch its state again.
 */
#include "rodi/domain/sales_documents/sales_order/process_return_sales_order_cubit.h"

#include <algorithm>

#include <QPointer>

#include "rodi/domain/sales_documents/sales_order/post_outcome.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/minor_units.h"
#include "zt_database/daos/sync_outbox_dao.h"

namespace rodi {

using Action = zt_core::ProcessReturnSalesOrderAction;

namespace {

const char* const kCreditPaymentType = "PAYMENT_CREDIT";

// Turns hundredths back into an amount: 1250 becomes 12.5. Sums and comparisons in this code stay
// in whole hundredths, and this is applied at the end.
double fromMinorUnits(qint64 minor) { return static_cast<double>(minor) / 100.0; }

// Approved, and its refund no longer pending.
bool isProcessed(const zt_core::SalesOrderReturn& entry) {
    // A missing order status reads as an empty string, which is not PENDING, so an approved return
    // without one counts as processed.
    return entry.isApproved() && entry.orderStatus.value_or(QString()).trimmed().toUpper() != QLatin1String("PENDING");
}

bool contains(const std::vector<Action>& actions, Action action) {
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

}  // namespace

QString processReturnActionLabel(Action action) {
    switch (action) {
        case Action::returnSalesOrder: return QStringLiteral("Return Sales Order");
        case Action::returnFulfillment: return QStringLiteral("Return Fulfillment");
        case Action::returnInvoice: return QStringLiteral("Return Invoice");
        case Action::updateInventory: return QStringLiteral("Update Inventory");
    }
    // Reached just for a value outside the enumerators. With no default case, a compiler can warn
    // when a new action lacks a label.
    return {};
}

// The type is compared trimmed and in upper case, so " invoiced " matches INVOICED. Each branch
// keeps the required actions a subset of the offered ones, which toggleAction and canSubmit rely
// on.
ProcessReturnSalesOrderState ProcessReturnSalesOrderState::initial(const zt_core::SalesOrderReturn& salesReturn) {
    ProcessReturnSalesOrderState state;
    state.salesReturn = salesReturn;
    const QString type = salesReturn.returnType.trimmed().toUpper();
    // A blank fulfilment id counts as none, which sends an invoiced return to the branch without
    // fulfilment actions.
    const bool namesFulfilment = !salesReturn.fulfillmentID.value_or(QString()).trimmed().isEmpty();
    if (type == QLatin1String("FULFILLED")) {
        state.actions = {Action::returnFulfillment, Action::returnSalesOrder, Action::updateInventory};
        state.requiredActions = {Action::returnFulfillment};
    } else if (type == QLatin1String("INVOICED") && namesFulfilment) {
        // This narrower case has to be tested before the plain INVOICED one, which would otherwise
        // take it and drop the fulfilment and inventory actions.
        state.actions = {Action::returnInvoice, Action::returnFulfillment, Action::returnSalesOrder, Action::updateInventory};
        state.requiredActions = {Action::returnFulfillment, Action::returnInvoice};
    } else if (type == QLatin1String("INVOICED")) {
        state.actions = {Action::returnSalesOrder, Action::returnInvoice};
        state.requiredActions = {Action::returnSalesOrder, Action::returnInvoice};
    } else {
        // Any other type, a blank one included, gets the sales-order return as its single,
        // required action.
        state.actions = {Action::returnSalesOrder};
        state.requiredActions = {Action::returnSalesOrder};
    }
    // Required actions start selected and the optional ones do not. A FULFILLED return thus begins
    // with returnFulfillment alone.
    state.selectedActions = state.requiredActions;
    return state;
}

bool ProcessReturnSalesOrderState::isRequired(Action action) const { return contains(requiredActions, action); }
bool ProcessReturnSalesOrderState::isSelected(Action action) const { return contains(selectedActions, action); }

// Depends on the current selection and not on the type. A FULFILLED return needs no payment at
// first and its button reads Done; once returnSalesOrder is ticked, it needs one and the button
// reads Next.
bool ProcessReturnSalesOrderState::requiresPayment() const {
    return isSelected(Action::returnSalesOrder) || isSelected(Action::returnInvoice);
}

QString ProcessReturnSalesOrderState::submitButtonText() const {
    return requiresPayment() ? QStringLiteral("Next") : QStringLiteral("Done");
}

// A kept payment blocks submission for as long as this state lasts, because the refund has been
// paid and another run could pay it again. The submitting status blocks a second press while the
// first is out.
bool ProcessReturnSalesOrderState::canSubmit() const {
    if (zt_core::toMinorUnits(refundAmount()) <= 0 || status == ProcessReturnSubmitStatus::submitting || paymentKept) {
        return false;
    }
    return std::all_of(requiredActions.begin(), requiredActions.end(), [this](Action a) { return isSelected(a); });
}

// The selection and the status keep their value when none is given, but the message is always
// replaced, so leaving it out clears the old one. Other fields, paymentKept among them, are
// carried over unchanged.
ProcessReturnSalesOrderState ProcessReturnSalesOrderState::copyWith(std::optional<std::vector<Action>> selected,
                                                                    std::optional<ProcessReturnSubmitStatus> nextStatus,
                                                                    std::optional<QString> nextMessage) const {
    ProcessReturnSalesOrderState next = *this;
    if (selected) next.selectedActions = std::move(*selected);
    if (nextStatus) next.status = *nextStatus;
    next.message = std::move(nextMessage);
    return next;
}

std::vector<zt_core::PaymentSplit> processReturnRefundSplits(const std::vector<zt_core::SalesOrderPayment>& payments,
                                                             double amount) {
    // Summed in hundredths, so 0.1 + 0.2 is 0.30 and never 0.30000000000000004.
    std::vector<std::pair<QString, qint64>> sums;
    for (const zt_core::SalesOrderPayment& payment : payments) {
        const QString type = payment.paymentType.trimmed();
        const qint64 minor = zt_core::toMinorUnits(payment.amount);
        // Zero and negative payments, those without a type and those made on credit give nothing
        // to pay back, so they get no split.
        if (minor <= 0 || type.isEmpty() || type.toUpper() == QLatin1String(kCreditPaymentType)) continue;
        auto it = std::find_if(sums.begin(), sums.end(), [&type](const auto& sum) { return sum.first == type; });
        if (it == sums.end()) {
            sums.emplace_back(type, minor);
        } else {
            it->second += minor;
        }
    }
    std::vector<zt_core::PaymentSplit> splits;
    for (const auto& [type, minor] : sums) {
        zt_core::PaymentSplit split;
        split.paymentId = type;
        split.amount = fromMinorUnits(minor);
        splits.push_back(std::move(split));
    }
    // One tender alone pays the refund back, but never more than it took.
    if (splits.size() == 1 && zt_core::toMinorUnits(amount) > 0) {
        // With 20.00 taken by one tender, an amount of 15.00 gives a split of 15.00 and an amount
        // of 25.00 gives 20.00. With two or more tenders, each split stays at what that tender
        // took.
        splits.front().amount = fromMinorUnits(std::min(sums.front().second, zt_core::toMinorUnits(amount)));
    }
    return splits;
}

// The refund is limited to what remains of the order's payments after its other processed returns.
// With 100.00 paid, 70.00 already refunded and a return of 50.00, the result is 30.00.
double refundablePaymentAmount(const zt_core::SalesOrderReturn& salesReturn,
                               const std::vector<zt_core::SalesOrderPayment>& payments,
                               const std::vector<zt_core::SalesOrderReturn>& orderReturns) {
    qint64 paid = 0;
    // Going through the splits leaves out credit payments by the same rule as the refund itself.
    // The zero amount keeps a single tender from being cut down.
    for (const zt_core::PaymentSplit& split : processReturnRefundSplits(payments, 0)) paid += zt_core::toMinorUnits(split.amount);
    qint64 refunded = 0;
    const QString self = salesReturn.refundOrderID.value_or(QString()).trimmed();
    for (const zt_core::SalesOrderReturn& other : orderReturns) {
        const QString id = other.refundOrderID.value_or(QString()).trimmed();
        // This return must not reduce its own refund. When it has no id, no entry is skipped here.
        if (!self.isEmpty() && id == self) continue;
        if (!isProcessed(other)) continue;
        refunded += zt_core::toMinorUnits(other.refundAmount());
    }
    // Refunds above the payments would make the difference negative; the floor turns that into
    // nothing left.
    const qint64 left = std::max<qint64>(0, paid - refunded);
    return fromMinorUnits(std::min(left, zt_core::toMinorUnits(salesReturn.refundAmount())));
}

ProcessReturnSalesOrderCubit::Services ProcessReturnSalesOrderCubit::Services::fromLocator() {
    Services services;
    services.processReturn = zt_core::CoreDependencyInjection::inject<ProcessReturnSalesOrderUseCase>();
    services.orderDetail = zt_core::CoreDependencyInjection::inject<GetSalesOrderDetailUseCase>();
    services.posting = ProcessReturnPostingServices::fromLocator();
    return services;
}

ProcessReturnSalesOrderCubit::ProcessReturnSalesOrderCubit(Services services, zt_core::SalesOrderReturn salesReturn,
                                                           QObject* parent)
    : Cubit(ProcessReturnSalesOrderState::initial(salesReturn), parent), services_(std::move(services)) {
    // A session reader is filled in when none was given, so the methods below call it without a
    // check.
    if (!services_.session) services_.session = signedInSessionMeta;
}

// Required actions and those not offered for this return are ignored without a new state. A change
// clears the previous message and leaves the status as it was.
void ProcessReturnSalesOrderCubit::toggleAction(Action action) {
    const ProcessReturnSalesOrderState& now = state();
    if (now.isRequired(action) || !contains(now.actions, action)) return;
    std::vector<Action> selected = now.selectedActions;
    const auto it = std::find(selected.begin(), selected.end(), action);
    if (it == selected.end()) {
        selected.push_back(action);
    } else {
        selected.erase(it);
    }
    emitState(now.copyWith(std::move(selected), std::nullopt, std::nullopt));
}

// Runs before any money moves. An empty result means either that a failure state was emitted or
// that the cubit was destroyed during a wait. The local checks and the outbox come before the
// server read, so a refund already kept there is stopped without a request.
QCoro::Task<std::optional<ProcessReturnPaymentPlan>> ProcessReturnSalesOrderCubit::preparePayment(
    zt_core::SalesOrderSummary summary, std::vector<zt_core::SalesOrderPayment> payments,
    std::vector<zt_core::SalesOrderReturn> orderReturns) {
    // The pointer turns null when the cubit is destroyed. It has to be tested after each await and
    // before any use of the state, the services or the fail helper, which captures this.
    QPointer<ProcessReturnSalesOrderCubit> self(this);
    const auto fail = [this](const char* message) {
        emitState(state().copyWith(std::nullopt, ProcessReturnSubmitStatus::failure, QString::fromLatin1(message)));
    };
    const zt_core::SalesOrderReturn salesReturn = state().salesReturn;
    const QString refundId = salesReturn.refundOrderID.value_or(QString()).trimmed();
    if (refundId.isEmpty()) {
        fail(kProcessReturnNoDetailsMessage);
        co_return std::nullopt;
    }
    auto reading = services_.session();
    const std::optional<zt_core::SessionMeta> meta = co_await std::move(reading);
    if (!self) co_return std::nullopt;
    if (!meta) {
        fail(kProcessReturnNoDetailsMessage);
        co_return std::nullopt;
    }
    // A refund already paid whose post still waits, or was refused for good,
    // is never paid again; a refused one says so, it is not sent again.
    std::optional<zt_database::SyncOutboxRecord> kept;
    if (services_.posting.outbox) {
        auto asking = services_.posting.outbox->getByIdempotencyKey(refundId);
        kept = co_await std::move(asking);
        if (!self) co_return std::nullopt;
    }
    // A synced record or one of another task type does not block here; the fresh read below then
    // decides whether the return is still pending.
    if (kept && !kept->isSynced && kept->taskType == QLatin1String(kProcessReturnTaskType)) {
        if (zt_database::SyncOutboxDao::isStopped(*kept)) {
            emitState(state().copyWith(std::nullopt, ProcessReturnSubmitStatus::failure,
                                       QString::fromLatin1(kProcessReturnRefusedMessage) +
                                           kept->lastError.value_or(QString()).trimmed()));
        } else {
            fail(kProcessReturnWaitingMessage);
        }
        co_return std::nullopt;
    }
    // What the caller read may be stale: another till may have processed
    // this return (its refund paid there) or another of the order since.
    const QString orderId = summary.salesOrderID.trimmed();
    if (!services_.orderDetail || orderId.isEmpty()) {
        fail(kProcessReturnNoDetailsMessage);
        co_return std::nullopt;
    }
    zt_core::GetSalesOrderDetailRequest detailRequest;
    detailRequest.chainID = meta->chain.chainId;
    detailRequest.salesOrderID = orderId;
    auto rereading = services_.orderDetail->call(detailRequest);
    const zt_core::Resource<zt_core::SalesOrderDetailResponse> fresh = co_await std::move(rereading);
    if (!self) co_return std::nullopt;
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::SalesOrderDetailResponse>>(&fresh)) {
        emitState(state().copyWith(std::nullopt, ProcessReturnSubmitStatus::failure, failed->message));
        co_return std::nullopt;
    }
    const zt_core::SalesOrderDetailResponse& now = std::get<zt_core::Result<zt_core::SalesOrderDetailResponse>>(fresh).data;
    // Ids are compared trimmed on both sides, since refundId was trimmed above. A return that the
    // fresh order no longer lists ends in a failure.
    const auto current = std::find_if(now.returns.begin(), now.returns.end(), [&refundId](const zt_core::SalesOrderReturn& r) {
        return r.refundOrderID.value_or(QString()).trimmed() == refundId;
    });
    if (current == now.returns.end()) {
        fail(kProcessReturnNoDetailsMessage);
        co_return std::nullopt;
    }
    if (!current->isProcessPending()) {
        // Approved but no longer pending means that it was processed in the meantime; otherwise
        // the approval itself is missing.
        fail(current->isApproved() ? kProcessReturnAlreadyProcessedMessage : kProcessReturnNotApprovedMessage);
        co_return std::nullopt;
    }
    // The caller's lists are replaced before they are used, so payments and earlier refunds come
    // from the fresh read. The return's own refund amount still comes from the state.
    payments = now.payments;
    orderReturns = now.returns;
    const double amount = refundablePaymentAmount(salesReturn, payments, orderReturns);
    // Nothing is left when earlier returns used up the payments or when they were all on credit,
    // and no payment is opened for a zero amount.
    if (zt_core::toMinorUnits(amount) <= 0) {
        fail(kProcessReturnNoBalanceMessage);
        co_return std::nullopt;
    }
    ProcessReturnPaymentPlan plan;
    plan.amount = amount;
    // The splits are built from the limited amount. If one tender took 100.00 and 30.00 is
    // refundable, its split is 30.00, the same as the plan's amount.
    const std::vector<zt_core::PaymentSplit> splits = processReturnRefundSplits(payments, amount);
    for (const zt_core::PaymentSplit& split : splits) plan.request.paymentIds << split.paymentId;
    plan.request.customerPhone = summary.customerPhone;
    plan.request.customerName = summary.customerName;
    plan.request.transactionType = QStringLiteral("voidPayment");
    plan.request.amountDetail = zt_core::AmountDetail::amount(amount);
    plan.request.validatePan = false;
    // The payment carries the refund order id, which is also the key of the outbox task that
    // submit stores later.
    plan.request.transactionId = refundId;
    plan.request.paymentSplits = splits;
    plan.request.orderStoreId = summary.storeID;
    co_return plan;
}

// Takes the payments made for the plan, or an empty list when the chosen actions need none.
// Whether payments are present, and not the selection, decides between the two ways of posting
// below.
QCoro::Task<void> ProcessReturnSalesOrderCubit::submit(std::vector<zt_core::OrderPayment> payments) {
    if (!state().canSubmit()) co_return;
    if (state().requiresPayment() && payments.empty()) {
        emitState(state().copyWith(std::nullopt, ProcessReturnSubmitStatus::failure,
                                   QString::fromLatin1(kProcessReturnNoPaymentMessage)));
        co_return;
    }
    QPointer<ProcessReturnSalesOrderCubit> self(this);
    // Emitted before the first await, so canSubmit already refuses a second call while the session
    // is being read.
    emitState(state().copyWith(std::nullopt, ProcessReturnSubmitStatus::submitting, std::nullopt));
    auto reading = services_.session();
    const std::optional<zt_core::SessionMeta> meta = co_await std::move(reading);
    if (!self) co_return;
    const QString refundId = state().salesReturn.refundOrderID.value_or(QString()).trimmed();
    if (!meta || refundId.isEmpty()) {
        emitState(state().copyWith(std::nullopt, ProcessReturnSubmitStatus::failure,
                                   QString::fromLatin1(kProcessReturnNoDetailsMessage)));
        co_return;
    }
    zt_core::ProcessReturnSalesOrderRequest request;
    request.refundOrderID = refundId;
    request.actions = state().selectedActions;
    for (const zt_core::OrderPayment& payment : payments) {
        request.paymentList.push_back(zt_core::ProcessReturnSalesOrderPayment::fromOrderPayment(payment));
    }
    const qint64 chainId = meta->chain.chainId;

    // This route has no stored task, so its result goes straight into the state and paymentKept
    // stays as it is. After a failure canSubmit can be true again.
    if (payments.empty()) {
        // No money moved: a failure leaves nothing to keep, and the user may
        // press again.
        auto posting = services_.processReturn->call(chainId, std::move(request));
        const zt_core::Resource<zt_core::GenericApiResponse> answer = co_await std::move(posting);
        if (!self) co_return;
        if (const auto* done = std::get_if<zt_core::Result<zt_core::GenericApiResponse>>(&answer)) {
            if (const std::optional<QString> unconfirmed = unconfirmedProcessing(done->data)) {
                emitState(state().copyWith(std::nullopt, ProcessReturnSubmitStatus::failure, *unconfirmed));
                co_return;
            }
            emitState(state().copyWith(std::nullopt, ProcessReturnSubmitStatus::success, done->data.message));
        } else {
            emitState(state().copyWith(std::nullopt, ProcessReturnSubmitStatus::failure,
                                       std::get<zt_core::Error<zt_core::GenericApiResponse>>(answer).message));
        }
        co_return;
    }

    // The posting lives in this coroutine's frame and works on its own copy of the services, so
    // storing, sending and marking do not depend on the cubit. If the cubit goes away meanwhile,
    // just the state update is dropped.
    ProcessReturnPosting posting(services_.posting);
    auto sending = posting.post(chainId, std::move(request), std::move(payments));
    const ProcessReturnOutcome outcome = co_await std::move(sending);
    if (!self) co_return;
    ProcessReturnSalesOrderState next = state();
    switch (outcome.kind) {
        case ProcessReturnOutcome::Kind::processed:
            next = next.copyWith(std::nullopt, ProcessReturnSubmitStatus::success, outcome.message);
            break;
        // Shown as a success because the refund is paid and the task is kept for resending.
        // paymentKept is set directly, as copyWith has no parameter for it, and it stops another
        // submit.
        case ProcessReturnOutcome::Kind::waiting:
            next = next.copyWith(std::nullopt, ProcessReturnSubmitStatus::success,
                                 QString::fromLatin1(kProcessReturnWaitingMessage));
            next.paymentKept = true;
            break;
        // The task is stopped with the server's reason, which is also the message shown. The kept
        // flag matters here, since a failure status alone would let canSubmit allow another try.
        case ProcessReturnOutcome::Kind::refused:
            next = next.copyWith(std::nullopt, ProcessReturnSubmitStatus::failure, outcome.message);
            next.paymentKept = true;
            break;
        case ProcessReturnOutcome::Kind::notStored:
            // Nothing was posted and nothing is kept: the cashier is told the
            // money is out without a record.
            next = next.copyWith(std::nullopt, ProcessReturnSubmitStatus::failure, outcome.message);
            next.paymentKept = true;
            break;
    }
    emitState(std::move(next));
}

}  // namespace rodi

#include "moc_process_return_sales_order_cubit.cpp"
