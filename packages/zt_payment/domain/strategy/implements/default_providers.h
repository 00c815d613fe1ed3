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

}  // namespace zt_payment
