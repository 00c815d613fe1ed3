#pragma once

#include <memory>
#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/models/sale/transaction.h"
#include "zt_core/network/resource.h"
#include "zt_payment/domain/strategy/payment_meta.h"
#include "zt_payment/domain/strategy/payment_provider.h"

namespace zt_payment {

using TxnResource = zt_core::Resource<zt_core::Txn>;

// How one tender is paid, checked, cancelled and reversed. Each operation
// answers a resource of the outcome; an operation the tender does not have
// raises UnimplementedOperationError instead.
class PaymentStrategy {
public:
    virtual ~PaymentStrategy() = default;

    virtual QCoro::Task<TxnResource> pay(double amount, std::optional<PaymentMeta> paymentMeta = std::nullopt) = 0;
    virtual QCoro::Task<TxnResource> checkStatus(QString referenceId, double amount) = 0;
    virtual QCoro::Task<TxnResource> cancelPayment(QString referenceId, std::optional<double> amount = std::nullopt,
                                                   std::optional<QString> transactionType = std::nullopt) = 0;
    virtual QCoro::Task<TxnResource> voidPayment(QString transactionId, std::optional<QString> transactionNumber,
                                                 double amount) = 0;
    // The class name ("CardPayment"): the pending-payment row's type when a
    // flow names no payment type.
    virtual QString className() const = 0;
};

// A tender an outside party settles: the strategy forwards to its provider
// and wraps the outcome.
class ExternalPaymentStrategy : public PaymentStrategy {
public:
    explicit ExternalPaymentStrategy(std::shared_ptr<PaymentProvider> provider) : provider_(std::move(provider)) {}
    const std::shared_ptr<PaymentProvider>& provider() const { return provider_; }

protected:
    // The provider's operation, wrapped.
    QCoro::Task<TxnResource> forwardPay(double amount);
    QCoro::Task<TxnResource> forwardInitiate(std::optional<PaymentMeta> meta, double amount);
    QCoro::Task<TxnResource> forwardCheckStatus(QString referenceId);
    QCoro::Task<TxnResource> forwardCheckPaymentStatus(QString referenceId, double amount);
    QCoro::Task<TxnResource> forwardCancel(QString referenceId, std::optional<double> amount,
                                           std::optional<QString> transactionType);
    QCoro::Task<TxnResource> forwardVoid(QString transactionId, std::optional<QString> transactionNumber, double amount);

    std::shared_ptr<PaymentProvider> provider_;
};

// A tender settled at the counter: the finished line is built at once.
class InternalPaymentStrategy : public PaymentStrategy {};

// Awaits a provider operation: its outcome becomes a result, what it raises
// an error resource with the error's message.
QCoro::Task<TxnResource> wrapTxn(QCoro::Task<zt_core::Txn> operation);

// The unique reference of a counter-built line: now in whole milliseconds
// since the epoch, as decimal text.
QString nowReference();

}  // namespace zt_payment
