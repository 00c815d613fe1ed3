#pragma once

#include <memory>
#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/usecases/use_case_support.h"
#include "zt_core/network/resource.h"
#include "zt_data_source/repository/report_repository.h"
#include "zt_data_source/repository/sales_document_repository.h"

namespace rodi {

// The sales-document and report calls that only forward one request to the
// back office under the session's chain, each its own class (and so its own
// entry in the locator) made from one template: the repository operation is
// part of the type.
template <typename Repository, typename Request, typename Reply,
          QCoro::Task<Reply> (Repository::*Operation)(qint64, Request)>
class ChainUseCase {
public:
    explicit ChainUseCase(std::shared_ptr<Repository> r) : repository_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<Reply>> call(Request request) {
        return resourceOf<Reply>(repository_, [request = std::move(request)](Repository& r) {
            return (r.*Operation)(sessionChainId(), request);
        });
    }

private:
    std::shared_ptr<Repository> repository_;
};

// The same with the path id given by the caller (the sales-order screens pass
// the session's chain id).
template <typename Repository, typename Request, typename Reply,
          QCoro::Task<Reply> (Repository::*Operation)(qint64, Request)>
class PathUseCase {
public:
    explicit PathUseCase(std::shared_ptr<Repository> r) : repository_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<Reply>> call(qint64 pathId, Request request) {
        return resourceOf<Reply>(repository_, [pathId, request = std::move(request)](Repository& r) {
            return (r.*Operation)(pathId, request);
        });
    }

private:
    std::shared_ptr<Repository> repository_;
};

namespace ds = zt_data_source;
namespace zc = zt_core;

using CreateSalesOrderUseCase = ChainUseCase<ds::SalesTransactionRepository, zc::CreateSalesOrderRequest,
                                             zc::GenericApiResponse, &ds::SalesTransactionRepository::createSalesOrder>;
using CreateSalesQuotationUseCase =
    ChainUseCase<ds::SalesTransactionRepository, zc::CreateSalesQuotationRequest, zc::GenericApiResponse,
                 &ds::SalesTransactionRepository::createSalesQuotation>;
using UpdateSalesQuotationUseCase =
    ChainUseCase<ds::SalesTransactionRepository, zc::CreateSalesQuotationRequest, zc::GenericApiResponse,
                 &ds::SalesTransactionRepository::updateSalesQuotation>;
using UpdateSalesQuotationStatusUseCase =
    ChainUseCase<ds::SalesTransactionRepository, zc::UpdateSalesQuotationStatusRequest, zc::GenericApiResponse,
                 &ds::SalesTransactionRepository::updateSalesQuotationStatus>;
using GetSalesOrdersUseCase = ChainUseCase<ds::SalesTransactionRepository, zc::GetSalesOrdersRequest,
                                           zc::SalesOrderListResponse, &ds::SalesTransactionRepository::getSalesOrders>;
using GetSalesOrderDetailUseCase =
    ChainUseCase<ds::SalesTransactionRepository, zc::GetSalesOrderDetailRequest, zc::SalesOrderDetailResponse,
                 &ds::SalesTransactionRepository::getSalesOrderDetail>;
using GetSalesOrderFulfillmentsUseCase =
    ChainUseCase<ds::SalesTransactionRepository, zc::GetSalesOrderFulfillmentsRequest,
                 zc::SalesOrderFulfillmentListResponse, &ds::SalesTransactionRepository::getSalesOrderFulfillments>;
using GetSalesOrderFulfillmentDetailUseCase =
    ChainUseCase<ds::SalesTransactionRepository, zc::GetSalesOrderFulfillmentDetailRequest,
                 zc::SalesOrderFulfillmentDetailResponse,
                 &ds::SalesTransactionRepository::getSalesOrderFulfillmentDetails>;
using GetSalesQuotationsUseCase =
    ChainUseCase<ds::SalesTransactionRepository, zc::GetSalesQuotationsRequest, zc::SalesQuotationListResponse,
                 &ds::SalesTransactionRepository::getSalesQuotations>;
using GetSalesQuotationDetailUseCase =
    ChainUseCase<ds::SalesTransactionRepository, zc::GetSalesQuotationDetailRequest, zc::SalesQuotationDetailResponse,
                 &ds::SalesTransactionRepository::getSalesQuotationDetail>;
using FulfillSalesOrderUseCase = ChainUseCase<ds::SalesTransactionRepository, zc::FulfillSalesOrderRequest,
                                              zc::GenericApiResponse, &ds::SalesTransactionRepository::fulfillSalesOrder>;
using CreateProformaInvoiceUseCase = ChainUseCase<ds::ProformaInvoiceRepository, zc::CreateProformaInvoiceRequest,
                                                  zc::PICreationResponse, &ds::ProformaInvoiceRepository::createPI>;
using DeleteProformaInvoiceUseCase = ChainUseCase<ds::ProformaInvoiceRepository, zc::DeleteProformaInvoiceRequest,
                                                  zc::GenericApiResponse, &ds::ProformaInvoiceRepository::deletePI>;
using ReturnSalesOrderUseCase = PathUseCase<ds::SalesOrderRepository, zc::ReturnSalesOrderRequest,
                                            zc::GenericApiResponse, &ds::SalesOrderRepository::returnSalesOrder>;
using ProcessReturnSalesOrderUseCase =
    PathUseCase<ds::SalesOrderRepository, zc::ProcessReturnSalesOrderRequest, zc::GenericApiResponse,
                &ds::SalesOrderRepository::processReturnSalesOrder>;

using GetProductSalesUseCase = ChainUseCase<ds::ReportRepository, zc::ProductSalesRequest, zc::ProductSummary,
                                            &ds::ReportRepository::getProductSalesReport>;
using GetEntitySalesUseCase = ChainUseCase<ds::ReportRepository, zc::EntitySalesRequest, zc::EntityWiseSales,
                                           &ds::ReportRepository::getEntitySalesReport>;
using GetEmployeeSalesUseCase = ChainUseCase<ds::ReportRepository, zc::EmployeeSalesRequest, zc::EmployeeSales,
                                             &ds::ReportRepository::getEmployeeSalesReport>;
using GetStockLevelUseCase = ChainUseCase<ds::ReportRepository, zc::SourceVendorRequest, zc::StockLevel,
                                          &ds::ReportRepository::getStockLevelData>;
using GetStockMovementUseCase = ChainUseCase<ds::ReportRepository, zc::StockMovementRequest, zc::StockMovement,
                                             &ds::ReportRepository::getStockMovementReport>;

// The invoice of a sales order: the answer's message.
class InvoiceSalesOrderUseCase {
public:
    explicit InvoiceSalesOrderUseCase(std::shared_ptr<ds::SalesOrderRepository> r) : orders_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<QString>> call(qint64 pathId, zc::InvoiceSalesOrderRequest request) {
        return resourceOf<QString>(orders_, [pathId, request = std::move(request)](ds::SalesOrderRepository& r) {
            return r.invoiceSalesOrder(pathId, request);
        });
    }

private:
    std::shared_ptr<ds::SalesOrderRepository> orders_;
};

class GetManufacturerUseCase {
public:
    explicit GetManufacturerUseCase(std::shared_ptr<ds::ReportRepository> r) : reports_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zc::Manufacturer>> call() {
        return resourceOf<zc::Manufacturer>(reports_,
                                            [](ds::ReportRepository& r) { return r.getManufacturerData(sessionChainId()); });
    }

private:
    std::shared_ptr<ds::ReportRepository> reports_;
};

// Registered only: the daily sales report is mailed through its repository.
class EmailReport {
public:
    explicit EmailReport(std::shared_ptr<ds::EmailReportRepository>) {}
};

}  // namespace rodi
