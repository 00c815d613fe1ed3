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

}  // namespace zt_payment
