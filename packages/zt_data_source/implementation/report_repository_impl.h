/*
 * Declares the report and report-emailing repositories, each holding nothing but a shared
 * back-office client. Forward declarations suffice here because the client is only held and moved
 * through a shared_ptr; the code that calls it needs the full ApiService type.
 */
#pragma once

#include <memory>

#include "zt_data_source/repository/report_repository.h"

namespace zt_core {
class ServiceLocator;
}
namespace zt_network {
class ApiService;
}

namespace zt_data_source {

class ReportRepositoryImpl : public ReportRepository {
public:
    explicit ReportRepositoryImpl(std::shared_ptr<zt_network::ApiService> api) : api_(std::move(api)) {}

    QCoro::Task<zt_core::ProductSummary> getProductSalesReport(
            qint64 chainId, zt_core::ProductSalesRequest request) override;
    QCoro::Task<zt_core::EntityWiseSales> getEntitySalesReport(
            qint64 chainId, zt_core::EntitySalesRequest request) override;
    QCoro::Task<zt_core::EmployeeSales> getEmployeeSalesReport(
            qint64 chainId, zt_core::EmployeeSalesRequest request) override;
    QCoro::Task<zt_core::StockLevel> getStockLevelData(qint64 chainId, zt_core::SourceVendorRequest request) override;
    QCoro::Task<zt_core::StockMovement> getStockMovementReport(
            qint64 chainId, zt_core::StockMovementRequest request) override;
    QCoro::Task<zt_core::Manufacturer> getManufacturerData(qint64 chainId) override;

private:
    // Copied into the coroutine of each call, so a report in flight keeps the client alive after
    // this object is gone. No result is kept here: asking twice for a report makes two calls.
    std::shared_ptr<zt_network::ApiService> api_;
};

// Needs no mapper, unlike the reports: the caller gets the response type the client delivers.
class EmailReportRepositoryImpl : public EmailReportRepository {
public:
    explicit EmailReportRepositoryImpl(std::shared_ptr<zt_network::ApiService> api) : api_(std::move(api)) {}

    QCoro::Task<zt_core::EmailReportResponse> emailReport(
            qint64 chainId, zt_core::EmailReportRequest request) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
};

void registerReportRepository(zt_core::ServiceLocator& locator);
void registerEmailReportRepository(zt_core::ServiceLocator& locator);

}  // namespace zt_data_source
