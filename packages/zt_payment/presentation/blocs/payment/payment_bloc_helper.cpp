/*
 * Turns a payment outcome into the state a screen receives, and clears the saved pending-payment
 * row once a payment is paid or cancelled. handlePaymentState visits the outcome and emits at most
 * one state; for those two kinds it first calls removePendingRow, which starts a coroutine whose
 * failures are swallowed. A failed deletion therefore does not change the state emitted.
 */
#include "zt_payment/presentation/blocs/payment/payment_bloc_helper.h"

#include "zt_database/daos/pending_payment_dao.h"
#include "zt_logging/engine/guarded_zone.h"

namespace zt_payment {

namespace {

// Removal is best effort: the row is found again at the next start at worst.
QCoro::Task<void> removePendingRowQuietly(std::function<std::shared_ptr<zt_database::PendingPaymentDao>()> lookUp,
                                          QString referenceId) {
    // Covers the lookup as well as the awaited deletion, so a failure of either ends here.
    try {
        // An unset function and a null result both mean that there is nothing to delete from.
        auto dao = lookUp ? lookUp() : nullptr;
        if (!dao) co_return;
        auto removal = dao->deletePendingPaymentByReferenceId(referenceId);
        co_await std::move(removal);
    } catch (...) {
    }
}

}  // namespace

void PaymentBlocHelper::removePendingRow(const QString& referenceId) const {
    // The coroutine takes both arguments by value, so the deletion can go on after this helper or
    // the caller's string is gone.
    zt_logging::runGuarded(removePendingRowQuietly(pendingPayments_, referenceId), QStringLiteral("PaymentBlocHelper"));
}

void PaymentBlocHelper::handlePaymentState(const zt_core::Txn& outcome, const PaymentEmitter& out,
                                           const zt_core::Account& account,
                                           const zt_core::AcceptPaymentModel& acceptModel,
                                           const zt_core::Payment& paymentMode,
                                           const std::optional<PaymentProviderType>& provider,
                                           const std::optional<PaymentType>& paymentType) const {
    // Branches are chosen at compile time and there is no final else, so a new outcome type would
    // compile and emit nothing until it gets a branch.
    std::visit(
        [&](const auto& o) {
            using O = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<O, zt_core::TransactionError>) {
                // An error, expired or not, leaves the pending row in place here.
                if (o.isExpired()) {
                    out(PaymentExpired{o.message});
                } else {
                    out(PaymentError{o.message});
                }
            } else if constexpr (std::is_same_v<O, zt_core::TransactionCancelled>) {
                removePendingRow(o.referenceId);
                // The flag is the inverse of success: a success of false is emitted as true.
                out(PaymentCancelled{o.message, !o.success});
            } else if constexpr (std::is_same_v<O, zt_core::TransactionInitiated>) {
                // Every flow that can start a terminal or rail payment names
                // both; a flow that does not is a programming error.
                if (!provider || !paymentType) {
                    throw std::logic_error("A started payment needs its provider and payment type");
                }
                // The check above is what makes both dereferences valid.
                out(PaymentCheckStatus{o.message, o.referenceId, acceptModel.amount(), *provider, *paymentType,
                                       o.requestId, o.expiry, o.paymentRequestId, o.accountNumber, o.fee, o.feeTax});
            } else if constexpr (std::is_same_v<O, zt_core::Transaction>) {
                removePendingRow(o.referenceId);
                // The amount booked comes from the accept model, not from the transaction.
                out(PaymentSuccess{zt_core::OrderPayment::create(account, paymentMode, o, acceptModel.amount()),
                                   acceptModel, paymentMode});
            }
            // TransactionEmpty: nothing; the screen stays where the flow put it.
        },
        outcome);
}

}  // namespace zt_payment
