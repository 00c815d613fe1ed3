/*
 * Builds use cases from two templates that bind a repository member function at compile time, so
 * an operation of the usual shape needs no more than an alias. Both hand the call to resourceOf
 * and differ only in where the leading id comes from: the session in ChainUseCase, the caller in
 * PathUseCase. Two classes written out by hand follow the same pattern for the invoice and the
 * manufacturer data. Aliases that agree in every template argument would be one type, so the
 * operation is what separates CreateSalesQuotationUseCase from UpdateSalesQuotationUseCase.
 */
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
    // The names made from this template are aliases, not classes. A forward declaration such as
    // class CreateSalesOrderUseCase would clash with the alias, so code that names one includes
    // this header.
    explicit ChainUseCase(std::shared_ptr<Repository> r) : repository_(std::move(r)) {}
    // Operation must be a non-const member function that takes the qint64 id and then the Request
    // by value, and returns a task of Reply. An alias with a wrong request or reply type does not
    // compile, so a mismatch cannot reach run time.
    QCoro::Task<zt_core::Resource<Reply>> call(Request request) {
        // The request has to be owned by the callable, because this function is no coroutine and
        // its parameter ends when the task is returned.
        return resourceOf<Reply>(repository_, [request = std::move(request)](Repository& r) {
            // The parentheses are required, since a call binds tighter than the member pointer
            // operator. For CreateSalesOrderUseCase this line amounts to
            // r.createSalesOrder(sessionChainId(), request), with the chain id read at that
            // moment. The lambda is not mutable, so the captured request is const and is copied
            // into the operation's parameter.
            return (r.*Operation)(sessionChainId(), request);
        });
    }

private:
    // Shared ownership keeps the repository alive as long as this use case, whoever else lets go
    // of it.
    std::shared_ptr<Repository> repository_;
};

// The same with the path id given by the caller (the sales-order screens pass
// the session's chain id).
template <typename Repository, typename Request, typename Reply,
          QCoro::Task<Reply> (Repository::*Operation)(qint64, Request)>
class PathUseCase {
public:
    explicit PathUseCase(std::shared_ptr<Repository> r) : repository_(std::move(r)) {}
    // The id is passed through unchanged and is not compared with the session's chain. With
    // ReturnSalesOrderUseCase, call(7, request) ends in returnSalesOrder(7, request), whichever
    // chain the session holds, so a wrong id is the caller's to prevent.
    QCoro::Task<zt_core::Resource<Reply>> call(qint64 pathId, Request request) {
        // The id is captured by value and the request by move, so the task depends on neither
        // argument after the return.
        return resourceOf<Reply>(repository_, [pathId, request = std::move(request)](Repository& r) {
            return (r.*Operation)(pathId, request);
        });
    }

private:
    std::shared_ptr<Repository> repository_;
};

using CreateSalesOrderUseCase = ChainUseCase<zt_data_source::SalesTransactionRepository, zt_core::CreateSalesOrderRequest,
                                             zt_core::GenericApiResponse, &zt_data_source::SalesTransactionRepository::createSalesOrder>;
using CreateSalesQuotationUseCase =
    ChainUseCase<zt_data_source::SalesTransactionRepository, zt_core::CreateSalesQuotationRequest, zt_core::GenericApiResponse,
                 &zt_data_source::SalesTransactionRepository::createSalesQuotation>;
using UpdateSalesQuotationUseCase =
    ChainUseCase<zt_data_source::SalesTransactionRepository, zt_core::CreateSalesQuotationRequest, zt_core::GenericApiResponse,
                 &zt_data_source::SalesTransactionRepository::updateSalesQuotation>;
using UpdateSalesQuotationStatusUseCase =
    ChainUseCase<zt_data_source::SalesTransactionRepository, zt_core::UpdateSalesQuotationStatusRequest, zt_core::GenericApiResponse,
                 &zt_data_source::SalesTransactionRepository::updateSalesQuotationStatus>;
using GetSalesOrdersUseCase = ChainUseCase<zt_data_source::SalesTransactionRepository, zt_core::GetSalesOrdersRequest,
                                           zt_core::SalesOrderListResponse, &zt_data_source::SalesTransactionRepository::getSalesOrders>;
using GetSalesOrderDetailUseCase =
    ChainUseCase<zt_data_source::SalesTransactionRepository, zt_core::GetSalesOrderDetailRequest, zt_core::SalesOrderDetailResponse,
                 &zt_data_source::SalesTransactionRepository::getSalesOrderDetail>;
using GetSalesOrderFulfillmentsUseCase =
    ChainUseCase<zt_data_source::SalesTransactionRepository, zt_core::GetSalesOrderFulfillmentsRequest,
                 zt_core::SalesOrderFulfillmentListResponse, &zt_data_source::SalesTransactionRepository::getSalesOrderFulfillments>;
using GetSalesOrderFulfillmentDetailUseCase =
    ChainUseCase<zt_data_source::SalesTransactionRepository, zt_core::GetSalesOrderFulfillmentDetailRequest,
                 zt_core::SalesOrderFulfillmentDetailResponse,
                 &zt_data_source::SalesTransactionRepository::getSalesOrderFulfillmentDetails>;
