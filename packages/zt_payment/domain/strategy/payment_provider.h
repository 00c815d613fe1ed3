#pragma once

#include <optional>
#include <stdexcept>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/models/sale/transaction.h"
#include "zt_payment/domain/strategy/payment_meta.h"

namespace zt_payment {

// An operation that a tender, provider or descriptor cannot do. It is raised,
// never turned into a resource: the screens do not ask for such operations.
class UnimplementedOperationError : public std::runtime_error {
public:
    explicit UnimplementedOperationError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// The bridge from an external strategy to the party that settles the tender.
// Every operation answers an outcome or raises; the defaults below are what a
// provider that does not give an operation answers.
class PaymentProvider {
public:
    virtual ~PaymentProvider() = default;

    // Starts or takes the payment of the amount.
    virtual QCoro::Task<zt_core::Txn> pay(double amount) = 0;
    // A payment that needs a meta. Default: raises "Unimpl".
    virtual QCoro::Task<zt_core::Txn> initiatePayment(std::optional<PaymentMeta> meta, double amount);
    // Default: raises an unimplemented-operation error.
    virtual QCoro::Task<zt_core::Txn> checkStatus(QString referenceId);
    // Default: TransactionEmpty, no attempt made.
    virtual QCoro::Task<zt_core::Txn> checkPaymentStatus(QString referenceId, std::optional<double> amount = std::nullopt);
    // Default: raises an unimplemented-operation error.
    virtual QCoro::Task<zt_core::Txn> cancelPayment(QString referenceId, std::optional<double> amount,
                                                    std::optional<QString> transactionType);
    // Default: raises an unimplemented-operation error.
    virtual QCoro::Task<zt_core::Txn> voidPayment(QString transactionId, std::optional<QString> transactionNumber,
                                                  double amount);
    virtual bool supportsRemoteCancel() const { return false; }
    virtual bool supportsRemoteVoid() const { return false; }
};

}  // namespace zt_payment
