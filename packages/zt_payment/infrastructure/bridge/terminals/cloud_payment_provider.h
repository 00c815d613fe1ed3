#pragma once

#include "zt_payment/domain/strategy/payment_provider.h"
#include "zt_payment/domain/strategy/payment_provider_type.h"

namespace zt_payment {

// The send-to-POS tender: the amount is pushed through the back office to the
// cloud terminal named by its serial number, and its outcome is asked of the
// back office again. The reference of every later check and cancel is the
// order identifier the start answered. Holds only its descriptor; the
// repository is looked up at every call.
class CloudPaymentProvider : public PaymentProvider {
public:
    explicit CloudPaymentProvider(CloudPaymentProviderType descriptor) : descriptor_(std::move(descriptor)) {}

    // Starts only through initiatePayment: raises an unimplemented-operation error.
    QCoro::Task<zt_core::Txn> pay(double amount) override;
    QCoro::Task<zt_core::Txn> initiatePayment(std::optional<PaymentMeta> meta, double amount) override;
    // Only the first payment of the answer counts: "APPROVED" is the paid
    // line, "EXPIRED" code -11, "PENDING" and anything else code -1.
    QCoro::Task<zt_core::Txn> checkPaymentStatus(QString referenceId,
                                                 std::optional<double> amount = std::nullopt) override;
    QCoro::Task<zt_core::Txn> cancelPayment(QString referenceId, std::optional<double> amount,
                                            std::optional<QString> transactionType) override;

private:
    CloudPaymentProviderType descriptor_;
};

}  // namespace zt_payment
