#pragma once

#include "zt_payment/domain/strategy/payment_strategy.h"

namespace zt_payment {

// The counter tenders. pay answers at once with the finished outcome; the
// amount is not kept in it (the state holder puts it on the order line).
// Only Zomato, Swiggy and no charge answer a status check (an error); every
// other status check and every cancellation raises.
class InternalStrategyBase : public InternalPaymentStrategy {
public:
    QCoro::Task<TxnResource> checkStatus(QString referenceId, double amount) override;
    QCoro::Task<TxnResource> cancelPayment(QString referenceId, std::optional<double> amount = std::nullopt,
                                           std::optional<QString> transactionType = std::nullopt) override;
};

#define ZT_INTERNAL_STRATEGY(Name)                                                                              \
    class Name : public InternalStrategyBase {                                                                  \
    public:                                                                                                     \
        QCoro::Task<TxnResource> pay(double amount, std::optional<PaymentMeta> paymentMeta = std::nullopt) override; \
        QCoro::Task<TxnResource> voidPayment(QString transactionId, std::optional<QString> transactionNumber,  \
                                             double amount) override;                                           \
        QString className() const override { return QStringLiteral(#Name); }                                   \
    };

ZT_INTERNAL_STRATEGY(CashPayment)
ZT_INTERNAL_STRATEGY(CreditSalesPayment)
ZT_INTERNAL_STRATEGY(CreditNotePayment)
ZT_INTERNAL_STRATEGY(VoucherPayment)
ZT_INTERNAL_STRATEGY(WalletPayment)
ZT_INTERNAL_STRATEGY(NectorPayment)
ZT_INTERNAL_STRATEGY(LoyaltyPayment)

#undef ZT_INTERNAL_STRATEGY

// The tenders that may never be checked: their status check is an error
// resource, not a raise.
class UncheckedStrategyBase : public InternalStrategyBase {
public:
    QCoro::Task<TxnResource> checkStatus(QString referenceId, double amount) override;
};

class NoChargePayment : public UncheckedStrategyBase {
public:
    QCoro::Task<TxnResource> pay(double amount, std::optional<PaymentMeta> paymentMeta = std::nullopt) override;
    QCoro::Task<TxnResource> voidPayment(QString transactionId, std::optional<QString> transactionNumber,
                                         double amount) override;
    QString className() const override { return QStringLiteral("NoChargePayment"); }
};

// The aggregators' orders: paid to the aggregator, refunded as a manual entry.
class AggregatorPayment : public UncheckedStrategyBase {
public:
    QCoro::Task<TxnResource> pay(double amount, std::optional<PaymentMeta> paymentMeta = std::nullopt) override;
    QCoro::Task<TxnResource> voidPayment(QString transactionId, std::optional<QString> transactionNumber,
                                         double amount) override;
};
class ZomatoPayment : public AggregatorPayment {
public:
    QString className() const override { return QStringLiteral("ZomatoPayment"); }
};
class SwiggyPayment : public AggregatorPayment {
public:
    QString className() const override { return QStringLiteral("SwiggyPayment"); }
};

}  // namespace zt_payment
