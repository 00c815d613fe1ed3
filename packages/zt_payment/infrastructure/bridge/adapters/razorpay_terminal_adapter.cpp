#include "zt_payment/infrastructure/bridge/adapters/razorpay_terminal_adapter.h"

#include <stdexcept>

#include "zt_core/models/sale/razorpay_records.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/number_text.h"
#include "zt_data_source/repository/terminal_payment_repository.h"
#include "zt_payment/domain/strategy/payment_provider.h"

namespace zt_payment {

using zt_core::Txn;

namespace {

std::shared_ptr<zt_data_source::RazorpayRepository> razorpayRelay() {
    return zt_core::CoreDependencyInjection::inject<zt_data_source::RazorpayRepository>();
}

zt_core::RazorpayStatusRequest razorpayStatusRequest(const ExternalTerminalProviderType& p, const QString& orderId) {
    zt_core::RazorpayStatusRequest r;
    r.storeID = terminal::idText(p.storeId);
    r.orderID = orderId;
    return r;
}

QString razorpayOrderId(const QString& referenceId, const ExternalTerminalProviderType& p) {
    return referenceId.isEmpty() ? p.orderID.value_or(QString()) : referenceId;
}

}  // namespace

QCoro::Task<Txn> RazorpayTerminalAdapter::initiatePayment(TerminalPaymentRequest request) {
    const ExternalTerminalProviderType& p = request.provider;
    QString paymentType;
    switch (p.paymentMode) {
        case ExternalTerminalPaymentMode::card: paymentType = QStringLiteral("PAYMENT_CARD"); break;
        case ExternalTerminalPaymentMode::upi: paymentType = QStringLiteral("PAYMENT_UPI"); break;
        default:
            throw UnimplementedOperationError(QStringLiteral("Razorpay does not support ") +
                                              zt_core::enumValueName(p.paymentMode));
    }
    const QString metadataDevice = p.metadata.value(QStringLiteral("deviceId"));
    zt_core::RazorpayTransactionRequest sale;
    sale.deviceID = metadataDevice.isEmpty() ? terminal::idText(p.deviceId) : metadataDevice;
    sale.storeID = terminal::idText(p.storeId);
    sale.amount = zt_core::doubleToQString(request.amount);
    sale.orderID = p.orderID.value_or(QString());
    sale.paymentType = paymentType;
    terminal::logRequest(QStringLiteral("RazorpayPaymentRequest"), sale.toJson());
    auto posting = razorpayRelay()->initiatePayment(p.chainId.value_or(-1), sale);
    const auto answer = co_await std::move(posting);
    if (!answer.status) throw std::runtime_error(("Payment failed with message " + answer.message).toStdString());
    co_return Txn{zt_core::TransactionInitiated{sale.orderID, answer.message, answer.httpCode}};
}

QCoro::Task<Txn> RazorpayTerminalAdapter::checkStatus(TerminalStatusRequest request) {
    const ExternalTerminalProviderType& p = request.provider;
    const QString orderId = razorpayOrderId(request.referenceId, p);
    auto asking = razorpayRelay()->checkPaymentStatus(p.chainId.value_or(-1), razorpayStatusRequest(p, orderId));
    const auto answer = co_await std::move(asking);
    const QString paymentStatus = answer.paymentStatus.toUpper();
    const auto& data = answer.data;
    const QString message = data && !data->message.isEmpty() ? data->message : answer.message;
    QString transactionId = orderId;
    if (data && !data->txnId.isEmpty()) {
        transactionId = data->txnId;
    } else if (data && !data->rrNumber.isEmpty()) {
        transactionId = data->rrNumber;
    }
    if (answer.status && paymentStatus == u"APPROVED" && data && data->status.toUpper() == u"AUTHORIZED") {
        if (p.paymentMode != ExternalTerminalPaymentMode::card) {
            co_return Txn{zt_core::Transaction::defaultUPI(transactionId, orderId)};
        }
        zt_core::Transaction paid = zt_core::Transaction::card(data->rrNumber, transactionId, 1, data->cardType,
                                                               data->cardLastFourDigit, orderId);
        paid.uniqueReferenceID = orderId;
        paid.manualEntry = false;
        co_return Txn{paid};
    }
    if (paymentStatus == u"DECLINED" || paymentStatus == u"CANCELED" || paymentStatus == u"FAILED") {
        co_return Txn{zt_core::TransactionCancelled{orderId, message, false}};
    }
    co_return Txn{zt_core::TransactionInitiated{orderId, message, answer.httpCode}};
}

QCoro::Task<Txn> RazorpayTerminalAdapter::cancelPayment(TerminalCancelRequest request) {
    const ExternalTerminalProviderType& p = request.provider;
    const QString orderId = razorpayOrderId(request.referenceId, p);
    auto posting = razorpayRelay()->cancelPayment(p.chainId.value_or(-1), razorpayStatusRequest(p, orderId));
    const auto answer = co_await std::move(posting);
    if (!answer.status) throw std::runtime_error(("Payment cancellation failed " + answer.message).toStdString());
    co_return Txn{zt_core::TransactionCancelled{orderId, answer.message, true}};
}

QCoro::Task<Txn> RazorpayTerminalAdapter::voidPayment(TerminalVoidRequest request) {
    const ExternalTerminalProviderType& p = request.provider;
    const QString orderId = request.transactionNumber && !request.transactionNumber->isEmpty()
                                ? *request.transactionNumber
                                : request.referenceId;
    const auto refund = razorpayStatusRequest(p, orderId);
    terminal::logRequest(QStringLiteral("RazorpayVoidPaymentRequest"), refund.toJson());
    auto posting = razorpayRelay()->refundPayment(p.chainId.value_or(-1), refund);
    const auto answer = co_await std::move(posting);
    if (answer.status && answer.paymentStatus.toUpper() == u"REFUNDED") {
        co_return Txn{zt_core::Transaction::card(orderId, orderId, 1, std::nullopt, std::nullopt, orderId)};
    }
    throw std::runtime_error(("Void payment failed " + answer.message).toStdString());
}

}  // namespace zt_payment
