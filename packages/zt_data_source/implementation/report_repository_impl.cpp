/*
 * Fetches sales and stock reports from the back office and turns each answer into a domain type.
 * The report methods are plain functions, not coroutines: they copy the client into
 * mappedServerData, whose own frame holds client, mapper and arguments until the answer arrives,
 * so the repository may be dropped meanwhile. Emailing a report goes through serverData and
 * returns the answer's data unmapped.
 */
#include "zt_data_source/implementation/report_repository_impl.h"

#include "zt_core/service_locator/service_locator.h"
#include "zt_data_source/implementation/repository_calls.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

using zt_network::ApiService;

QCoro::Task<zt_core::ProductSummary> ReportRepositoryImpl::getProductSalesReport(
        qint64 chainId, zt_core::ProductSalesRequest request) {
    // The result type is spelled out because the template can't deduce it from the mapper; the
    // answer's type comes from the ApiService method's signature. A failed call throws while its
    // data is unwrapped, so the mapper sees only a succeeded answer.
    return mappedServerData<zt_core::ProductSummary>(
            api_, &ApiService::getProductWiseSales, &ProductSummaryMapper::toDomain, chainId, std::move(request));
}

QCoro::Task<zt_core::EntityWiseSales> ReportRepositoryImpl::getEntitySalesReport(
        qint64 chainId, zt_core::EntitySalesRequest request) {
    return mappedServerData<zt_core::EntityWiseSales>(
            api_, &ApiService::getEntityWiseSales, &EntitySalesMapper::toDomain, chainId, std::move(request));
}

QCoro::Task<zt_core::EmployeeSales> ReportRepositoryImpl::getEmployeeSalesReport(
        qint64 chainId, zt_core::EmployeeSalesRequest request) {
    return mappedServerData<zt_core::EmployeeSales>(
            api_, &ApiService::getEmployeeWiseSales, &EmployeeSalesMapper::toDomain, chainId, std::move(request));
}

QCoro::Task<zt_core::StockLevel> ReportRepositoryImpl::getStockLevelData(
        qint64 chainId, zt_core::SourceVendorRequest request) {
    return mappedServerData<zt_core::StockLevel>(
            api_, &ApiService::getStockLevel, &StockLevelMapper::toDomain, chainId, std::move(request));
}

QCoro::Task<zt_core::StockMovement> ReportRepositoryImpl::getStockMovementReport(
        qint64 chainId, zt_core::StockMovementRequest request) {
    // The helper calls mapper(data), so what is passed here must be callable without an object and
    // take the answer's data as its one argument.
    return mappedServerData<zt_core::StockMovement>(
            api_, &ApiService::getStockMovement, &StockMovementMapper::toStockMovement, chainId, std::move(request));
}

QCoro::Task<zt_core::Manufacturer> ReportRepositoryImpl::getManufacturerData(qint64 chainId) {
    return mappedServerData<zt_core::Manufacturer>(
            api_, &ApiService::getManufacturerData, &ManufacturerMapper::toDomain, chainId);
}

QCoro::Task<zt_core::EmailReportResponse> EmailReportRepositoryImpl::emailReport(
        qint64 chainId, zt_core::EmailReportRequest request) {
    return serverData(api_, &ApiService::emailReport, chainId, std::move(request));
}

void registerReportRepository(zt_core::ServiceLocator& locator) {
    // The client is looked up when the factory runs, not at registration, so ApiService need only
    // be registered before the first repository is built. The lambda holds the locator by
    // reference, so the locator must outlive the factory.
    locator.registerFactory<ReportRepository>([&locator]() -> std::shared_ptr<ReportRepository> {
        return std::make_shared<ReportRepositoryImpl>(locator.get<ApiService>());
    });
}

void registerEmailReportRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<EmailReportRepository>([&locator]() -> std::shared_ptr<EmailReportRepository> {
        return std::make_shared<EmailReportRepositoryImpl>(locator.get<ApiService>());
    });
}

}  // namespace zt_data_source
