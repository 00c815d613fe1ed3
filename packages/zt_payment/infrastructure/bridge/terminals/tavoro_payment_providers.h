#pragma once

// The sibling product's three payment rails. Each opens a payment request at
// the Tavoro service, which the till then checks until it is paid, expired
// or refused, or cancels. They share the status-code rule (413 paid; 410,
// 411, 415 refusals with the service's words; anything else a failure), the
// cancellation and the fee fallback: a start reply without a positive fee
// and tax takes both from the service's fee breakdown for the rail's type.
// None keeps anything between calls; the repository is looked up at every call.

#include "zt_payment/domain/strategy/payment_provider.h"
#include "zt_payment/domain/strategy/payment_provider_type.h"

namespace zt_payment {

// What the three rails share: the status check of the rail's own path and
// the cancel by the external reference, whose outcome's reference is the
// cancellation's own request id.
class TavoroPaymentRequestProvider : public PaymentProvider {
public:
    enum class Rail { bankTransfer, ussd, duro };

    TavoroPaymentRequestProvider(TavoroProviderType descriptor, Rail rail)
        : descriptor_(std::move(descriptor)), rail_(rail) {}

    QCoro::Task<zt_core::Txn> checkPaymentStatus(QString referenceId,
                                                 std::optional<double> amount = std::nullopt) override;
    QCoro::Task<zt_core::Txn> cancelPayment(QString referenceId, std::optional<double> amount,
                                            std::optional<QString> transactionType) override;

protected:
    TavoroProviderType descriptor_;
    Rail rail_;
};

// A transfer into the account the service opens for this one request. pay
// answers the account number in the payment-text slot.
class TavoroBankTransferProvider : public TavoroPaymentRequestProvider {
public:
    explicit TavoroBankTransferProvider(TavoroProviderType descriptor)
        : TavoroPaymentRequestProvider(std::move(descriptor), Rail::bankTransfer) {}

    QCoro::Task<zt_core::Txn> pay(double amount) override;
};

// A USSD payment from the bank of a UssdBanksPaymentMeta; the payment text is
// the string the customer dials. Starts only through initiatePayment: pay
// raises an unimplemented-operation error.
class TavoroUssdPaymentProvider : public TavoroPaymentRequestProvider {
public:
    explicit TavoroUssdPaymentProvider(TavoroProviderType descriptor)
        : TavoroPaymentRequestProvider(std::move(descriptor), Rail::ussd) {}

    QCoro::Task<zt_core::Txn> pay(double amount) override;
    QCoro::Task<zt_core::Txn> initiatePayment(std::optional<PaymentMeta> meta, double amount) override;
};

// A request to the payer's Duro account of a PayWithDuroPaymentMeta. A start
// answered -1 (or without a readable code) is an error outcome with the
// service's words, not a failed call. pay raises, as for USSD.
class TavoroPayWithDuroProvider : public TavoroPaymentRequestProvider {
public:
    explicit TavoroPayWithDuroProvider(TavoroProviderType descriptor)
        : TavoroPaymentRequestProvider(std::move(descriptor), Rail::duro) {}

    QCoro::Task<zt_core::Txn> pay(double amount) override;
    QCoro::Task<zt_core::Txn> initiatePayment(std::optional<PaymentMeta> meta, double amount) override;
};

}  // namespace zt_payment
