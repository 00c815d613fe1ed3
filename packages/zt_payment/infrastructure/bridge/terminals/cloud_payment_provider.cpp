#include "zt_payment/infrastructure/bridge/terminals/cloud_payment_provider.h"

#include "zt_payment/domain/factory/rail_providers.h"

#include <stdexcept>

#include "zt_core/models/sale/cloud_payment_records.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/tavoro_repositories.h"
#include "zt_payment/infrastructure/bridge/terminals/payment_request_log.h"

namespace zt_payment {

namespace {

using zt_core::Txn;

std::shared_ptr<zt_data_source::TavoroCloudPaymentRepository> cloudRepository() {
    return zt_core::CoreDependencyInjection::inject<zt_data_source::TavoroCloudPaymentRepository>();
}

[[noreturn]] void paymentFailed(const QString& message) {
    throw std::runtime_error((QStringLiteral("Payment failed with message ") + message).toStdString());
}

}  // namespace

QCoro::Task<Txn> CloudPaymentProvider::pay(double) {
    throw UnimplementedOperationError(QStringLiteral("A cloud payment starts with initiatePayment"));
    co_return Txn{};
}

QCoro::Task<Txn> CloudPaymentProvider::initiatePayment(std::optional<PaymentMeta>, double amount) {
    const CloudPaymentProviderType descriptor = descriptor_;
    zt_core::CloudPaymentData data;
    data.chainId = descriptor.chainId;
    data.transactionId = descriptor.requestId;
    data.isProcessed = false;
    data.isCancelled = false;
    data.amount = amount;
    data.deviceSerialNumber = descriptor.deviceSerialNumber;
    zt_core::InitiateCloudPaymentRequest request;
    request.amount = amount;
    request.deviceSerialNumber = descriptor.deviceSerialNumber;
    request.paymentData = data;
    request.transactionID = descriptor.requestId;
    logPaymentRequest(QString::fromStdString(request.toJson().dump()));

    auto repository = cloudRepository();
    auto call = repository->initiateCloudPayment(descriptor.chainId, request);
    const zt_core::InitiateCloudPaymentResponse reply = co_await std::move(call);
    if (!reply.data) paymentFailed(QString());
    if (!reply.status) paymentFailed(reply.data->message);
    zt_core::TransactionInitiated started;
    started.referenceId = reply.data->orderIdentifier;
    started.message = reply.data->message;
    started.resultCode = reply.data->responseCode;
    co_return Txn{started};
}

QCoro::Task<Txn> CloudPaymentProvider::checkPaymentStatus(QString referenceId, std::optional<double>) {
    const QString chainId = descriptor_.chainId;
    zt_core::CheckStatusCloudPaymentRequest request{referenceId};
    logPaymentRequest(QString::fromStdString(request.toJson().dump()));

    auto repository = cloudRepository();
    auto call = repository->checkStatusCloudPayment(chainId, request);
    const zt_core::CheckStatusCloudPaymentResponse reply = co_await std::move(call);
    if (reply.data.empty()) paymentFailed(QStringLiteral("the terminal reported no payment ") + reply.message);
    const zt_core::CheckStatusCloudPaymentItem& item = reply.data.front();
    if (item.paymentStatus == QLatin1String("APPROVED")) {
        const std::optional<zt_core::CloudResponsePayload> payload = item.parseResponsePayloadJson();
        if (payload) {
            co_return Txn{zt_core::Transaction::cloudPayment(payload->paymentType, payload->referenceId,
                                                             payload->transactionId)};
        }
        co_return Txn{zt_core::Transaction::cloudPayment(QString(), item.transactionID, item.transactionID)};
    }
    if (item.paymentStatus == QLatin1String("PENDING")) co_return Txn{zt_core::TransactionError{-1, reply.message}};
    if (item.paymentStatus == QLatin1String("EXPIRED")) co_return Txn{zt_core::TransactionError{-11, reply.message}};
    co_return Txn{zt_core::TransactionError{-1, QStringLiteral("Payment failed with message ") + reply.message}};
}

QCoro::Task<Txn> CloudPaymentProvider::cancelPayment(QString referenceId, std::optional<double>,
                                                     std::optional<QString>) {
    const QString chainId = descriptor_.chainId;
    logPaymentRequest(referenceId);
    auto repository = cloudRepository();
    auto call = repository->cancelCloudPayment(chainId, zt_core::CancelCloudPaymentRequest{referenceId});
    const zt_core::CancelCloudPaymentResponse reply = co_await std::move(call);
    if (!reply.status) {
        throw std::runtime_error((QStringLiteral("Payment cancellation failed ") + reply.message).toStdString());
    }
    co_return Txn{zt_core::TransactionCancelled{QString(), reply.message, true}};
}

std::shared_ptr<PaymentProvider> makeCloudPaymentProvider(const CloudPaymentProviderType& descriptor) {
    return std::make_shared<CloudPaymentProvider>(descriptor);
}

}  // namespace zt_payment
