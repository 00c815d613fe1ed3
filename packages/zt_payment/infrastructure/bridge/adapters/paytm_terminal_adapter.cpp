#include "zt_payment/infrastructure/bridge/adapters/paytm_terminal_adapter.h"

#include <stdexcept>

#include "zt_core/models/sale/paytm_records.h"
#include "zt_core/network/error_response.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/number_text.h"
#include "zt_data_source/repository/terminal_payment_repository.h"
#include "zt_payment/domain/strategy/payment_provider.h"

namespace zt_payment {

using zt_core::Txn;

namespace {

std::shared_ptr<zt_data_source::PaytmRepository> paytmRelay() {
    return zt_core::CoreDependencyInjection::inject<zt_data_source::PaytmRepository>();
}

QString paytmModeText(ExternalTerminalPaymentMode mode) {
    switch (mode) {
        case ExternalTerminalPaymentMode::card: return QStringLiteral("CARD");
        case ExternalTerminalPaymentMode::upi: return QStringLiteral("UPI");
        default: return zt_core::enumValueName(mode).toUpper();
    }
}

bool paytmOneOf(const QString& text, std::initializer_list<const char*> words) {
    for (const char* word : words) {
        if (text == QLatin1String(word)) return true;
    }
    return false;
}

bool paytmContains(const QString& text, std::initializer_list<const char*> words) {
    for (const char* word : words) {
        if (text.contains(QLatin1String(word))) return true;
    }
    return false;
}

QString paytmStatusMessage(const zt_core::PaytmStatusResponse& answer, const QString& fallback) {
    return terminal::firstNonEmpty({answer.responseMessage, answer.message, fallback});
}

// The answers that say there is no such transaction: a poll ends on them and
// a cancel has nothing left to abort.
bool paytmNotFound(int code, const QString& message) {
    return code == 404 || code == 422 || paytmContains(message.toLower(), {"does not exist", "not found"});
}

bool paytmNothingToCancel(int code, const QString& message) {
    return code == 1851 || paytmNotFound(code, message) ||
           paytmContains(message.toLower(), {"no txn found", "no transaction found"});
}

}  // namespace

QCoro::Task<Txn> PaytmTerminalAdapter::initiatePayment(TerminalPaymentRequest request) {
    const ExternalTerminalProviderType& p = request.provider;
    zt_core::PaytmTransactionRequest sale;
    sale.storeID = terminal::idOrNone(p.storeId);
    sale.deviceID = terminal::idText(p.deviceId);
    sale.paymentMode = paytmModeText(p.paymentMode);
    sale.merchantTransactionId = p.orderID.value_or(QString());
    sale.transactionAmount = terminal::minorUnitsText(request.amount);
    terminal::logRequest(QStringLiteral("PaytmPaymentRequest"), sale.toJson());
    auto posting = paytmRelay()->initiateTransaction(p.chainId.value_or(-1), sale);
    const auto answer = co_await std::move(posting);
    const QString statusText = answer.statusText.trimmed().toLower();
    const bool accepted =
        answer.status ||
        (answer.responseCodeFound && paytmOneOf(QString::number(answer.responseCode), {"0", "1", "200", "9"})) ||
        paytmOneOf(statusText, {"accepted", "accepted_success", "initiated", "success", "successful", "pending"});
    const QString message = terminal::firstNonEmpty({answer.responseMessage, answer.message});
    if (!accepted) {
        throw std::runtime_error(
            ("Payment failed with message " + terminal::firstNonEmpty({answer.rawResponse, message})).toStdString());
    }
    const QString reference = terminal::firstNonEmpty(
        {answer.referenceId, answer.transactionId, answer.requestId, answer.orderId, sale.merchantTransactionId});
    co_return Txn{zt_core::TransactionInitiated{reference, message, answer.responseCode}};
}

QCoro::Task<Txn> PaytmTerminalAdapter::checkStatus(TerminalStatusRequest request) {
    const ExternalTerminalProviderType& p = request.provider;
    zt_core::PaytmTransactionStatusRequest status;
    status.storeID = terminal::idOrNone(p.storeId);
    status.deviceID = terminal::idText(p.deviceId);
    status.merchantTransactionId = p.orderID.value_or(QString());
    zt_core::PaytmStatusResponse answer;
    try {
        auto asking = paytmRelay()->getPaymentStatus(p.chainId.value_or(-1), status);
        answer = co_await std::move(asking);
    } catch (...) {
        // Only "no such transaction" ends the attempt; a time-out or an
        // unreachable back office says nothing about the payment, so the
        // error is raised and the page may ask again.
        const auto raised = terminal::describeRaised(std::current_exception());
        if (!paytmNotFound(raised.code, raised.message)) throw;
        co_return Txn{zt_core::TransactionCancelled{
            request.referenceId,
            raised.message.isEmpty() ? QStringLiteral("Merchant transaction id does not exist") : raised.message,
            false}};
    }
    const QString paymentStatus = answer.paymentStatus.trimmed().toLower();
    const QString reference = terminal::firstNonEmpty(
        {answer.referenceId, answer.transactionId, answer.requestId, answer.orderId, request.referenceId});
    const QString uniqueReference = terminal::firstNonEmpty({answer.uniqueReferenceId, reference});
    const bool approved = !(!answer.status && answer.responseCode == 404) &&
                          paytmOneOf(paymentStatus, {"approved", "success", "successful", "captured", "completed", "paid"});
    if (approved) {
        if (p.paymentMode == ExternalTerminalPaymentMode::upi) {
            co_return Txn{zt_core::Transaction::defaultUPI(reference, uniqueReference)};
        }
        co_return Txn{zt_core::Transaction::card(uniqueReference, reference, 1, std::nullopt, std::nullopt,
                                                 terminal::firstNonEmpty({answer.invoiceNumber, answer.transactionNumber}))};
    }
    const bool notFound = answer.responseCode == 404 || answer.responseCode == 4040 ||
                          paytmContains(answer.responseMessage.toLower(), {"does not exist", "not found"}) ||
                          paytmContains(answer.message.toLower(), {"does not exist", "not found"});
    if (notFound) {
        co_return Txn{zt_core::TransactionCancelled{
            request.referenceId, paytmStatusMessage(answer, QStringLiteral("Merchant transaction id does not exist")),
            false}};
    }
    if (answer.status && paytmOneOf(paymentStatus, {"pending", "in_progress", "in progress", "initiated", "processing"})) {
        co_return Txn{zt_core::TransactionInitiated{reference, paytmStatusMessage(answer, QStringLiteral("Payment is pending")),
                                                    answer.responseCode}};
    }
    co_return Txn{zt_core::TransactionCancelled{request.referenceId,
                                                paytmStatusMessage(answer, QStringLiteral("Payment Failed")), false}};
}

QCoro::Task<Txn> PaytmTerminalAdapter::cancelPayment(TerminalCancelRequest request) {
    const ExternalTerminalProviderType& p = request.provider;
    zt_core::PaytmCancelTransactionRequest cancel;
    cancel.storeID = terminal::idText(p.storeId);
    cancel.deviceID = terminal::idText(p.deviceId);
    cancel.merchantTransactionId = request.referenceId.isEmpty() ? p.orderID.value_or(QString()) : request.referenceId;
    cancel.orderID = p.orderID;
    cancel.transactionID = request.referenceId;
    if (request.amount) cancel.amount = zt_core::doubleToQString(*request.amount);
    cancel.paymentType = paytmModeText(p.paymentMode);
    cancel.transactionType = request.transactionType;
    zt_core::PaytmTransactionResponse answer;
    try {
        auto posting = paytmRelay()->cancelTransaction(p.chainId.value_or(-1), cancel);
        answer = co_await std::move(posting);
    } catch (...) {
        const auto raised = terminal::describeRaised(std::current_exception());
        if (paytmNothingToCancel(raised.code, raised.message)) {
            co_return Txn{zt_core::TransactionCancelled{
                request.referenceId,
                raised.message.isEmpty() ? QStringLiteral("No txn found to abort.") : raised.message, true}};
        }
        // A refusal the back office answered as an error: the payment may
        // still go through on the terminal.
        if (raised.code != -1) {
            throw std::runtime_error(("Payment cancellation failed " + raised.message).trimmed().toStdString());
        }
        throw;
    }
    const QString message = terminal::firstNonEmpty({answer.responseMessage, answer.message});
    const QString statusText = answer.statusText.trimmed().toLower();
    const bool cancelled =
        answer.status ||
        (answer.responseCodeFound && paytmOneOf(QString::number(answer.responseCode), {"0", "1", "200", "9", "1851"})) ||
        paytmContains((answer.responseMessage + u' ' + answer.message).toLower(),
                    {"no txn found", "no transaction found", "does not exist", "not found"}) ||
        paytmContains(statusText, {"cancel", "accepted", "success"});
    if (!cancelled) {
        throw std::runtime_error(("Payment cancellation failed " + message.trimmed()).toStdString());
    }
    co_return Txn{zt_core::TransactionCancelled{request.referenceId, message, true}};
}

QCoro::Task<Txn> PaytmTerminalAdapter::voidPayment(TerminalVoidRequest request) {
    const ExternalTerminalProviderType& p = request.provider;
    if (p.paymentMode == ExternalTerminalPaymentMode::upi) {
        throw UnimplementedOperationError(QStringLiteral("Paytm void is not supported for UPI"));
    }
    zt_core::PaytmVoidTransactionRequest voiding;
    voiding.storeID = terminal::idText(p.storeId);
    voiding.deviceID = terminal::idText(p.deviceId);
    voiding.orderID = request.referenceId;
    voiding.refID = p.orderID.value_or(QString());
    voiding.txnID = request.transactionNumber.value_or(QStringLiteral("-1"));
    voiding.refundAmount = zt_core::doubleToQString(request.amount);
    terminal::logRequest(QStringLiteral("PaytmVoidPaymentRequest"), voiding.toJson());
    auto posting = paytmRelay()->voidTransaction(p.chainId.value_or(-1), voiding);
    const auto answer = co_await std::move(posting);
    const auto& info = answer.response.body.resultInfo;
    const QString resultStatus = info.resultStatus.trimmed().toLower();
    const bool accepted = answer.status && (answer.response.success || answer.resultCode == 0 ||
                                            answer.resultCode == 1 || answer.resultCode == 200 ||
                                            resultStatus == u"success" || resultStatus == u"successful");
    const QString message = terminal::firstNonEmpty({info.resultMsg.trimmed(), answer.message, QStringLiteral("Void payment failed")});
    if (!accepted) throw std::runtime_error(("Void payment failed " + message).toStdString());
    const QString reference = terminal::firstNonEmpty({answer.response.body.refId, answer.response.body.orderId});
    co_return Txn{zt_core::TransactionInitiated{reference, message, answer.resultCode}};
}

}  // namespace zt_payment
