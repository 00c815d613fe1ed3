#include "zt_payment/domain/strategy/implements/default_providers.h"

#include "zt_payment/domain/strategy/payment_strategy.h"

namespace zt_payment {

using zt_core::Transaction;
using zt_core::Txn;

QCoro::Task<Txn> DefaultCardPayment::pay(double) {
    co_return Txn{Transaction::defaultCard(descriptor_.cardType, descriptor_.lastFourDigits,
                                           descriptor_.transactionNumber, nowReference())};
}

QCoro::Task<Txn> DefaultUpiPayment::pay(double) { co_return Txn{Transaction::defaultUPI(QString(), nowReference())}; }

QCoro::Task<Txn> DefaultBankTransferPayment::pay(double) {
    co_return Txn{Transaction::defaultBankTransfer(descriptor_.lastFourDigits.value_or(QString()), nowReference(),
                                                   descriptor_.transactionNumber.value_or(QString()))};
}

QCoro::Task<Txn> ExternalTerminalPaymentProvider::noAdapter() const {
    throw UnimplementedOperationError(QStringLiteral("No terminal adapter registered for ") +
                                      zt_core::enumValueName(descriptor_.providerKey));
    co_return Txn{};
}

QCoro::Task<Txn> ExternalTerminalPaymentProvider::pay(double) { return noAdapter(); }
QCoro::Task<Txn> ExternalTerminalPaymentProvider::initiatePayment(std::optional<PaymentMeta>, double) {
    return noAdapter();
}
QCoro::Task<Txn> ExternalTerminalPaymentProvider::checkStatus(QString) { return noAdapter(); }
QCoro::Task<Txn> ExternalTerminalPaymentProvider::checkPaymentStatus(QString, std::optional<double>) {
    return noAdapter();
}
QCoro::Task<Txn> ExternalTerminalPaymentProvider::cancelPayment(QString, std::optional<double>, std::optional<QString>) {
    return noAdapter();
}
QCoro::Task<Txn> ExternalTerminalPaymentProvider::voidPayment(QString, std::optional<QString>, double) {
    return noAdapter();
}

}  // namespace zt_payment
