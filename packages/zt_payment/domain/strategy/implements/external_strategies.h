#pragma once

#include "zt_payment/domain/strategy/payment_strategy.h"

namespace zt_payment {

// The four operations every external strategy below gives.
#define ZT_EXTERNAL_STRATEGY_OPERATIONS                                                                             \
    QCoro::Task<TxnResource> pay(double amount, std::optional<PaymentMeta> paymentMeta = std::nullopt) override;    \
    QCoro::Task<TxnResource> checkStatus(QString referenceId, double amount) override;                              \
    QCoro::Task<TxnResource> cancelPayment(QString referenceId, std::optional<double> amount = std::nullopt,        \
                                           std::optional<QString> transactionType = std::nullopt) override;         \
    QCoro::Task<TxnResource> voidPayment(QString transactionId, std::optional<QString> transactionNumber,          \
                                         double amount) override;

// Card on a terminal or typed in. A refund goes to the terminal only when it
// can void; otherwise the refund line is recorded locally at once.
class CardPayment : public ExternalPaymentStrategy {
public:
    using ExternalPaymentStrategy::ExternalPaymentStrategy;
    ZT_EXTERNAL_STRATEGY_OPERATIONS
    QString className() const override { return QStringLiteral("CardPayment"); }
};

// UPI: a refund is always recorded locally; the provider is never asked.
class UpiPayments : public ExternalPaymentStrategy {
public:
    using ExternalPaymentStrategy::ExternalPaymentStrategy;
    ZT_EXTERNAL_STRATEGY_OPERATIONS
    QString className() const override { return QStringLiteral("UpiPayments"); }
};

// The QR wallets on a terminal: every operation goes to the provider.
class AlipayPayment : public ExternalPaymentStrategy {
public:
    using ExternalPaymentStrategy::ExternalPaymentStrategy;
    ZT_EXTERNAL_STRATEGY_OPERATIONS
    QString className() const override { return QStringLiteral("AlipayPayment"); }
};
class AaniPayPayment : public AlipayPayment {
public:
    using AlipayPayment::AlipayPayment;
    QString className() const override { return QStringLiteral("AaniPayPayment"); }
};
class WechatPayPayment : public AlipayPayment {
public:
    using AlipayPayment::AlipayPayment;
    QString className() const override { return QStringLiteral("WechatPayPayment"); }
};
class NpciPayment : public AlipayPayment {
public:
    using AlipayPayment::AlipayPayment;
    QString className() const override { return QStringLiteral("NpciPayment"); }
};

// A bank transfer: status through checkPaymentStatus with the amount; no refund.
class BankTransferPayment : public ExternalPaymentStrategy {
public:
    using ExternalPaymentStrategy::ExternalPaymentStrategy;
    ZT_EXTERNAL_STRATEGY_OPERATIONS
    QString className() const override { return QStringLiteral("BankTransferPayment"); }
};

// The rails that start with a meta (cloud terminal, USSD, Duro): pay goes to
// the provider's initiatePayment; no refund.
class MetaInitiatedPayment : public ExternalPaymentStrategy {
public:
    using ExternalPaymentStrategy::ExternalPaymentStrategy;
    ZT_EXTERNAL_STRATEGY_OPERATIONS
};
class CloudPayment : public MetaInitiatedPayment {
public:
    using MetaInitiatedPayment::MetaInitiatedPayment;
    QString className() const override { return QStringLiteral("CloudPayment"); }
};
class PayWithDuroPayment : public MetaInitiatedPayment {
public:
    using MetaInitiatedPayment::MetaInitiatedPayment;
    QString className() const override { return QStringLiteral("PayWithDuroPayment"); }
};
class UssdBankPayment : public MetaInitiatedPayment {
public:
    using MetaInitiatedPayment::MetaInitiatedPayment;
    QString className() const override { return QStringLiteral("UssdBankPayment"); }
};

#undef ZT_EXTERNAL_STRATEGY_OPERATIONS

}  // namespace zt_payment
