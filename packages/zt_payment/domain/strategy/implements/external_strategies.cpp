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

// Each provider operation is named before it is awaited (see the coroutine
// rules in docs/architecture.md).

QCoro::Task<TxnResource> CardPayment::pay(double amount, std::optional<PaymentMeta>) {
    auto op = provider_->pay(amount);
    co_return co_await wrapTxn(std::move(op));
}
QCoro::Task<TxnResource> CardPayment::checkStatus(QString referenceId, double) {
    auto op = provider_->checkStatus(referenceId);
    co_return co_await wrapTxn(std::move(op));
}
QCoro::Task<TxnResource> CardPayment::cancelPayment(QString referenceId, std::optional<double> amount,
                                                    std::optional<QString> transactionType) {
    auto op = provider_->cancelPayment(referenceId, amount, transactionType);
    co_return co_await wrapTxn(std::move(op));
}
QCoro::Task<TxnResource> CardPayment::voidPayment(QString transactionId, std::optional<QString> transactionNumber,
                                                  double amount) {
    if (provider_->supportsRemoteVoid()) {
        auto op = provider_->voidPayment(transactionId, transactionNumber, amount);
        co_return co_await wrapTxn(std::move(op));
    }
    co_return TxnResource(Result<Txn>{Txn{zt_core::Transaction::card(QString(), transactionId, 1)}});
}

QCoro::Task<TxnResource> UpiPayments::pay(double amount, std::optional<PaymentMeta>) {
    auto op = provider_->pay(amount);
    co_return co_await wrapTxn(std::move(op));
}
QCoro::Task<TxnResource> UpiPayments::checkStatus(QString referenceId, double) {
    auto op = provider_->checkStatus(referenceId);
    co_return co_await wrapTxn(std::move(op));
}
QCoro::Task<TxnResource> UpiPayments::cancelPayment(QString referenceId, std::optional<double> amount,
                                                    std::optional<QString> transactionType) {
    if (!provider_->supportsRemoteCancel()) {
        co_return TxnResource(
            zt_core::Error<Txn>{QStringLiteral("Cancel is not supported for this payment provider"), -1});
    }
    auto op = provider_->cancelPayment(referenceId, amount, transactionType);
    co_return co_await wrapTxn(std::move(op));
}
QCoro::Task<TxnResource> UpiPayments::voidPayment(QString, std::optional<QString>, double) {
    co_return TxnResource(Result<Txn>{Txn{zt_core::Transaction::defaultUPI(QString(), nowReference())}});
}

QCoro::Task<TxnResource> AlipayPayment::pay(double amount, std::optional<PaymentMeta>) {
    auto op = provider_->pay(amount);
    co_return co_await wrapTxn(std::move(op));
}
QCoro::Task<TxnResource> AlipayPayment::checkStatus(QString referenceId, double) {
    auto op = provider_->checkStatus(referenceId);
    co_return co_await wrapTxn(std::move(op));
}
QCoro::Task<TxnResource> AlipayPayment::cancelPayment(QString referenceId, std::optional<double> amount,
                                                      std::optional<QString> transactionType) {
    auto op = provider_->cancelPayment(referenceId, amount, transactionType);
    co_return co_await wrapTxn(std::move(op));
}
QCoro::Task<TxnResource> AlipayPayment::voidPayment(QString transactionId, std::optional<QString> transactionNumber,
                                                    double amount) {
    auto op = provider_->voidPayment(transactionId, transactionNumber, amount);
    co_return co_await wrapTxn(std::move(op));
}

QCoro::Task<TxnResource> BankTransferPayment::pay(double amount, std::optional<PaymentMeta>) {
    auto op = provider_->pay(amount);
    co_return co_await wrapTxn(std::move(op));
}
QCoro::Task<TxnResource> BankTransferPayment::checkStatus(QString referenceId, double amount) {
    auto op = provider_->checkPaymentStatus(referenceId, amount);
    co_return co_await wrapTxn(std::move(op));
}
QCoro::Task<TxnResource> BankTransferPayment::cancelPayment(QString referenceId, std::optional<double> amount,
                                                            std::optional<QString> transactionType) {
    auto op = provider_->cancelPayment(referenceId, amount, transactionType);
    co_return co_await wrapTxn(std::move(op));
}
QCoro::Task<TxnResource> BankTransferPayment::voidPayment(QString, std::optional<QString>, double) {
    return notSupported("A bank transfer cannot be voided");
}

QCoro::Task<TxnResource> MetaInitiatedPayment::pay(double amount, std::optional<PaymentMeta> paymentMeta) {
    auto op = provider_->initiatePayment(std::move(paymentMeta), amount);
    co_return co_await wrapTxn(std::move(op));
}
QCoro::Task<TxnResource> MetaInitiatedPayment::checkStatus(QString referenceId, double amount) {
    auto op = provider_->checkPaymentStatus(referenceId, amount);
    co_return co_await wrapTxn(std::move(op));
}
QCoro::Task<TxnResource> MetaInitiatedPayment::cancelPayment(QString referenceId, std::optional<double> amount,
                                                             std::optional<QString> transactionType) {
    auto op = provider_->cancelPayment(referenceId, amount, transactionType);
    co_return co_await wrapTxn(std::move(op));
}
QCoro::Task<TxnResource> MetaInitiatedPayment::voidPayment(QString, std::optional<QString>, double) {
    return notSupported("This payment cannot be voided");
}

}  // namespace zt_payment
