#include "zt_payment/domain/strategy/implements/external_strategies.h"

namespace zt_payment {

using zt_core::Result;
using zt_core::Txn;

namespace {

QCoro::Task<TxnResource> notSupported(const char* what) {
    throw UnimplementedOperationError(QString::fromLatin1(what));
    co_return TxnResource{};
}

}  // namespace

QCoro::Task<TxnResource> CardPayment::pay(double amount, std::optional<PaymentMeta>) { return forwardPay(amount); }
// The terminal's own reference is enough; the amount is not passed.
QCoro::Task<TxnResource> CardPayment::checkStatus(QString referenceId, double) {
    return forwardCheckStatus(referenceId);
}
QCoro::Task<TxnResource> CardPayment::cancelPayment(QString referenceId, std::optional<double> amount,
                                                    std::optional<QString> transactionType) {
    return forwardCancel(referenceId, amount, transactionType);
}
QCoro::Task<TxnResource> CardPayment::voidPayment(QString transactionId, std::optional<QString> transactionNumber,
                                                  double amount) {
    if (provider_->supportsRemoteVoid()) {
        auto remote = forwardVoid(transactionId, transactionNumber, amount);
        co_return co_await std::move(remote);
    }
    co_return TxnResource(Result<Txn>{Txn{zt_core::Transaction::card(QString(), transactionId, 1)}});
}

QCoro::Task<TxnResource> UpiPayments::pay(double amount, std::optional<PaymentMeta>) { return forwardPay(amount); }
QCoro::Task<TxnResource> UpiPayments::checkStatus(QString referenceId, double) {
    return forwardCheckStatus(referenceId);
}
QCoro::Task<TxnResource> UpiPayments::cancelPayment(QString referenceId, std::optional<double> amount,
                                                    std::optional<QString> transactionType) {
    if (!provider_->supportsRemoteCancel()) {
        co_return TxnResource(
            zt_core::Error<Txn>{QStringLiteral("Cancel is not supported for this payment provider"), -1});
    }
    auto remote = forwardCancel(referenceId, amount, transactionType);
    co_return co_await std::move(remote);
}
QCoro::Task<TxnResource> UpiPayments::voidPayment(QString, std::optional<QString>, double) {
    co_return TxnResource(Result<Txn>{Txn{zt_core::Transaction::defaultUPI(QString(), nowReference())}});
}

QCoro::Task<TxnResource> AlipayPayment::pay(double amount, std::optional<PaymentMeta>) { return forwardPay(amount); }
QCoro::Task<TxnResource> AlipayPayment::checkStatus(QString referenceId, double) {
    return forwardCheckStatus(referenceId);
}
QCoro::Task<TxnResource> AlipayPayment::cancelPayment(QString referenceId, std::optional<double> amount,
                                                      std::optional<QString> transactionType) {
    return forwardCancel(referenceId, amount, transactionType);
}
QCoro::Task<TxnResource> AlipayPayment::voidPayment(QString transactionId, std::optional<QString> transactionNumber,
                                                    double amount) {
    return forwardVoid(transactionId, transactionNumber, amount);
}

QCoro::Task<TxnResource> BankTransferPayment::pay(double amount, std::optional<PaymentMeta>) {
    return forwardPay(amount);
}
QCoro::Task<TxnResource> BankTransferPayment::checkStatus(QString referenceId, double amount) {
    return forwardCheckPaymentStatus(referenceId, amount);
}
QCoro::Task<TxnResource> BankTransferPayment::cancelPayment(QString referenceId, std::optional<double> amount,
                                                            std::optional<QString> transactionType) {
    return forwardCancel(referenceId, amount, transactionType);
}
QCoro::Task<TxnResource> BankTransferPayment::voidPayment(QString, std::optional<QString>, double) {
    return notSupported("A bank transfer cannot be voided");
}

QCoro::Task<TxnResource> MetaInitiatedPayment::pay(double amount, std::optional<PaymentMeta> paymentMeta) {
    return forwardInitiate(std::move(paymentMeta), amount);
}
QCoro::Task<TxnResource> MetaInitiatedPayment::checkStatus(QString referenceId, double amount) {
    return forwardCheckPaymentStatus(referenceId, amount);
}
QCoro::Task<TxnResource> MetaInitiatedPayment::cancelPayment(QString referenceId, std::optional<double> amount,
                                                             std::optional<QString> transactionType) {
    return forwardCancel(referenceId, amount, transactionType);
}
QCoro::Task<TxnResource> MetaInitiatedPayment::voidPayment(QString, std::optional<QString>, double) {
    return notSupported("This payment cannot be voided");
}

}  // namespace zt_payment
