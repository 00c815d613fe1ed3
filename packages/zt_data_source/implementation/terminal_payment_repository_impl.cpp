#include "zt_data_source/implementation/terminal_payment_repository_impl.h"

#include "zt_core/service_locator/service_locator.h"
#include "zt_data_source/implementation/repository_calls.h"
#include "zt_data_source/implementation/service_answer.h"
#include "zt_network/data/network/api_service.h"
#include "zt_network/data/pinelabs_network/pine_labs_api_provider.h"

namespace zt_data_source {

using zt_network::ApiService;

QCoro::Task<zt_core::NetworkDeviceTransactionResponse> NetworkDevicePaymentRepositoryImpl::initiateNetworkDeviceTransaction(
        std::optional<qint64> terminalChainId, zt_core::NetworkDeviceTransactionRequest request) {
    return serverData(api_, &ApiService::initiateNetworkDeviceTransaction, terminalChainId, std::move(request));
}

QCoro::Task<zt_core::NetworkDevicePaymentStatusResponse> NetworkDevicePaymentRepositoryImpl::getNetworkDevicePaymentStatus(
        std::optional<qint64> terminalChainId, zt_core::NetworkDevicePaymentStatusRequest request) {
    return serverData(api_, &ApiService::getNetworkDevicePaymentStatus, terminalChainId, std::move(request));
}

QCoro::Task<zt_core::NetworkDeviceCancelTransactionResponse> NetworkDevicePaymentRepositoryImpl::cancelNetworkDeviceTransaction(
        std::optional<qint64> terminalChainId, zt_core::NetworkDeviceCancelTransactionRequest request) {
    return serverData(api_, &ApiService::cancelNetworkDeviceTransaction, terminalChainId, std::move(request));
}

QCoro::Task<zt_core::NetworkDeviceVoidTransactionResponse> NetworkDevicePaymentRepositoryImpl::voidNetworkDeviceTransaction(
        std::optional<qint64> terminalChainId, zt_core::NetworkDeviceVoidTransactionRequest request) {
    return serverData(api_, &ApiService::voidNetworkDeviceTransaction, terminalChainId, std::move(request));
}

QCoro::Task<zt_core::PaymentConfigResponse> NetworkDevicePaymentRepositoryImpl::mapNetworkDevicePaymentConfiguration(
        qint64 chainId, zt_core::MapNetworkDevicePaymentConfigurationRequest request) {
    return serverData(api_, &ApiService::mapNetworkDevicePaymentConfiguration, chainId, std::move(request));
}

QCoro::Task<zt_core::WorldlineInitiateResponse> WorldLineRepositoryImpl::initiateTransaction(
        std::optional<qint64> terminalChainId, zt_core::WorldLineTransactionRequest request) {
    return serverData(api_, &ApiService::initiateWorldLineTransaction, terminalChainId, std::move(request));
}

QCoro::Task<zt_core::WorldlineStatusResponse> WorldLineRepositoryImpl::getWorldLinePaymentStatus(
        std::optional<qint64> terminalChainId, zt_core::WorldlineTransactionStatusRequest request) {
    return serverData(api_, &ApiService::worldlineTransactionStatusCheck, terminalChainId, std::move(request));
}

QCoro::Task<zt_core::WorldlineCancelResponse> WorldLineRepositoryImpl::cancelTransaction(
        std::optional<qint64> terminalChainId, zt_core::WorldlineCancelTransactionRequest request) {
    return serverData(api_, &ApiService::worldlineCancelTransaction, terminalChainId, std::move(request));
}

QCoro::Task<zt_core::WorldlineVoidResponse> WorldLineRepositoryImpl::voidTransaction(
        std::optional<qint64> terminalChainId, zt_core::WorldlineVoidTransactionRequest request) {
    return serverData(api_, &ApiService::worldlineVoidTransaction, terminalChainId, std::move(request));
}

QCoro::Task<zt_core::RazorpayPaymentResponse> RazorpayRepositoryImpl::initiatePayment(
        std::optional<qint64> terminalChainId, zt_core::RazorpayTransactionRequest request) {
    return serverData(api_, &ApiService::initiateRazorpayPayment, terminalChainId, std::move(request));
}

QCoro::Task<zt_core::RazorpayPaymentResponse> RazorpayRepositoryImpl::checkPaymentStatus(
        std::optional<qint64> terminalChainId, zt_core::RazorpayStatusRequest request) {
    return serverData(api_, &ApiService::checkRazorpayPaymentStatus, terminalChainId, std::move(request));
}

QCoro::Task<zt_core::RazorpayPaymentResponse> RazorpayRepositoryImpl::cancelPayment(
        std::optional<qint64> terminalChainId, zt_core::RazorpayStatusRequest request) {
    return serverData(api_, &ApiService::cancelRazorpayTransaction, terminalChainId, std::move(request));
}

QCoro::Task<zt_core::RazorpayPaymentResponse> RazorpayRepositoryImpl::refundPayment(
        std::optional<qint64> terminalChainId, zt_core::RazorpayStatusRequest request) {
    return serverData(api_, &ApiService::refundRazorpayPayment, terminalChainId, std::move(request));
}

QCoro::Task<zt_core::PaytmTransactionResponse> PaytmRepositoryImpl::initiateTransaction(
        std::optional<qint64> terminalChainId, zt_core::PaytmTransactionRequest request) {
    return serverData(api_, &ApiService::initiatePaytmTransaction, terminalChainId, std::move(request));
}

QCoro::Task<zt_core::PaytmStatusResponse> PaytmRepositoryImpl::getPaymentStatus(
        std::optional<qint64> terminalChainId, zt_core::PaytmTransactionStatusRequest request) {
    return serverData(api_, &ApiService::paytmTransactionStatusCheck, terminalChainId, std::move(request));
}

QCoro::Task<zt_core::PaytmTransactionResponse> PaytmRepositoryImpl::cancelTransaction(
        std::optional<qint64> terminalChainId, zt_core::PaytmCancelTransactionRequest request) {
    return serverData(api_, &ApiService::paytmCancelTransaction, terminalChainId, std::move(request));
}

QCoro::Task<zt_core::PaytmVoidTransactionResponse> PaytmRepositoryImpl::voidTransaction(
        std::optional<qint64> terminalChainId, zt_core::PaytmVoidTransactionRequest request) {
    return serverData(api_, &ApiService::paytmVoidTransaction, terminalChainId, std::move(request));
}

QCoro::Task<zt_core::PineLabsCardPaymentInitiationResponse> PineLabsRepositoryImpl::uploadTransaction(
        zt_core::PineLabsTransactionRequest request) {
    return serviceAnswer<zt_core::PineLabsCardPaymentInitiationResponse>(
            client_, client_->uploadBilledTransaction(request.toJson()));
}

QCoro::Task<zt_core::PineLabsCardPaymentStatusResponse> PineLabsRepositoryImpl::checkTransactionStatus(
        zt_core::PineLabsStatusRequest request) {
    return serviceAnswer<zt_core::PineLabsCardPaymentStatusResponse>(
            client_, client_->getTransactionStatus(request.toJson()));
}

void registerPineLabsRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<PineLabsRepository>([&locator]() -> std::shared_ptr<PineLabsRepository> {
        return std::make_shared<PineLabsRepositoryImpl>(locator.get<zt_network::PineLabsService>());
    });
}

void registerNetworkDevicePaymentRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<NetworkDevicePaymentRepository>(
            [&locator]() -> std::shared_ptr<NetworkDevicePaymentRepository> {
        return std::make_shared<NetworkDevicePaymentRepositoryImpl>(locator.get<ApiService>());
    });
}

void registerWorldLineRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<WorldLineRepository>([&locator]() -> std::shared_ptr<WorldLineRepository> {
        return std::make_shared<WorldLineRepositoryImpl>(locator.get<ApiService>());
    });
}

void registerRazorpayRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<RazorpayRepository>([&locator]() -> std::shared_ptr<RazorpayRepository> {
        return std::make_shared<RazorpayRepositoryImpl>(locator.get<ApiService>());
    });
}

void registerPaytmRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<PaytmRepository>([&locator]() -> std::shared_ptr<PaytmRepository> {
        return std::make_shared<PaytmRepositoryImpl>(locator.get<ApiService>());
    });
}

}  // namespace zt_data_source
