/*
 * Declares the repositories for sales documents: orders, quotations, proforma invoices, credit
 * settlements and credit note codes. Each class implements one interface and holds just a shared
 * back-office client, so the objects carry no state from one call to the next and calls need no
 * particular order on this side. A task returned by a method owns what it needs and may outlive
 * the repository that started it. The register functions make the implementations reachable
 * through their interfaces.
 */
#pragma once

#include <memory>

#include "zt_data_source/repository/sales_document_repository.h"

namespace zt_core {
class ServiceLocator;
}
namespace zt_network {
// An incomplete type is enough for holding, moving and releasing the shared_ptr, which keeps the
// network headers out of everything that includes this one.
class ApiService;
}

namespace zt_data_source {

// Covers orders, their fulfillments and quotations. Requests go out as given: nothing is checked,
// filled in or cached here, so after a change a caller must fetch a list again to see it.
class SalesTransactionRepositoryImpl : public SalesTransactionRepository {
public:
    explicit SalesTransactionRepositoryImpl(std::shared_ptr<zt_network::ApiService> api) : api_(std::move(api)) {}

    QCoro::Task<zt_core::SalesOrderListResponse> getSalesOrders(
            qint64 chainId, zt_core::GetSalesOrdersRequest request) override;
    QCoro::Task<zt_core::SalesOrderDetailResponse> getSalesOrderDetail(
            qint64 chainId, zt_core::GetSalesOrderDetailRequest request) override;
    QCoro::Task<zt_core::SalesOrderFulfillmentListResponse> getSalesOrderFulfillments(
            qint64 chainId, zt_core::GetSalesOrderFulfillmentsRequest request) override;
    QCoro::Task<zt_core::SalesOrderFulfillmentDetailResponse> getSalesOrderFulfillmentDetails(
            qint64 chainId, zt_core::GetSalesOrderFulfillmentDetailRequest request) override;
    QCoro::Task<zt_core::GenericApiResponse> fulfillSalesOrder(
            qint64 chainId, zt_core::FulfillSalesOrderRequest request) override;
    QCoro::Task<zt_core::GenericApiResponse> createSalesOrder(
            qint64 chainId, zt_core::CreateSalesOrderRequest request) override;
    QCoro::Task<zt_core::SalesQuotationListResponse> getSalesQuotations(
            qint64 chainId, zt_core::GetSalesQuotationsRequest request) override;
    QCoro::Task<zt_core::SalesQuotationDetailResponse> getSalesQuotationDetail(
            qint64 chainId, zt_core::GetSalesQuotationDetailRequest request) override;
    QCoro::Task<zt_core::GenericApiResponse> createSalesQuotation(
            qint64 chainId, zt_core::CreateSalesQuotationRequest request) override;
    QCoro::Task<zt_core::GenericApiResponse> updateSalesQuotation(
            qint64 chainId, zt_core::CreateSalesQuotationRequest request) override;
    QCoro::Task<zt_core::GenericApiResponse> updateSalesQuotationStatus(
            qint64 chainId, zt_core::UpdateSalesQuotationStatusRequest request) override;

private:
    // Shared rather than owned alone: each running call holds its own reference, so destroying the
    // repository doesn't cut off the client under it.
    std::shared_ptr<zt_network::ApiService> api_;
};

// Handles what follows an order: returns and invoicing. The two return operations give back the
// whole response, while invoicing gives only a text ready to show, so its failures can be told
// apart only by the exception.
class SalesOrderRepositoryImpl : public SalesOrderRepository {
public:
    explicit SalesOrderRepositoryImpl(std::shared_ptr<zt_network::ApiService> api) : api_(std::move(api)) {}

    // The answer's message, "Invoice Generated" without one; a failed call
    // throws its error, or "Status False Error" without one.
    static QString invoiceOutcome(const zt_core::BaseResponse<zt_core::GenericApiResponse>& answer);

    QCoro::Task<zt_core::GenericApiResponse> returnSalesOrder(
            qint64 metaChainId, zt_core::ReturnSalesOrderRequest request) override;
    QCoro::Task<zt_core::GenericApiResponse> processReturnSalesOrder(
            qint64 metaChainId, zt_core::ProcessReturnSalesOrderRequest request) override;
    // An empty chainId is allowed and passed on as empty; no default is put in its place. The
    // result is never an empty text, since an empty message is replaced.
    QCoro::Task<QString> invoiceSalesOrder(
            std::optional<qint64> chainId, zt_core::InvoiceSalesOrderRequest request) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
};

// Listing, creating and deleting are separate calls with separate response types, and each failure
// is thrown from the awaited task.
class ProformaInvoiceRepositoryImpl : public ProformaInvoiceRepository {
public:
    explicit ProformaInvoiceRepositoryImpl(std::shared_ptr<zt_network::ApiService> api) : api_(std::move(api)) {}

    QCoro::Task<zt_core::PIResponse> getProformaInvoices(qint64 chainId, zt_core::PIRequest request) override;
    QCoro::Task<zt_core::PICreationResponse> createPI(
            qint64 chainId, zt_core::CreateProformaInvoiceRequest request) override;
    QCoro::Task<zt_core::GenericApiResponse> deletePI(
            qint64 chainId, zt_core::DeleteProformaInvoiceRequest request) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
};

// Both operations take and return the same types, so a caller must choose by the kind of
// settlement wanted; a mix-up compiles.
class CreditSaleRepoImpl : public CreditSaleRepository {
public:
    explicit CreditSaleRepoImpl(std::shared_ptr<zt_network::ApiService> api) : api_(std::move(api)) {}

    QCoro::Task<zt_core::CreditSettlementResponse> getCreditSettlement(
            qint64 chainId, zt_core::CreditSettlementRequest request) override;
    QCoro::Task<zt_core::CreditSettlementResponse> getSalesOrderCreditSettlement(
            qint64 chainId, zt_core::CreditSettlementRequest request) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
};

// Only asks for the code to be sent and returns the back office's response; checking a code
// entered by the user is not done here.
class CreditNoteRepositoryImpl : public CreditNoteRepository {
public:
    explicit CreditNoteRepositoryImpl(std::shared_ptr<zt_network::ApiService> api) : api_(std::move(api)) {}

    QCoro::Task<zt_core::SendCreditNoteOtpResponse> sendOtpForCreditNote(
            qint64 chainId, zt_core::CreditNoteOtpRequest request) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
};

// Each function registers one interface, so a program can take just those it uses. Registering
// builds nothing: the repository and its client are looked up only when the factory runs, by which
// time ApiService must be known to the same locator.
void registerSalesTransactionRepository(zt_core::ServiceLocator& locator);
void registerSalesOrderRepository(zt_core::ServiceLocator& locator);
void registerProformaInvoiceRepository(zt_core::ServiceLocator& locator);
void registerCreditSaleRepository(zt_core::ServiceLocator& locator);
void registerCreditNoteRepository(zt_core::ServiceLocator& locator);

}  // namespace zt_data_source
