#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/sale/accept_payment_model.h"
#include "zt_core/models/sale/payment.h"
#include "zt_core/models/sale/transaction.h"
#include "zt_payment/presentation/blocs/payment/payment_state.h"

namespace zt_database {
class PendingPaymentDao;
}

namespace zt_payment {

using PaymentEmitter = zt_core::StateEmitter<PaymentState>;

// The one mapping from a payment outcome to a state. A paid or cancelled
// outcome also removes the pending-payment row of its reference, without
// waiting and ignoring any failure.
class PaymentBlocHelper {
public:
    explicit PaymentBlocHelper(std::function<std::shared_ptr<zt_database::PendingPaymentDao>()> pendingPayments)
        : pendingPayments_(std::move(pendingPayments)) {}

    // TransactionError: 415 and -11 are PaymentExpired, any other code
    // PaymentError; TransactionEmpty emits nothing.
    void handlePaymentState(const zt_core::Txn& outcome, const PaymentEmitter& out, const zt_core::Account& account,
                            const zt_core::AcceptPaymentModel& acceptModel, const zt_core::Payment& paymentMode,
                            const std::optional<PaymentProviderType>& provider,
                            const std::optional<PaymentType>& paymentType) const;
    void removePendingRow(const QString& referenceId) const;

private:

    std::function<std::shared_ptr<zt_database::PendingPaymentDao>()> pendingPayments_;
};

}  // namespace zt_payment
