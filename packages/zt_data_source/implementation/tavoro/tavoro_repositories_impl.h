#pragma once

#include <memory>

#include "zt_data_source/repository/tavoro_repositories.h"

namespace zt_network {
class ApiService;
class TavoroService;
}  // namespace zt_network

namespace zt_data_source {

class TavoroAuthRepImpl : public TavoroAuthRepo {
public:
    explicit TavoroAuthRepImpl(std::shared_ptr<zt_network::TavoroService> client) : client_(std::move(client)) {}
    QCoro::Task<zt_core::TavoroTokenResponse> getTavoroToken(zt_core::TavoroTokenRequest request) override;
    QCoro::Task<zt_core::GetTavoroMerchantData> getMerchantData(zt_core::TavoroMerchantDataRequest request) override;
    QCoro::Task<zt_core::RegisterDeviceForAuthResponse> registerDevice(zt_core::RegisterDeviceForAuthAuthRequest request) override;
    QCoro::Task<zt_core::TavoroDeviceValidationResponse> validateDevice(zt_core::DeviceValidationConfirmRequest request) override;

private:
    std::shared_ptr<zt_network::TavoroService> client_;
};

class TavoroPaymentRepositoryImpl : public TavoroPaymentRepository {
public:
    explicit TavoroPaymentRepositoryImpl(std::shared_ptr<zt_network::TavoroService> client)
        : client_(std::move(client)) {}
    QCoro::Task<zt_core::TavoroBankTransferInitiateResponse> initiateBankTransferPayment(zt_core::TavoroBankTransferInitiateRequest request) override;
    QCoro::Task<zt_core::TavoroBankXferCheckPaymentResponse> checkBankTransferPayment(zt_core::TavoroBankXferCheckPaymentRequest request) override;
    QCoro::Task<zt_core::GetUssdPaymentsBanksResponse> getUssdPaymentsBanks(zt_core::GetUssdPaymentsBanksRequest request) override;
    QCoro::Task<zt_core::InitiateBankUssdPaymentsResponse> initiateUssdPayment(zt_core::InitiateBankUssdPaymentsRequest request) override;
    QCoro::Task<zt_core::TavoroBankXferCheckPaymentResponse> checkUssdBankPayment(zt_core::TavoroBankXferCheckPaymentRequest request) override;
    QCoro::Task<zt_core::TavoroBankTransferInitiateResponse> initiatePayWithDuro(zt_core::InitiatePayWithDuroRequest request) override;
    QCoro::Task<zt_core::TavoroBankXferCheckPaymentResponse> checkPayWithDuroPayment(zt_core::TavoroBankXferCheckPaymentRequest request) override;
    QCoro::Task<zt_core::FeeBreakdownResponse> getFeeBreakdown() override;
    QCoro::Task<zt_core::TavoroCancelPaymentResponse> cancelPayment(zt_core::TavoroCancelPaymentRequest request) override;

private:
    std::shared_ptr<zt_network::TavoroService> client_;
};

class ExportTransactionHistoryRepositoryImpl : public ExportTransactionHistoryRepository {
public:
    explicit ExportTransactionHistoryRepositoryImpl(std::shared_ptr<zt_network::TavoroService> client)
        : client_(std::move(client)) {}
    QCoro::Task<zt_core::ExportTransactionHistoryResponse> exportTransactionHistory(zt_core::MerchantTransactionHistoryRequest request) override;

private:
    std::shared_ptr<zt_network::TavoroService> client_;
};

class AccountBalanceRepositoryImpl : public AccountBalanceRepository {
public:
    explicit AccountBalanceRepositoryImpl(std::shared_ptr<zt_network::TavoroService> client)
        : client_(std::move(client)) {}
    QCoro::Task<zt_core::GetAccountBalanceResponse> getAccountBalance() override;

private:
    std::shared_ptr<zt_network::TavoroService> client_;
};

// The two that reach the back office's own endpoints for the sibling product.
class TavoroCloudPaymentImpl : public TavoroCloudPaymentRepository {
public:
    explicit TavoroCloudPaymentImpl(std::shared_ptr<zt_network::ApiService> api) : api_(std::move(api)) {}
    QCoro::Task<zt_core::InitiateCloudPaymentResponse> initiateCloudPayment(
            QString cloudChainId, zt_core::InitiateCloudPaymentRequest request) override;
    QCoro::Task<zt_core::CheckStatusCloudPaymentResponse> checkStatusCloudPayment(
            QString cloudChainId, zt_core::CheckStatusCloudPaymentRequest request) override;
    QCoro::Task<zt_core::CancelCloudPaymentResponse> cancelCloudPayment(
            QString cloudChainId, zt_core::CancelCloudPaymentRequest request) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
};

class MerchantTransactionHistoryRepositoryImpl : public MerchantTransactionRepository {
public:
    explicit MerchantTransactionHistoryRepositoryImpl(std::shared_ptr<zt_network::ApiService> api)
        : api_(std::move(api)) {}
    QCoro::Task<zt_core::MerchantTransactionResponse> getMerchantTransactionHistory(
            qint64 chainId, zt_core::MerchantTransactionHistoryRequest request) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
};

}  // namespace zt_data_source
