#pragma once

#include <memory>

#include "zt_payment/domain/strategy/payment_provider.h"
#include "zt_payment/domain/strategy/payment_provider_type.h"

namespace zt_payment {

class ExternalTerminalAdapterRegistry;

// The provider of every counter-terminal tender: each operation resolves the
// descriptor's adapter, wraps its arguments into a terminal request and
// returns what the adapter answers or raises, unchanged.
class ExternalTerminalPaymentProvider : public PaymentProvider {
public:
    // The registry defaults to the program's own.
    explicit ExternalTerminalPaymentProvider(ExternalTerminalProviderType descriptor,
                                             const ExternalTerminalAdapterRegistry* registry = nullptr);

    const ExternalTerminalProviderType& descriptor() const { return descriptor_; }

    QCoro::Task<zt_core::Txn> pay(double amount) override;
    QCoro::Task<zt_core::Txn> initiatePayment(std::optional<PaymentMeta> meta, double amount) override;
    QCoro::Task<zt_core::Txn> checkStatus(QString referenceId) override;
    QCoro::Task<zt_core::Txn> checkPaymentStatus(QString referenceId, std::optional<double> amount = std::nullopt) override;
    QCoro::Task<zt_core::Txn> cancelPayment(QString referenceId, std::optional<double> amount,
                                            std::optional<QString> transactionType) override;
    QCoro::Task<zt_core::Txn> voidPayment(QString transactionId, std::optional<QString> transactionNumber,
                                          double amount) override;
    bool supportsRemoteCancel() const override {
        return descriptor_.supportsOperation(ExternalTerminalOperation::cancel);
    }
    bool supportsRemoteVoid() const override {
        return descriptor_.supportsOperation(ExternalTerminalOperation::voidPayment);
    }

private:
    ExternalTerminalProviderType descriptor_;
    const ExternalTerminalAdapterRegistry* registry_;
};

}  // namespace zt_payment
