#include "zt_payment/domain/strategy/payment_strategy.h"

#include <QDateTime>

#include "zt_core/network/error_response.h"
#include "zt_logging/console/developer_console.h"

namespace zt_payment {

QCoro::Task<TxnResource> wrapTxn(QCoro::Task<zt_core::Txn> operation) {
    QString message;
    int code = -1;
    bool answerLost = false;
    try {
        zt_core::Txn outcome = co_await std::move(operation);
        co_return TxnResource(zt_core::Result<zt_core::Txn>{std::move(outcome)});
    } catch (const zt_core::ErrorResponse& e) {
        message = e.message;
        code = e.errorCode;
        answerLost = e.answerLost;
    } catch (...) {
        message = zt_logging::describeException(std::current_exception());
    }
    co_return TxnResource(zt_core::Error<zt_core::Txn>{message, code, answerLost});
}

// Each provider operation is named before it is awaited (see the coroutine
// rules in docs/architecture.md).
QCoro::Task<TxnResource> ExternalPaymentStrategy::forwardPay(double amount) {
    auto op = provider_->pay(amount);
    co_return co_await wrapTxn(std::move(op));
}
QCoro::Task<TxnResource> ExternalPaymentStrategy::forwardInitiate(std::optional<PaymentMeta> meta, double amount) {
    auto op = provider_->initiatePayment(std::move(meta), amount);
    co_return co_await wrapTxn(std::move(op));
}
QCoro::Task<TxnResource> ExternalPaymentStrategy::forwardCheckStatus(QString referenceId) {
    auto op = provider_->checkStatus(referenceId);
    co_return co_await wrapTxn(std::move(op));
}
QCoro::Task<TxnResource> ExternalPaymentStrategy::forwardCheckPaymentStatus(QString referenceId, double amount) {
    auto op = provider_->checkPaymentStatus(referenceId, amount);
    co_return co_await wrapTxn(std::move(op));
}
QCoro::Task<TxnResource> ExternalPaymentStrategy::forwardCancel(QString referenceId, std::optional<double> amount,
                                                               std::optional<QString> transactionType) {
    auto op = provider_->cancelPayment(referenceId, amount, transactionType);
    co_return co_await wrapTxn(std::move(op));
}
QCoro::Task<TxnResource> ExternalPaymentStrategy::forwardVoid(QString transactionId,
                                                             std::optional<QString> transactionNumber, double amount) {
    auto op = provider_->voidPayment(transactionId, transactionNumber, amount);
    co_return co_await wrapTxn(std::move(op));
}

QString nowReference() { return QString::number(QDateTime::currentMSecsSinceEpoch()); }

}  // namespace zt_payment
