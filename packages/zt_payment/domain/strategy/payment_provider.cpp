#include "zt_payment/domain/strategy/payment_provider.h"

namespace zt_payment {

// The defaults raise inside the coroutine, so the error reaches whoever
// awaits the operation, exactly as a provider's own failure would.

QCoro::Task<zt_core::Txn> PaymentProvider::initiatePayment(std::optional<PaymentMeta>, double) {
    throw std::runtime_error("Unimpl");
    co_return zt_core::Txn{};
}

QCoro::Task<zt_core::Txn> PaymentProvider::checkStatus(QString) {
    throw UnimplementedOperationError(QStringLiteral("checkStatus is not implemented by this payment provider"));
    co_return zt_core::Txn{};
}

QCoro::Task<zt_core::Txn> PaymentProvider::checkPaymentStatus(QString, std::optional<double>) {
    co_return zt_core::Txn{zt_core::TransactionEmpty{}};
}

QCoro::Task<zt_core::Txn> PaymentProvider::cancelPayment(QString, std::optional<double>, std::optional<QString>) {
    throw UnimplementedOperationError(QStringLiteral("cancelPayment is not implemented by this payment provider"));
    co_return zt_core::Txn{};
}

QCoro::Task<zt_core::Txn> PaymentProvider::voidPayment(QString, std::optional<QString>, double) {
    throw UnimplementedOperationError(QStringLiteral("voidPayment is not implemented by this payment provider"));
    co_return zt_core::Txn{};
}

}  // namespace zt_payment
