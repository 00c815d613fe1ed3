#include "zt_payment/infrastructure/bridge/adapters/pine_lab_terminal_adapter.h"

#include <stdexcept>

#include "zt_core/models/sale/pine_labs_records.h"
#include "zt_core/models/sale/pine_labs_transaction_request.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/terminal_payment_repository.h"
#include "zt_payment/domain/strategy/payment_provider.h"

namespace zt_payment {

using zt_core::Txn;

namespace {

std::optional<QString> pineLabsMode(ExternalTerminalPaymentMode mode) {
    switch (mode) {
        case ExternalTerminalPaymentMode::card: return QStringLiteral("1");
        case ExternalTerminalPaymentMode::upi: return QStringLiteral("10");
        default: return std::nullopt;
    }
}

QString pineLabsUserName() {
    std::optional<QString> name;
    if (zt_core::CoreDependencyInjection::isRegistered<zt_core::AppPreference>()) {
        name = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->getString(
            QStringLiteral("user_name"));
    }
    if (!name || name->isEmpty()) throw std::runtime_error("No signed-in user name for the Pine Labs terminal");
    return *name;
}

// The sale and the void are the same upload; only the amount differs.
QCoro::Task<Txn> pineLabsUpload(ExternalTerminalProviderType provider, QString mode, double amount) {
    const QString userName = pineLabsUserName();
    const auto request = zt_core::PineLabsTransactionRequest::pineLabsVoidPaymentRequest(
        mode, provider.imei.value_or(QString()), provider.merchantID.value_or(QString()),
        provider.merchantStorePosCode.value_or(QString()), provider.securityToken.value_or(QString()),
        zt_core::PineLabsTransactionRequest::minorUnits(amount), terminal::nowMillisText(), userName);
    terminal::logRequest(QStringLiteral("PaymentRequest"), request.toLogJson());
    auto repository = zt_core::CoreDependencyInjection::inject<zt_data_source::PineLabsRepository>();
    auto uploading = repository->uploadTransaction(request);
    const auto answer = co_await std::move(uploading);
    if (answer.responseCode != 0) {
        throw std::runtime_error(("Payment failed with message " + answer.responseMessage).toStdString());
    }
    co_return Txn{zt_core::TransactionInitiated{QString::number(answer.plutusTransactionReferenceID),
                                                answer.responseMessage, 0}};
}

}  // namespace

QCoro::Task<Txn> PineLabTerminalAdapter::initiatePayment(TerminalPaymentRequest request) {
    const auto mode = pineLabsMode(request.provider.paymentMode);
    if (!mode) {
        throw UnimplementedOperationError(QStringLiteral("Pine Labs does not support ") +
                                          zt_core::enumValueName(request.provider.paymentMode));
    }
    auto uploading = pineLabsUpload(request.provider, *mode, request.amount);
    co_return co_await std::move(uploading);
}

QCoro::Task<Txn> PineLabTerminalAdapter::checkStatus(TerminalStatusRequest request) {
    const ExternalTerminalProviderType& p = request.provider;
    zt_core::PineLabsStatusRequest status;
    status.merchantID = p.merchantID.value_or(QString());
    status.securityToken = p.securityToken.value_or(QString());
    status.imei = p.imei.value_or(QString());
    status.userID = pineLabsUserName();
    status.merchantStorePosCode = p.merchantStorePosCode.value_or(QString());
    status.plutusTransactionReferenceID = request.referenceId;
    auto repository = zt_core::CoreDependencyInjection::inject<zt_data_source::PineLabsRepository>();
    auto asking = repository->checkTransactionStatus(status);
    const auto answer = co_await std::move(asking);
    const QString reference = QString::number(answer.plutusTransactionReferenceID);
    if (answer.responseCode != 0) {
        co_return Txn{zt_core::TransactionInitiated{reference, answer.responseMessage, answer.responseCode}};
    }
    // UPI payments are approved in the same card shape.
    co_return Txn{zt_core::Transaction::card(reference, reference, 0)};
}

QCoro::Task<Txn> PineLabTerminalAdapter::cancelPayment(TerminalCancelRequest) {
    throw UnimplementedOperationError(QStringLiteral("Pine Labs cancel is not supported"));
    co_return Txn{};
}

QCoro::Task<Txn> PineLabTerminalAdapter::voidPayment(TerminalVoidRequest request) {
    const auto mode = pineLabsMode(request.provider.paymentMode);
    if (!mode) {
        throw UnimplementedOperationError(QStringLiteral("Pine Labs does not support void for ") +
                                          zt_core::enumValueName(request.provider.paymentMode));
    }
    auto uploading = pineLabsUpload(request.provider, *mode, request.amount);
    co_return co_await std::move(uploading);
}

}  // namespace zt_payment
