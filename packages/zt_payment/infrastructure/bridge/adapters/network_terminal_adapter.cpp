#include "zt_payment/infrastructure/bridge/adapters/network_terminal_adapter.h"

#include <stdexcept>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/sale/network_device_records.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/terminal_payment_repository.h"

namespace zt_payment {

using zt_core::Txn;

namespace {

std::shared_ptr<zt_data_source::NetworkDevicePaymentRepository> networkRelay() {
    return zt_core::CoreDependencyInjection::inject<zt_data_source::NetworkDevicePaymentRepository>();
}

}  // namespace

QCoro::Task<Txn> NetworkTerminalAdapter::initiatePayment(TerminalPaymentRequest request) {
    const ExternalTerminalProviderType& p = request.provider;
    zt_core::NetworkDeviceTransactionRequest sale;
    sale.storeID = terminal::idOrNone(p.storeId);
    sale.deviceID = terminal::idOrNone(p.deviceId);
    sale.orderID = p.orderID.value_or(QString());
    sale.amount = terminal::minorUnitsText(request.amount);
    sale.transactionType = p.transactionType.value_or(QString());
    terminal::logRequest(QStringLiteral("PaymentRequest"), sale.toJson());
    auto posting = networkRelay()->initiateNetworkDeviceTransaction(p.chainId.value_or(-1), sale);
    const auto answer = co_await std::move(posting);
    if (answer.status && answer.response.responseCode == 200) {
        co_return Txn{zt_core::TransactionInitiated{answer.sourceId, answer.message, 200}};
    }
    throw std::runtime_error(("Payment failed with message " + answer.response.errorMessage).toStdString());
}

QCoro::Task<Txn> NetworkTerminalAdapter::checkStatus(TerminalStatusRequest request) {
    const ExternalTerminalProviderType& p = request.provider;
    zt_core::NetworkDevicePaymentStatusRequest status;
    status.storeID = terminal::idOrNone(p.storeId);
    status.deviceID = terminal::idOrNone(p.deviceId);
    status.transactionID = request.referenceId;
    auto asking = networkRelay()->getNetworkDevicePaymentStatus(p.chainId.value_or(-1), status);
    const auto answer = co_await std::move(asking);
    const auto& nested = answer.response;
    const QString paymentStatus = answer.paymentStatus.toLower();
    const QString errorMessage = terminal::firstNonEmpty(
        {nested.result, nested.errorMessage, QStringLiteral("This payment didn't go through.")});
    if (paymentStatus == u"approved") {
        const QString type = nested.type.toLower();
        if (type.contains(u"void") || type.contains(u"refund")) {
            co_return Txn{zt_core::TransactionCancelled{
                request.referenceId, QStringLiteral("Payment was voided/cancelled on terminal."), answer.status}};
        }
        const QString rrn = nested.rrn.is_null() ? QStringLiteral("0")
                                                 : QString::fromStdString(zt_core::jsonTextForm(nested.rrn));
        co_return Txn{zt_core::Transaction::card(rrn, answer.sourceId, 1, nested.cardType, nested.panMasked,
                                                 QString())};
    }
    if (paymentStatus == u"in_progress") {
        co_return Txn{zt_core::TransactionInitiated{answer.sourceId, QStringLiteral("Payment in progress"),
                                                    nested.httpCode}};
    }
    if (paymentStatus == u"pending") {
        co_return Txn{zt_core::TransactionInitiated{answer.sourceId, QStringLiteral("Payment is pending"),
                                                    nested.httpCode}};
    }
    if (paymentStatus == u"failed") {
        // "result" is compared as it came: "Declined" is not "declined".
        if ((nested.httpCode == 400 && nested.errorCode == 404) || nested.result == u"declined" ||
            nested.result == u"cancelled") {
            co_return Txn{zt_core::TransactionCancelled{request.referenceId, errorMessage, answer.status}};
        }
        co_return Txn{zt_core::TransactionError{nested.httpCode, errorMessage}};
    }
    if (paymentStatus == u"declined") {
        co_return Txn{zt_core::TransactionCancelled{request.referenceId, errorMessage, answer.status}};
    }
    co_return Txn{zt_core::TransactionError{nested.httpCode, terminal::firstNonEmpty({nested.result, nested.errorMessage,
                                                                              answer.message})}};
}

QCoro::Task<Txn> NetworkTerminalAdapter::cancelPayment(TerminalCancelRequest request) {
    const ExternalTerminalProviderType& p = request.provider;
    zt_core::NetworkDeviceCancelTransactionRequest cancel;
    cancel.storeID = terminal::idOrNone(p.storeId);
    cancel.deviceID = terminal::idOrNone(p.deviceId);
    cancel.orderID = request.referenceId;
    auto posting = networkRelay()->cancelNetworkDeviceTransaction(p.chainId.value_or(-1), cancel);
    const auto answer = co_await std::move(posting);
    const auto& nested = answer.response;
    QString message;
    if (nested.httpCode == 200) {
        message = terminal::firstNonEmpty({nested.responseMessage, answer.message});
    } else if (nested.httpCode == 400 && nested.errorCode == 405) {
        // Nothing left to cancel on the device: the attempt is over all the same.
        message = nested.errorMessage;
    } else {
        throw std::runtime_error(("Payment cancellation failed " + nested.errorMessage).toStdString());
    }
    co_return Txn{zt_core::TransactionCancelled{request.referenceId, message, answer.status}};
}

QCoro::Task<Txn> NetworkTerminalAdapter::voidPayment(TerminalVoidRequest request) {
    const ExternalTerminalProviderType& p = request.provider;
    zt_core::NetworkDeviceVoidTransactionRequest voiding;
    voiding.storeID = terminal::idOrNone(p.storeId);
    voiding.deviceID = terminal::idOrNone(p.deviceId);
    // A recovery dialog's refund is a new refund each time it is sent.
    voiding.refundOrderID = request.transactionNumber == QStringLiteral("recovery_flow")
                                ? terminal::nowMillisText()
                                : p.orderID.value_or(QString());
    voiding.orderID = request.referenceId;
    terminal::logRequest(QStringLiteral("VoidPaymentRequest"), voiding.toJson());
    auto posting = networkRelay()->voidNetworkDeviceTransaction(p.chainId.value_or(-1), voiding);
    const auto answer = co_await std::move(posting);
    const QString message = answer.message.toLower();
    if (answer.status || answer.response.httpCode == 200 || message.contains(u"already completed") ||
        message.contains(u"already processed")) {
        co_return Txn{zt_core::Transaction::card(QString(), answer.sourceId.isEmpty() ? request.referenceId
                                                                                       : answer.sourceId,
                                                 1)};
    }
    throw std::runtime_error(
        ("Void payment failed " + terminal::firstNonEmpty({answer.response.errorMessage, answer.message})).toStdString());
}

}  // namespace zt_payment
