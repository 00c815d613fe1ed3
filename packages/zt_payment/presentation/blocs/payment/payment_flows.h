/*
 * Declares the payment actions as coroutines that report through the emitter they are given
 * instead of returning a result. Arguments come by value because a handler outlives the call that
 * started it. The public handlers share private steps: one resolves the tender's account, one
 * passes the strategy's answer on, and one stores a started payment for the recovery handlers to
 * find.
 */
#pragma once

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "zt_payment/domain/usecases/payments/payment_lookups.h"
#include "zt_payment/presentation/blocs/payment/payment_bloc_helper.h"
#include "zt_payment/presentation/blocs/payment/payment_event.h"
#include "zt_payment/presentation/blocs/payment/payment_services.h"

namespace zt_payment {

// The handlers of PaymentBloc. They live in a shared object that every
// running handler keeps, so a handler may finish after its screen closed;
// its emits are then dropped by the emitter.
class PaymentFlows {
public:
    explicit PaymentFlows(PaymentBlocServices services);

    // The optional arguments of accept and of step 4.
    struct Attempt {
        // Used only for the pending row: it is stored there and selects the older rows of the same
        // order for removal.
        std::optional<QString> orderId;
        // Handed to the strategy's pay call as it is; the void flow does not read it.
        std::optional<PaymentMeta> meta;
        std::optional<PaymentProviderType> provider;
        std::optional<PaymentType> paymentType;
    };

    QCoro::Task<void> acceptPayment(zt_core::AcceptPaymentModel model, zt_core::Payment mode,
                                    std::shared_ptr<PaymentStrategy> strategy, PaymentEmitter out, Attempt attempt);
    QCoro::Task<void> directRun(zt_core::AcceptPaymentModel model, zt_core::Payment mode,
                                std::shared_ptr<PaymentStrategy> strategy, PaymentEmitter out, Attempt attempt);
    QCoro::Task<void> checkStatus(StatusCheckEvent event, PaymentEmitter out);
    QCoro::Task<void> cancel(CancelPaymentEvent event, PaymentEmitter out);
    QCoro::Task<void> cancelCloud(CancelCloudPaymentEvent event, PaymentEmitter out);
    QCoro::Task<void> checkStatusCloud(CheckStatusCloudPaymentEvent event, PaymentEmitter out);
    QCoro::Task<void> voidPayment(zt_core::AcceptPaymentModel model, zt_core::Payment mode,
                                  std::shared_ptr<PaymentStrategy> strategy, QString transactionId, PaymentEmitter out,
                                  Attempt attempt, std::optional<QString> transactionNumber);
    QCoro::Task<void> cheque(ChequePaymentEvent event, PaymentEmitter out);

    QCoro::Task<void> checkPendingPayments(PaymentEmitter out);
    // Expects a row such as the one checkPendingPayments announces, and works on its own copy of
    // it.
    QCoro::Task<void> pollPendingPaymentStatus(zt_database::PendingPaymentEntityData record, PaymentEmitter out);

    // Asks createStrategy on every call, so that function must be set; calling an empty
    // std::function throws std::bad_function_call.
    std::shared_ptr<PaymentStrategy> strategy(PaymentType type,
                                              const std::optional<PaymentProviderType>& provider = std::nullopt) const {
        return services_.createStrategy(type, provider);
    }

private:
    // Accept and the direct run; only accept keeps the row of a started payment.
    QCoro::Task<void> pay(zt_core::AcceptPaymentModel model, zt_core::Payment mode,
                          std::shared_ptr<PaymentStrategy> strategy, PaymentEmitter out, Attempt attempt,
                          bool keepPendingRow);
    // An empty return means that the error has already been emitted.
    QCoro::Task<std::optional<zt_core::Account>> account(zt_core::Payment mode, PaymentEmitter out);
    void finish(const TxnResource& result, const PaymentEmitter& out, const zt_core::Account& account,
                const zt_core::AcceptPaymentModel& model, const zt_core::Payment& mode,
                const std::optional<PaymentProviderType>& provider, const std::optional<PaymentType>& type) const;
    QCoro::Task<void> savePendingPayment(QString referenceId, double amount, QString strategyName, Attempt attempt);
    bool recoveryEnabled() const;

    // Must stay declared before the two members below, which are initialised from it.
    PaymentBlocServices services_;
    GetPaymentTypes paymentTypes_;
    PaymentBlocHelper helper_;
};

}  // namespace zt_payment
