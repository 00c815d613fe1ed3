#include "zt_data_source/implementation/tavoro/tavoro_repositories_impl.h"

#include "zt_core/network/base_response.h"
#include "zt_data_source/implementation/repository_calls.h"
#include "zt_data_source/implementation/service_answer.h"
#include "zt_network/data/network/api_service.h"
#include "zt_network/data/tavoro_network/tavoro_service.h"

namespace zt_data_source {

using zt_core::Json;

QCoro::Task<zt_core::TavoroTokenResponse> TavoroAuthRepImpl::getTavoroToken(zt_core::TavoroTokenRequest request) {
    return serviceAnswer<zt_core::TavoroTokenResponse>(client_, client_->tavoroTokenRequest(request.toJson()));
}
QCoro::Task<zt_core::GetTavoroMerchantData> TavoroAuthRepImpl::getMerchantData(zt_core::TavoroMerchantDataRequest request) {
    return serviceAnswer<zt_core::GetTavoroMerchantData>(client_, client_->getMerchantData(request.toJson()));
}
QCoro::Task<zt_core::RegisterDeviceForAuthResponse> TavoroAuthRepImpl::registerDevice(zt_core::RegisterDeviceForAuthAuthRequest request) {
    return serviceAnswer<zt_core::RegisterDeviceForAuthResponse>(client_, client_->registerDevice(request.toJson()));
}
QCoro::Task<zt_core::TavoroDeviceValidationResponse> TavoroAuthRepImpl::validateDevice(zt_core::DeviceValidationConfirmRequest request) {
    return serviceAnswer<zt_core::TavoroDeviceValidationResponse>(client_, client_->validateDevice(request.toJson()));
}

QCoro::Task<zt_core::TavoroBankTransferInitiateResponse> TavoroPaymentRepositoryImpl::initiateBankTransferPayment(zt_core::TavoroBankTransferInitiateRequest request) {
    return serviceAnswer<zt_core::TavoroBankTransferInitiateResponse>(client_, client_->initiateBankTransferPayment(request.toJson()));
}
QCoro::Task<zt_core::TavoroBankXferCheckPaymentResponse> TavoroPaymentRepositoryImpl::checkBankTransferPayment(zt_core::TavoroBankXferCheckPaymentRequest request) {
    return serviceAnswer<zt_core::TavoroBankXferCheckPaymentResponse>(client_, client_->checkBankTransferPayment(request.toJson()));
}
QCoro::Task<zt_core::GetUssdPaymentsBanksResponse> TavoroPaymentRepositoryImpl::getUssdPaymentsBanks(zt_core::GetUssdPaymentsBanksRequest request) {
    return serviceAnswer<zt_core::GetUssdPaymentsBanksResponse>(client_, client_->getUssdPaymentBanks(request.toJson()));
}
QCoro::Task<zt_core::InitiateBankUssdPaymentsResponse> TavoroPaymentRepositoryImpl::initiateUssdPayment(zt_core::InitiateBankUssdPaymentsRequest request) {
    return serviceAnswer<zt_core::InitiateBankUssdPaymentsResponse>(client_, client_->initiateUssdPayment(request.toJson()));
}
QCoro::Task<zt_core::TavoroBankXferCheckPaymentResponse> TavoroPaymentRepositoryImpl::checkUssdBankPayment(zt_core::TavoroBankXferCheckPaymentRequest request) {
    return serviceAnswer<zt_core::TavoroBankXferCheckPaymentResponse>(client_, client_->checkUssdBankPayment(request.toJson()));
}
QCoro::Task<zt_core::TavoroBankTransferInitiateResponse> TavoroPaymentRepositoryImpl::initiatePayWithDuro(zt_core::InitiatePayWithDuroRequest request) {
    return serviceAnswer<zt_core::TavoroBankTransferInitiateResponse>(client_, client_->initiatePayWithDuro(request.toJson()));
}
QCoro::Task<zt_core::TavoroBankXferCheckPaymentResponse> TavoroPaymentRepositoryImpl::checkPayWithDuroPayment(zt_core::TavoroBankXferCheckPaymentRequest request) {
    return serviceAnswer<zt_core::TavoroBankXferCheckPaymentResponse>(client_, client_->checkPayWithDuroPayment(request.toJson()));
}
QCoro::Task<zt_core::FeeBreakdownResponse> TavoroPaymentRepositoryImpl::getFeeBreakdown() {
    return serviceAnswer<zt_core::FeeBreakdownResponse>(client_, client_->getFeeBreakdown());
}
QCoro::Task<zt_core::TavoroCancelPaymentResponse> TavoroPaymentRepositoryImpl::cancelPayment(zt_core::TavoroCancelPaymentRequest request) {
    return serviceAnswer<zt_core::TavoroCancelPaymentResponse>(client_, client_->cancelPayment(request.toJson()));
}

QCoro::Task<zt_core::ExportTransactionHistoryResponse> ExportTransactionHistoryRepositoryImpl::exportTransactionHistory(zt_core::MerchantTransactionHistoryRequest request) {
    return serviceAnswer<zt_core::ExportTransactionHistoryResponse>(client_, client_->getExportTransactionHistory(request.toJson()));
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
