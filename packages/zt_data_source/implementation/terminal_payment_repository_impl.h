#pragma once

#include <memory>

#include "zt_data_source/repository/terminal_payment_repository.h"

namespace zt_core {
class ServiceLocator;
}
namespace zt_network {
class ApiService;
class PineLabsService;
}  // namespace zt_network

namespace zt_data_source {

class NetworkDevicePaymentRepositoryImpl : public NetworkDevicePaymentRepository {
public:
    explicit NetworkDevicePaymentRepositoryImpl(std::shared_ptr<zt_network::ApiService> api) : api_(std::move(api)) {}

    QCoro::Task<zt_core::NetworkDeviceTransactionResponse> initiateNetworkDeviceTransaction(
            std::optional<qint64> terminalChainId, zt_core::NetworkDeviceTransactionRequest request) override;
    QCoro::Task<zt_core::NetworkDevicePaymentStatusResponse> getNetworkDevicePaymentStatus(
            std::optional<qint64> terminalChainId, zt_core::NetworkDevicePaymentStatusRequest request) override;
    QCoro::Task<zt_core::NetworkDeviceCancelTransactionResponse> cancelNetworkDeviceTransaction(
            std::optional<qint64> terminalChainId, zt_core::NetworkDeviceCancelTransactionRequest request) override;
    QCoro::Task<zt_core::NetworkDeviceVoidTransactionResponse> voidNetworkDeviceTransaction(
            std::optional<qint64> terminalChainId, zt_core::NetworkDeviceVoidTransactionRequest request) override;
    QCoro::Task<zt_core::PaymentConfigResponse> mapNetworkDevicePaymentConfiguration(
            qint64 chainId, zt_core::MapNetworkDevicePaymentConfigurationRequest request) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
};

class WorldLineRepositoryImpl : public WorldLineRepository {
public:
    explicit WorldLineRepositoryImpl(std::shared_ptr<zt_network::ApiService> api) : api_(std::move(api)) {}

    QCoro::Task<zt_core::WorldlineInitiateResponse> initiateTransaction(
            std::optional<qint64> terminalChainId, zt_core::WorldLineTransactionRequest request) override;
    QCoro::Task<zt_core::WorldlineStatusResponse> getWorldLinePaymentStatus(
            std::optional<qint64> terminalChainId, zt_core::WorldlineTransactionStatusRequest request) override;
    QCoro::Task<zt_core::WorldlineCancelResponse> cancelTransaction(
            std::optional<qint64> terminalChainId, zt_core::WorldlineCancelTransactionRequest request) override;
    QCoro::Task<zt_core::WorldlineVoidResponse> voidTransaction(
            std::optional<qint64> terminalChainId, zt_core::WorldlineVoidTransactionRequest request) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
};

class RazorpayRepositoryImpl : public RazorpayRepository {
public:
    explicit RazorpayRepositoryImpl(std::shared_ptr<zt_network::ApiService> api) : api_(std::move(api)) {}

    QCoro::Task<zt_core::RazorpayPaymentResponse> initiatePayment(
            std::optional<qint64> terminalChainId, zt_core::RazorpayTransactionRequest request) override;
    QCoro::Task<zt_core::RazorpayPaymentResponse> checkPaymentStatus(
            std::optional<qint64> terminalChainId, zt_core::RazorpayStatusRequest request) override;
    QCoro::Task<zt_core::RazorpayPaymentResponse> cancelPayment(
            std::optional<qint64> terminalChainId, zt_core::RazorpayStatusRequest request) override;
    QCoro::Task<zt_core::RazorpayPaymentResponse> refundPayment(
            std::optional<qint64> terminalChainId, zt_core::RazorpayStatusRequest request) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
};

class PaytmRepositoryImpl : public PaytmRepository {
public:
    explicit PaytmRepositoryImpl(std::shared_ptr<zt_network::ApiService> api) : api_(std::move(api)) {}

    QCoro::Task<zt_core::PaytmTransactionResponse> initiateTransaction(
            std::optional<qint64> terminalChainId, zt_core::PaytmTransactionRequest request) override;
    QCoro::Task<zt_core::PaytmStatusResponse> getPaymentStatus(
            std::optional<qint64> terminalChainId, zt_core::PaytmTransactionStatusRequest request) override;
    QCoro::Task<zt_core::PaytmTransactionResponse> cancelTransaction(
            std::optional<qint64> terminalChainId, zt_core::PaytmCancelTransactionRequest request) override;
    QCoro::Task<zt_core::PaytmVoidTransactionResponse> voidTransaction(
            std::optional<qint64> terminalChainId, zt_core::PaytmVoidTransactionRequest request) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
};

class PineLabsRepositoryImpl : public PineLabsRepository {
public:
    explicit PineLabsRepositoryImpl(std::shared_ptr<zt_network::PineLabsService> client) : client_(std::move(client)) {}

    QCoro::Task<zt_core::PineLabsCardPaymentInitiationResponse> uploadTransaction(
            zt_core::PineLabsTransactionRequest request) override;
    QCoro::Task<zt_core::PineLabsCardPaymentStatusResponse> checkTransactionStatus(
            zt_core::PineLabsStatusRequest request) override;

private:
    std::shared_ptr<zt_network::PineLabsService> client_;
};

void registerNetworkDevicePaymentRepository(zt_core::ServiceLocator& locator);
void registerPineLabsRepository(zt_core::ServiceLocator& locator);
void registerWorldLineRepository(zt_core::ServiceLocator& locator);
void registerRazorpayRepository(zt_core::ServiceLocator& locator);
void registerPaytmRepository(zt_core::ServiceLocator& locator);

}  // namespace zt_data_source
