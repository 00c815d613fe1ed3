#include "zt_payment/infrastructure/bridge/adapters/world_line_terminal_adapter.h"

#include <stdexcept>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/sale/world_line_transaction_request.h"
#include "zt_core/models/sale/worldline_records.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/number_text.h"
#include "zt_data_source/repository/terminal_payment_repository.h"

namespace zt_payment {

using zt_core::Txn;

namespace {

std::shared_ptr<zt_data_source::WorldLineRepository> worldlineRelay() {
    return zt_core::CoreDependencyInjection::inject<zt_data_source::WorldLineRepository>();
}

// An absent number reads "null", as the answer's text form of it.
QString worldlineNumber(const std::optional<qint64>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

QString worldlineText(const zt_core::Json& value) {
    return value.is_null() ? QStringLiteral("null") : QString::fromStdString(zt_core::jsonTextForm(value));
}

}  // namespace

QCoro::Task<Txn> WorldLineTerminalAdapter::initiatePayment(TerminalPaymentRequest request) {
    const ExternalTerminalProviderType& p = request.provider;
    zt_core::WorldLineTransactionRequest sale;
    sale.orderID = p.orderID.value_or(QString());
    sale.storeID = terminal::idOrNone(p.storeId);
    sale.deviceID = terminal::idOrNone(p.deviceId);
    sale.amount = zt_core::WorldLineTransactionRequest::amountText(request.amount);
    sale.paymentType = p.transactionType.value_or(QString());
    terminal::logRequest(QStringLiteral("PaymentRequest"), sale.toJson());
    auto posting = worldlineRelay()->initiateTransaction(p.chainId.value_or(-1), sale);
    const auto answer = co_await std::move(posting);
    if (answer.status && answer.response && answer.response->response_code == 0) {
        co_return Txn{zt_core::TransactionInitiated{worldlineNumber(answer.response->urn), answer.message, 0}};
    }
    throw std::runtime_error(
        ("Payment failed with message " + answer.rawResponse.value_or(QStringLiteral("Unknown Error"))).toStdString());
}

QCoro::Task<Txn> WorldLineTerminalAdapter::checkStatus(TerminalStatusRequest request) {
    const ExternalTerminalProviderType& p = request.provider;
    zt_core::WorldlineTransactionStatusRequest status;
    status.storeID = terminal::idOrNone(p.storeId);
    status.deviceID = terminal::idOrNone(p.deviceId);
    status.orderID = p.orderID.value_or(QString());
    status.urn = 0;
    if (!request.referenceId.isEmpty()) {
        const auto urn = zt_core::parseIntegerText(request.referenceId.toStdString());
        if (!urn) throw std::invalid_argument(("Invalid radix-10 number: " + request.referenceId).toStdString());
        status.urn = *urn;
    }
    auto asking = worldlineRelay()->getWorldLinePaymentStatus(p.chainId.value_or(-1), status);
    const auto answer = co_await std::move(asking);
    const qint64 code = answer.httpCode.value_or(-1);
    if (answer.status && answer.response && answer.response->response_code == 0) {
        const auto& data = *answer.response;
        // Compared as they come: "SUCCESS" is not "success".
        if (data.status == QStringLiteral("success")) {
            co_return Txn{zt_core::Transaction::card(worldlineNumber(data.urn), worldlineText(data.request_urn), 1, std::nullopt,
                                                     std::nullopt, worldlineText(data.invoicenumber))};
        }
        if (data.status == QStringLiteral("INITIATE")) {
            const QString reference =
                answer.request ? (answer.request->urn ? QString::number(*answer.request->urn) : QStringLiteral("null"))
                               : QString();
            co_return Txn{zt_core::TransactionInitiated{reference, QStringLiteral("Payment is pending"), code}};
        }
    }
    co_return Txn{zt_core::TransactionError{code, answer.message}};
}

QCoro::Task<Txn> WorldLineTerminalAdapter::cancelPayment(TerminalCancelRequest request) {
    const ExternalTerminalProviderType& p = request.provider;
    zt_core::WorldlineCancelTransactionRequest cancel;
    cancel.orderId = p.orderID.value_or(QString());
    cancel.storeID = terminal::idOrNone(p.storeId);
    cancel.deviceID = terminal::idOrNone(p.deviceId);
    cancel.urn = request.referenceId;
    cancel.amount = request.amount ? zt_core::doubleToQString(*request.amount) : QString();
    cancel.type = request.transactionType && request.transactionType->trimmed().toLower() == u"void"
                      ? QStringLiteral("Void")
                      : QStringLiteral("Sale");
    auto posting = worldlineRelay()->cancelTransaction(p.chainId.value_or(-1), cancel);
    const auto answer = co_await std::move(posting);
    if (answer.response && (answer.response->response_code == 0 || answer.response->response_code == 1)) {
        co_return Txn{zt_core::TransactionCancelled{request.referenceId, answer.message, answer.status}};
    }
    const QString reason = answer.response && answer.response->response_message ? *answer.response->response_message
                                                                                : answer.message;
    throw std::runtime_error(("Payment cancellation failed " + reason).toStdString());
}

QCoro::Task<Txn> WorldLineTerminalAdapter::voidPayment(TerminalVoidRequest request) {
    const ExternalTerminalProviderType& p = request.provider;
    zt_core::WorldlineVoidTransactionRequest voiding;
    voiding.orderID = request.referenceId;
    voiding.refundOrderID = p.orderID.value_or(QString());
    voiding.storeID = terminal::idOrNone(p.storeId);
    voiding.deviceID = terminal::idOrNone(p.deviceId);
    voiding.amount = zt_core::doubleToQString(request.amount);
    voiding.invoiceNumber = request.transactionNumber.value_or(QStringLiteral("null"));
    terminal::logRequest(QStringLiteral("VoidPaymentRequest"), voiding.toJson());
    auto posting = worldlineRelay()->voidTransaction(p.chainId.value_or(-1), voiding);
    const auto answer = co_await std::move(posting);
    if (answer.status && answer.response && answer.response->response_code == 0) {
        co_return Txn{zt_core::TransactionInitiated{worldlineNumber(answer.response->urn), answer.message,
                                                    answer.httpCode.value_or(-1)}};
    }
    const QString reason =
        answer.response && answer.response->response_message && !answer.response->response_message->isEmpty()
            ? *answer.response->response_message
            : answer.message;
    throw std::runtime_error(("Void payment failed " + reason).toStdString());
}

}  // namespace zt_payment
