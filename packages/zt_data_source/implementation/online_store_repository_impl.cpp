#include "zt_data_source/implementation/online_store_repository_impl.h"

#include "zt_core/service_locator/service_locator.h"
#include "zt_data_source/implementation/repository_calls.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

using zt_network::ApiService;

QCoro::Task<zt_core::EStoreSettingData> EStoreRepositoryImpl::getEStoreSetting(
        qint64 chainId, zt_core::EStoreSettingRequest request) {
    return mappedServerData<zt_core::EStoreSettingData>(
            api_, &ApiService::getEStoreSetting, &EStoreSettingMapper::toDomain, chainId, std::move(request));
}

QCoro::Task<zt_core::EStoreStatsData> EStoreRepositoryImpl::getEStoreStats(
        qint64 chainId, zt_core::EStoreStatsRequest request) {
    return mappedServerData<zt_core::EStoreStatsData>(
            api_, &ApiService::getEStoreStats, &EStoreStatsMapper::toDomain, chainId, std::move(request));
}

QCoro::Task<zt_core::UnicommerceManifestResponse> UnicommerceRepositoryImpl::fetchUnicommerceAllShipments(
        qint64 chainId, zt_core::UnicommerceManifestFetchRequest request) {
    return serverData(api_, &ApiService::fetchUnicommerceAllShipments, chainId, std::move(request));
}

QCoro::Task<zt_core::UnicommerceGenericResponse> UnicommerceRepositoryImpl::setShipmentToManifest(
        qint64 chainId, zt_core::UnicommerceManifestDispatchRequest request) {
    return serverData(api_, &ApiService::setShipmentToManifest, chainId, std::move(request));
}

QCoro::Task<zt_core::UnicommerceTrackerResponse> UnicommerceRepositoryImpl::getAwbDetail(
        qint64 chainId, zt_core::UnicommerceTrackerRequest request) {
    return serverData(api_, &ApiService::getAwbDetail, chainId, std::move(request));
}

QCoro::Task<zt_core::UnicommerceTrackerResponse> UnicommerceRepositoryImpl::getEasyEcomAwbDetail(
        qint64 chainId, zt_core::UnicommerceTrackerRequest request) {
    return serverData(api_, &ApiService::getEasyEcomAwbDetail, chainId, std::move(request));
}

QCoro::Task<zt_core::UnicommerceTrackerResponse> UnicommerceRepositoryImpl::getOrderTrackerDetails(
        qint64 chainId, zt_core::UnicommerceTrackerRequest request) {
    return serverData(api_, &ApiService::getOrderTrackerDetails, chainId, std::move(request));
}

QCoro::Task<zt_core::UnicommerceTrackerResponse> UnicommerceRepositoryImpl::getEasyEcomOrderTrackerDetails(
        qint64 chainId, zt_core::UnicommerceTrackerRequest request) {
    return serverData(api_, &ApiService::getEasyEcomOrderTrackerDetails, chainId, std::move(request));
}

QCoro::Task<zt_core::UnicommerceGeneratePdfResponse> UnicommerceRepositoryImpl::generateInvoicePdf(
        qint64 chainId, zt_core::UnicommerceGenerateInvoicePdfRequest request) {
    return serverData(api_, &ApiService::generateInvoicePdf, chainId, std::move(request));
}

QCoro::Task<zt_core::UnicommerceGenerateEasyEcomInvoiceResponse> UnicommerceRepositoryImpl::generateInvoiceEasyEcom(
        qint64 chainId, zt_core::UnicommerceGenerateEasyEcomInvoicePdfRequest request) {
    return serverData(api_, &ApiService::generateInvoiceEasyEcom, chainId, std::move(request));
}

QCoro::Task<zt_core::UnicommerceGenericResponse> UnicommerceRepositoryImpl::generateShippingLabelPdf(
        qint64 chainId, zt_core::UnicommerceShippingLabelRequest request) {
    return serverData(api_, &ApiService::generateShippingLabelPdf, chainId, std::move(request));
}

QCoro::Task<zt_core::UnicommerceCancellationOrderResponse> UnicommerceRepositoryImpl::fetchUnicommerceCancellationOrder(
        qint64 chainId, zt_core::UnicommerceCancellationOrderRequest request) {
    return serverData(api_, &ApiService::fetchUnicommerceCancellationOrder, chainId, std::move(request));
}

QCoro::Task<zt_core::UnicommerceReturnListResponse> UnicommerceRepositoryImpl::fetchAllEasyEcomCancellationOrders(
        qint64 chainId, zt_core::UnicommerceReturnListRequest request) {
    return serverData(api_, &ApiService::fetchAllEasyEcomCancellationOrders, chainId, std::move(request));
}

QCoro::Task<zt_core::UnicommerceReturnListResponse> UnicommerceRepositoryImpl::getReturnTrackerList(
        qint64 chainId, zt_core::UnicommerceReturnListRequest request) {
    return serverData(api_, &ApiService::getReturnTrackerList, chainId, std::move(request));
}

QCoro::Task<zt_core::UnicommerceReturnDetailResponse> UnicommerceRepositoryImpl::getReturnTrackerDetail(
        qint64 chainId, zt_core::UnicommerceReturnDetailRequest request) {
    return serverData(api_, &ApiService::getReturnTrackerDetail, chainId, std::move(request));
}

QCoro::Task<zt_core::UnicommerceGenericResponse> UnicommerceRepositoryImpl::markSaleOrderReturned(
        qint64 chainId, zt_core::UnicommerceMarkReturnRequest request) {
    return serverData(api_, &ApiService::markSaleOrderReturned, chainId, std::move(request));
}

QCoro::Task<zt_core::UnicommerceGenericResponse> UnicommerceRepositoryImpl::markEasyEcomReturn(
        qint64 chainId, zt_core::UnicommerceEasyEcomMarkReturnRequest request) {
    return serverData(api_, &ApiService::markEasyEcomReturn, chainId, std::move(request));
}

QCoro::Task<zt_core::UnicommerceGenericResponse> UnicommerceRepositoryImpl::allocateCourierForReversePickup(
        qint64 chainId, zt_core::UnicommerceCancellationOrderRequest request) {
    return serverData(api_, &ApiService::allocateCourierForReversePickup, chainId, std::move(request));
}

void registerEStoreRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<EStoreRepository>([&locator]() -> std::shared_ptr<EStoreRepository> {
        return std::make_shared<EStoreRepositoryImpl>(locator.get<ApiService>());
    });
}

void registerUnicommerceRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<UnicommerceRepository>([&locator]() -> std::shared_ptr<UnicommerceRepository> {
        return std::make_shared<UnicommerceRepositoryImpl>(locator.get<ApiService>());
    });
}

}  // namespace zt_data_source
