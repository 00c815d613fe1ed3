#include "zt_payment/domain/strategy/implements/internal_strategies.h"

#include "zt_core/utils/number_text.h"
#include "zt_logging/console/developer_console.h"

namespace zt_payment {

using zt_core::Result;
using zt_core::Transaction;
using zt_core::Txn;

namespace {

TxnResource internalPaid(Transaction transaction) { return TxnResource(Result<Txn>{Txn{std::move(transaction)}}); }

TxnResource invalidMeta(int code) {
    return TxnResource(zt_core::Error<Txn>{QStringLiteral("Invalid payment meta"), code});
}

template <typename Meta>
const Meta* metaAs(const std::optional<PaymentMeta>& meta) {
    return meta ? std::get_if<Meta>(&*meta) : nullptr;
}

}  // namespace

QCoro::Task<TxnResource> InternalStrategyBase::checkStatus(QString, double) {
    throw UnimplementedOperationError(className() + QStringLiteral(" has no status check"));
    co_return TxnResource{};
}

QCoro::Task<TxnResource> InternalStrategyBase::cancelPayment(QString, std::optional<double>, std::optional<QString>) {
    throw UnimplementedOperationError(className() + QStringLiteral(" cannot be cancelled"));
    co_return TxnResource{};
}

QCoro::Task<TxnResource> UncheckedStrategyBase::checkStatus(QString, double) {
    co_return TxnResource(zt_core::Error<Txn>{QStringLiteral("Check status not allowed"), -1});
}

QCoro::Task<TxnResource> CashPayment::pay(double, std::optional<PaymentMeta>) {
    co_return internalPaid(Transaction::cash(nowReference()));
}
QCoro::Task<TxnResource> CashPayment::voidPayment(QString, std::optional<QString>, double) {
    co_return internalPaid(Transaction::cash(nowReference()));
}

QCoro::Task<TxnResource> CreditSalesPayment::pay(double, std::optional<PaymentMeta>) {
    co_return internalPaid(Transaction::cash(nowReference()));
}
QCoro::Task<TxnResource> CreditSalesPayment::voidPayment(QString, std::optional<QString>, double) {
    co_return internalPaid(Transaction::cash(nowReference()));
}

QCoro::Task<TxnResource> CreditNotePayment::pay(double, std::optional<PaymentMeta> paymentMeta) {
    const auto* meta = metaAs<CreditNotePaymentMeta>(paymentMeta);
    if (!meta) co_return invalidMeta(-1);
    // The reference is the credit note's id as the credit-note page gave it.
    const auto id = zt_core::parseIntegerText(meta->creditNoteReference.trimmed().toStdString());
    if (!id) co_return invalidMeta(-1);
    co_return internalPaid(Transaction::creditNote(*id, nowReference()));
}
QCoro::Task<TxnResource> CreditNotePayment::voidPayment(QString, std::optional<QString>, double) {
    co_return internalPaid(Transaction::creditNote(1, nowReference()));
}

QCoro::Task<TxnResource> VoucherPayment::pay(double, std::optional<PaymentMeta> paymentMeta) {
    const auto* meta = metaAs<VoucherPaymentMeta>(paymentMeta);
    if (!meta) co_return invalidMeta(-1);
    co_return internalPaid(Transaction::voucher(meta->voucherCode, nowReference()));
}
QCoro::Task<TxnResource> VoucherPayment::voidPayment(QString transactionId, std::optional<QString>, double) {
    co_return internalPaid(Transaction::voucher(transactionId, nowReference()));
}

QCoro::Task<TxnResource> WalletPayment::pay(double, std::optional<PaymentMeta> paymentMeta) {
    const auto* meta = metaAs<WalletPaymentMeta>(paymentMeta);
    if (!meta) co_return invalidMeta(403);
    co_return internalPaid(Transaction::wallet(nowReference(), meta->walletType));
}
QCoro::Task<TxnResource> WalletPayment::voidPayment(QString, std::optional<QString>, double) {
    co_return internalPaid(Transaction::wallet(nowReference()));
}

QCoro::Task<TxnResource> NectorPayment::pay(double, std::optional<PaymentMeta> paymentMeta) {
    const auto* meta = metaAs<NectorPaymentMeta>(paymentMeta);
    if (!meta) co_return invalidMeta(403);
    co_return internalPaid(Transaction::wallet(nowReference(), meta->type));
}
QCoro::Task<TxnResource> NectorPayment::voidPayment(QString, std::optional<QString>, double) {
    co_return internalPaid(Transaction::wallet(nowReference()));
}

QCoro::Task<TxnResource> LoyaltyPayment::pay(double, std::optional<PaymentMeta> paymentMeta) {
    const auto* meta = metaAs<LoyaltyPaymentMeta>(paymentMeta);
    if (!meta) co_return invalidMeta(403);
    co_return internalPaid(Transaction::loyalty(meta->name, QString::number(meta->loyaltyId),
                                                zt_core::doubleToQString(meta->pointsUsed), nowReference()));
}
QCoro::Task<TxnResource> LoyaltyPayment::voidPayment(QString, std::optional<QString>, double) {
    co_return internalPaid(Transaction::loyalty(QString(), QString(), QString(), nowReference()));
}

QCoro::Task<TxnResource> NoChargePayment::pay(double, std::optional<PaymentMeta>) {
    co_return internalPaid(Transaction::noCharge(nowReference(), QString()));
}
QCoro::Task<TxnResource> NoChargePayment::voidPayment(QString transactionId, std::optional<QString>, double amount) {
    zt_logging::debugConsolePrint(QStringLiteral("Void payment not allowed ") + zt_core::doubleToQString(amount));
    co_return internalPaid(Transaction::noCharge(nowReference(), transactionId));
}

QCoro::Task<TxnResource> AggregatorPayment::pay(double, std::optional<PaymentMeta>) {
    co_return internalPaid(Transaction::noCharge(nowReference(), QString()));
}
QCoro::Task<TxnResource> AggregatorPayment::voidPayment(QString transactionId, std::optional<QString> transactionNumber,
                                                        double) {
    Transaction refund;
    refund.manualEntry = true;
    refund.referenceId = transactionId;
    refund.uniqueReferenceID = nowReference();
    refund.transactionNumber = transactionNumber.value_or(QString());
    co_return internalPaid(std::move(refund));
}

}  // namespace zt_payment
