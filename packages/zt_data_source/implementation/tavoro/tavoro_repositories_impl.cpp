#include "zt_data_source/implementation/tavoro/tavoro_repositories_impl.h"

#include "zt_core/network/base_response.h"
#include "zt_data_source/implementation/repository_calls.h"
#include "zt_data_source/implementation/service_answer.h"
#include "zt_network/data/network/api_service.h"
#include "zt_network/data/tavoro_network/tavoro_service.h"

namespace zt_data_source {

using zt_core::Json;

QCoro::Task<zt_core::TavoroTokenResponse> TavoroAuthRepImpl::getTavoroToken(Json request) {
    return serviceAnswer<zt_core::TavoroTokenResponse>(client_, client_->tavoroTokenRequest(std::move(request)));
}
QCoro::Task<zt_core::GetTavoroMerchantData> TavoroAuthRepImpl::getMerchantData(Json request) {
    return serviceAnswer<zt_core::GetTavoroMerchantData>(client_, client_->getMerchantData(std::move(request)));
}
QCoro::Task<zt_core::RegisterDeviceForAuthResponse> TavoroAuthRepImpl::registerDevice(Json request) {
    return serviceAnswer<zt_core::RegisterDeviceForAuthResponse>(client_, client_->registerDevice(std::move(request)));
}
QCoro::Task<zt_core::TavoroDeviceValidationResponse> TavoroAuthRepImpl::validateDevice(Json request) {
    return serviceAnswer<zt_core::TavoroDeviceValidationResponse>(client_, client_->validateDevice(std::move(request)));
}

QCoro::Task<zt_core::TavoroBankTransferInitiateResponse> TavoroPaymentRepositoryImpl::initiateBankTransferPayment(Json request) {
    return serviceAnswer<zt_core::TavoroBankTransferInitiateResponse>(client_, client_->initiateBankTransferPayment(std::move(request)));
}
QCoro::Task<zt_core::TavoroBankXferCheckPaymentResponse> TavoroPaymentRepositoryImpl::checkBankTransferPayment(Json request) {
    return serviceAnswer<zt_core::TavoroBankXferCheckPaymentResponse>(client_, client_->checkBankTransferPayment(std::move(request)));
}
QCoro::Task<zt_core::GetUssdPaymentsBanksResponse> TavoroPaymentRepositoryImpl::getUssdPaymentsBanks(Json request) {
    return serviceAnswer<zt_core::GetUssdPaymentsBanksResponse>(client_, client_->getUssdPaymentBanks(std::move(request)));
}
QCoro::Task<zt_core::InitiateBankUssdPaymentsResponse> TavoroPaymentRepositoryImpl::initiateUssdPayment(Json request) {
    return serviceAnswer<zt_core::InitiateBankUssdPaymentsResponse>(client_, client_->initiateUssdPayment(std::move(request)));
}
QCoro::Task<zt_core::TavoroBankXferCheckPaymentResponse> TavoroPaymentRepositoryImpl::checkUssdBankPayment(Json request) {
    return serviceAnswer<zt_core::TavoroBankXferCheckPaymentResponse>(client_, client_->checkUssdBankPayment(std::move(request)));
}
QCoro::Task<zt_core::TavoroBankTransferInitiateResponse> TavoroPaymentRepositoryImpl::initiatePayWithDuro(Json request) {
    return serviceAnswer<zt_core::TavoroBankTransferInitiateResponse>(client_, client_->initiatePayWithDuro(std::move(request)));
}
QCoro::Task<zt_core::TavoroBankXferCheckPaymentResponse> TavoroPaymentRepositoryImpl::checkPayWithDuroPayment(Json request) {
    return serviceAnswer<zt_core::TavoroBankXferCheckPaymentResponse>(client_, client_->checkPayWithDuroPayment(std::move(request)));
}
QCoro::Task<zt_core::FeeBreakdownResponse> TavoroPaymentRepositoryImpl::getFeeBreakdown() {
    return serviceAnswer<zt_core::FeeBreakdownResponse>(client_, client_->getFeeBreakdown());
}
QCoro::Task<zt_core::TavoroCancelPaymentResponse> TavoroPaymentRepositoryImpl::cancelPayment(Json request) {
    return serviceAnswer<zt_core::TavoroCancelPaymentResponse>(client_, client_->cancelPayment(std::move(request)));
}

QCoro::Task<zt_core::ExportTransactionHistoryResponse> ExportTransactionHistoryRepositoryImpl::exportTransactionHistory(Json request) {
    return serviceAnswer<zt_core::ExportTransactionHistoryResponse>(client_, client_->getExportTransactionHistory(std::move(request)));
}

QCoro::Task<zt_core::GetAccountBalanceResponse> AccountBalanceRepositoryImpl::getAccountBalance() {
    return serviceAnswer<zt_core::GetAccountBalanceResponse>(client_, client_->getAccountBalance());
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
