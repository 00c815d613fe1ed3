#include "zt_data_source/implementation/tavoro/tavoro_repositories_impl.h"

#include "zt_core/network/base_response.h"
#include "zt_core/network/safe_api_call.h"
#include "zt_data_source/implementation/repository_calls.h"
#include "zt_network/data/network/api_service.h"
#include "zt_network/data/tavoro_network/tavoro_service.h"

namespace zt_data_source {

using zt_core::Json;

namespace {

// The client is held until the answer is read: a call in flight keeps it.
QCoro::Task<Json> tavoroAnswer(std::shared_ptr<zt_network::TavoroService> client,
                               zt_network::TavoroService::Pending pending) {
    auto call = zt_core::safeApiCall<Json>(std::move(pending), *client);
    auto data = zt_core::getData(std::move(call));
    co_return co_await std::move(data);
}

}  // namespace

QCoro::Task<Json> TavoroAuthRepImpl::getTavoroToken(Json request) {
    return tavoroAnswer(client_, client_->tavoroTokenRequest(std::move(request)));
}
QCoro::Task<Json> TavoroAuthRepImpl::getMerchantData(Json request) {
    return tavoroAnswer(client_, client_->getMerchantData(std::move(request)));
}
QCoro::Task<Json> TavoroAuthRepImpl::registerDevice(Json request) {
    return tavoroAnswer(client_, client_->registerDevice(std::move(request)));
}
QCoro::Task<Json> TavoroAuthRepImpl::validateDevice(Json request) {
    return tavoroAnswer(client_, client_->validateDevice(std::move(request)));
}

QCoro::Task<Json> TavoroPaymentRepositoryImpl::initiateBankTransferPayment(Json request) {
    return tavoroAnswer(client_, client_->initiateBankTransferPayment(std::move(request)));
}
QCoro::Task<Json> TavoroPaymentRepositoryImpl::checkBankTransferPayment(Json request) {
    return tavoroAnswer(client_, client_->checkBankTransferPayment(std::move(request)));
}
QCoro::Task<Json> TavoroPaymentRepositoryImpl::getUssdPaymentsBanks(Json request) {
    return tavoroAnswer(client_, client_->getUssdPaymentBanks(std::move(request)));
}
QCoro::Task<Json> TavoroPaymentRepositoryImpl::initiateUssdPayment(Json request) {
    return tavoroAnswer(client_, client_->initiateUssdPayment(std::move(request)));
}
QCoro::Task<Json> TavoroPaymentRepositoryImpl::checkUssdBankPayment(Json request) {
    return tavoroAnswer(client_, client_->checkUssdBankPayment(std::move(request)));
}
QCoro::Task<Json> TavoroPaymentRepositoryImpl::initiatePayWithDuro(Json request) {
    return tavoroAnswer(client_, client_->initiatePayWithDuro(std::move(request)));
}
QCoro::Task<Json> TavoroPaymentRepositoryImpl::checkPayWithDuroPayment(Json request) {
    return tavoroAnswer(client_, client_->checkPayWithDuroPayment(std::move(request)));
}
QCoro::Task<Json> TavoroPaymentRepositoryImpl::getFeeBreakdown() {
    return tavoroAnswer(client_, client_->getFeeBreakdown());
}
QCoro::Task<Json> TavoroPaymentRepositoryImpl::cancelPayment(Json request) {
    return tavoroAnswer(client_, client_->cancelPayment(std::move(request)));
}

QCoro::Task<Json> ExportTransactionHistoryRepositoryImpl::exportTransactionHistory(Json request) {
    return tavoroAnswer(client_, client_->getExportTransactionHistory(std::move(request)));
}

QCoro::Task<Json> AccountBalanceRepositoryImpl::getAccountBalance() {
    return tavoroAnswer(client_, client_->getAccountBalance());
}

QCoro::Task<zt_core::InitiateCloudPaymentResponse> TavoroCloudPaymentImpl::initiateCloudPayment(
        QString cloudChainId, zt_core::InitiateCloudPaymentRequest request) {
    return serverData(api_, &zt_network::ApiService::initiateCloudPayment, std::move(cloudChainId), std::move(request));
}
QCoro::Task<zt_core::CheckStatusCloudPaymentResponse> TavoroCloudPaymentImpl::checkStatusCloudPayment(
        QString cloudChainId, zt_core::CheckStatusCloudPaymentRequest request) {
    return serverData(api_, &zt_network::ApiService::checkStatusCloudPayment, std::move(cloudChainId),
                      std::move(request));
}
QCoro::Task<zt_core::CancelCloudPaymentResponse> TavoroCloudPaymentImpl::cancelCloudPayment(
        QString cloudChainId, zt_core::CancelCloudPaymentRequest request) {
    return serverData(api_, &zt_network::ApiService::cancelCloudPayment, std::move(cloudChainId), std::move(request));
}

QCoro::Task<zt_core::MerchantTransactionResponse> MerchantTransactionHistoryRepositoryImpl::getMerchantTransactionHistory(
        qint64 chainId, zt_core::MerchantTransactionHistoryRequest request) {
    return serverData(api_, &zt_network::ApiService::getMerchantTransactionHistory, std::optional<qint64>(chainId),
                      std::move(request));
}

}  // namespace zt_data_source
