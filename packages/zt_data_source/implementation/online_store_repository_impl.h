#pragma once

#include <memory>

#include "zt_data_source/repository/online_store_repository.h"

namespace zt_core {
class ServiceLocator;
}
namespace zt_network {
class ApiService;
}

namespace zt_data_source {

class EStoreRepositoryImpl : public EStoreRepository {
public:
    explicit EStoreRepositoryImpl(std::shared_ptr<zt_network::ApiService> api) : api_(std::move(api)) {}

    QCoro::Task<zt_core::EStoreSettingData> getEStoreSetting(
            qint64 chainId, zt_core::EStoreSettingRequest request) override;
    QCoro::Task<zt_core::EStoreStatsData> getEStoreStats(
            qint64 chainId, zt_core::EStoreStatsRequest request) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
};

class UnicommerceRepositoryImpl : public UnicommerceRepository {
public:
    explicit UnicommerceRepositoryImpl(std::shared_ptr<zt_network::ApiService> api) : api_(std::move(api)) {}

    QCoro::Task<zt_core::UnicommerceManifestResponse> fetchUnicommerceAllShipments(
            qint64 chainId, zt_core::UnicommerceManifestFetchRequest request) override;
    QCoro::Task<zt_core::UnicommerceGenericResponse> setShipmentToManifest(
            qint64 chainId, zt_core::UnicommerceManifestDispatchRequest request) override;
    QCoro::Task<zt_core::UnicommerceTrackerResponse> getAwbDetail(
            qint64 chainId, zt_core::UnicommerceTrackerRequest request) override;
    QCoro::Task<zt_core::UnicommerceTrackerResponse> getEasyEcomAwbDetail(
            qint64 chainId, zt_core::UnicommerceTrackerRequest request) override;
    QCoro::Task<zt_core::UnicommerceTrackerResponse> getOrderTrackerDetails(
            qint64 chainId, zt_core::UnicommerceTrackerRequest request) override;
    QCoro::Task<zt_core::UnicommerceTrackerResponse> getEasyEcomOrderTrackerDetails(
            qint64 chainId, zt_core::UnicommerceTrackerRequest request) override;
    QCoro::Task<zt_core::UnicommerceGeneratePdfResponse> generateInvoicePdf(
            qint64 chainId, zt_core::UnicommerceGenerateInvoicePdfRequest request) override;
    QCoro::Task<zt_core::UnicommerceGenerateEasyEcomInvoiceResponse> generateInvoiceEasyEcom(
            qint64 chainId, zt_core::UnicommerceGenerateEasyEcomInvoicePdfRequest request) override;
    QCoro::Task<zt_core::UnicommerceGenericResponse> generateShippingLabelPdf(
            qint64 chainId, zt_core::UnicommerceShippingLabelRequest request) override;
    QCoro::Task<zt_core::UnicommerceCancellationOrderResponse> fetchUnicommerceCancellationOrder(
            qint64 chainId, zt_core::UnicommerceCancellationOrderRequest request) override;
    QCoro::Task<zt_core::UnicommerceReturnListResponse> fetchAllEasyEcomCancellationOrders(
            qint64 chainId, zt_core::UnicommerceReturnListRequest request) override;
    QCoro::Task<zt_core::UnicommerceReturnListResponse> getReturnTrackerList(
            qint64 chainId, zt_core::UnicommerceReturnListRequest request) override;
    QCoro::Task<zt_core::UnicommerceReturnDetailResponse> getReturnTrackerDetail(
            qint64 chainId, zt_core::UnicommerceReturnDetailRequest request) override;
    QCoro::Task<zt_core::UnicommerceGenericResponse> markSaleOrderReturned(
            qint64 chainId, zt_core::UnicommerceMarkReturnRequest request) override;
    QCoro::Task<zt_core::UnicommerceGenericResponse> markEasyEcomReturn(
            qint64 chainId, zt_core::UnicommerceEasyEcomMarkReturnRequest request) override;
    QCoro::Task<zt_core::UnicommerceGenericResponse> allocateCourierForReversePickup(
            qint64 chainId, zt_core::UnicommerceCancellationOrderRequest request) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
};

void registerEStoreRepository(zt_core::ServiceLocator& locator);
void registerUnicommerceRepository(zt_core::ServiceLocator& locator);

}  // namespace zt_data_source
