#pragma once

#include "zt_payment/domain/strategy/payment_provider.h"
#include "zt_payment/domain/strategy/payment_provider_type.h"

namespace zt_payment {

// Tenders recorded without any terminal: pay answers at once with the
// finished line; the amount is not used.
class DefaultCardPayment : public PaymentProvider {
public:
    explicit DefaultCardPayment(CardDefaultProvider descriptor) : descriptor_(std::move(descriptor)) {}
    QCoro::Task<zt_core::Txn> pay(double amount) override;

private:
    CardDefaultProvider descriptor_;
};

class DefaultUpiPayment : public PaymentProvider {
public:
    explicit DefaultUpiPayment(UpiDefaultProvider descriptor = {}) : descriptor_(descriptor) {}
    QCoro::Task<zt_core::Txn> pay(double amount) override;

private:
    UpiDefaultProvider descriptor_;
};

// Absent details are written as empty texts.
class DefaultBankTransferPayment : public PaymentProvider {
public:
    explicit DefaultBankTransferPayment(BankTransferDefaultProvider descriptor) : descriptor_(std::move(descriptor)) {}
    QCoro::Task<zt_core::Txn> pay(double amount) override;

private:
    BankTransferDefaultProvider descriptor_;
};

// The provider of every counter-terminal tender. The terminal adapters are not
// part of this package yet, so every terminal operation raises the adapter
// lookup's own failure ("No terminal adapter registered for pineLabs"); the
// two remote flags already follow the descriptor, which is what the card and
// UPI strategies ask before a refund or a cancellation.
class ExternalTerminalPaymentProvider : public PaymentProvider {
public:
    explicit ExternalTerminalPaymentProvider(ExternalTerminalProviderType descriptor)
        : descriptor_(std::move(descriptor)) {}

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
    QCoro::Task<zt_core::Txn> noAdapter() const;

    ExternalTerminalProviderType descriptor_;
};

}  // namespace zt_payment