using GetSalesQuotationsUseCase =
    ChainUseCase<zt_data_source::SalesTransactionRepository, zt_core::GetSalesQuotationsRequest, zt_core::SalesQuotationListResponse,
                 &zt_data_source::SalesTransactionRepository::getSalesQuotations>;
using GetSalesQuotationDetailUseCase =
    ChainUseCase<zt_data_source::SalesTransactionRepository, zt_core::GetSalesQuotationDetailRequest, zt_core::SalesQuotationDetailResponse,
                 &zt_data_source::SalesTransactionRepository::getSalesQuotationDetail>;
using FulfillSalesOrderUseCase = ChainUseCase<zt_data_source::SalesTransactionRepository, zt_core::FulfillSalesOrderRequest,
                                              zt_core::GenericApiResponse, &zt_data_source::SalesTransactionRepository::fulfillSalesOrder>;
using CreateProformaInvoiceUseCase = ChainUseCase<zt_data_source::ProformaInvoiceRepository, zt_core::CreateProformaInvoiceRequest,
                                                  zt_core::PICreationResponse, &zt_data_source::ProformaInvoiceRepository::createPI>;
using DeleteProformaInvoiceUseCase = ChainUseCase<zt_data_source::ProformaInvoiceRepository, zt_core::DeleteProformaInvoiceRequest,
                                                  zt_core::GenericApiResponse, &zt_data_source::ProformaInvoiceRepository::deletePI>;
using ReturnSalesOrderUseCase = PathUseCase<zt_data_source::SalesOrderRepository, zt_core::ReturnSalesOrderRequest,
                                            zt_core::GenericApiResponse, &zt_data_source::SalesOrderRepository::returnSalesOrder>;
using ProcessReturnSalesOrderUseCase =
    PathUseCase<zt_data_source::SalesOrderRepository, zt_core::ProcessReturnSalesOrderRequest, zt_core::GenericApiResponse,
                &zt_data_source::SalesOrderRepository::processReturnSalesOrder>;

using GetProductSalesUseCase = ChainUseCase<zt_data_source::ReportRepository, zt_core::ProductSalesRequest, zt_core::ProductSummary,
                                            &zt_data_source::ReportRepository::getProductSalesReport>;
using GetEntitySalesUseCase = ChainUseCase<zt_data_source::ReportRepository, zt_core::EntitySalesRequest, zt_core::EntityWiseSales,
                                           &zt_data_source::ReportRepository::getEntitySalesReport>;
using GetEmployeeSalesUseCase = ChainUseCase<zt_data_source::ReportRepository, zt_core::EmployeeSalesRequest, zt_core::EmployeeSales,
                                             &zt_data_source::ReportRepository::getEmployeeSalesReport>;
using GetStockLevelUseCase = ChainUseCase<zt_data_source::ReportRepository, zt_core::SourceVendorRequest, zt_core::StockLevel,
                                          &zt_data_source::ReportRepository::getStockLevelData>;
using GetStockMovementUseCase = ChainUseCase<zt_data_source::ReportRepository, zt_core::StockMovementRequest, zt_core::StockMovement,
                                             &zt_data_source::ReportRepository::getStockMovementReport>;

// The invoice of a sales order: the answer's message.
class InvoiceSalesOrderUseCase {
public:
    explicit InvoiceSalesOrderUseCase(std::shared_ptr<zt_data_source::SalesOrderRepository> r) : orders_(std::move(r)) {}
    // Takes its path id from the caller, as PathUseCase does, but answers a QString in place of a
    // response object. An Error still arrives through the Resource, so the text is to be read only
    // from a Result.
    QCoro::Task<zt_core::Resource<QString>> call(qint64 pathId, zt_core::InvoiceSalesOrderRequest request) {
        return resourceOf<QString>(orders_, [pathId, request = std::move(request)](zt_data_source::SalesOrderRepository& r) {
            return r.invoiceSalesOrder(pathId, request);
        });
    }

private:
    std::shared_ptr<zt_data_source::SalesOrderRepository> orders_;
};

// Written out by hand because its repository call takes the chain id alone, which does not fit the
// id-and-request signature that ChainUseCase demands of its operation.
class GetManufacturerUseCase {
public:
    explicit GetManufacturerUseCase(std::shared_ptr<zt_data_source::ReportRepository> r) : reports_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::Manufacturer>> call() {
        // Nothing is captured: the chain id is looked up when the callable runs, so a single
        // instance follows the session from one call to the next.
        return resourceOf<zt_core::Manufacturer>(reports_,
                                            [](zt_data_source::ReportRepository& r) { return r.getManufacturerData(sessionChainId()); });
    }

private:
    // The only state kept here; each call asks the repository again, as no earlier answer is
    // stored.
    std::shared_ptr<zt_data_source::ReportRepository> reports_;
};

// Registered only: the daily sales report is mailed through its repository.
class EmailReport {
public:
    explicit EmailReport(std::shared_ptr<zt_data_source::EmailReportRepository>) {}
};

}  // namespace rodi
