/*
 * Carries sales orders, quotations, proforma invoices, credit settlements and credit note codes
 * between callers and the back office, one call per operation. Nearly all methods only pick an
 * ApiService method and hand it to serverData, which owns copies of the client and arguments,
 * awaits the answer and unwraps its data. Invoicing an order is the exception: it runs its own
 * coroutine and boils the answer down to a message text through invoiceOutcome. The register
 * functions at the end store factories that build each repository around the locator's ApiService.
 */
#include "zt_data_source/implementation/sales_document_repository_impl.h"

#include <stdexcept>
#include "zt_core/service_locator/service_locator.h"
#include "zt_data_source/implementation/repository_calls.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

using zt_network::ApiService;

QCoro::Task<zt_core::SalesOrderListResponse> SalesTransactionRepositoryImpl::getSalesOrders(
        qint64 chainId, zt_core::GetSalesOrdersRequest request) {
    // The request moves into the helper's coroutine frame, and the client is given it from there
    // as an lvalue. It thus stays valid until the answer arrives, even where the client takes it
    // by reference.
    return serverData(api_, &ApiService::getSalesOrders, chainId, std::move(request));
}

QCoro::Task<zt_core::SalesOrderDetailResponse> SalesTransactionRepositoryImpl::getSalesOrderDetail(
        qint64 chainId, zt_core::GetSalesOrderDetailRequest request) {
    return serverData(api_, &ApiService::getSalesOrderDetail, chainId, std::move(request));
}

QCoro::Task<zt_core::SalesOrderFulfillmentListResponse> SalesTransactionRepositoryImpl::getSalesOrderFulfillments(
        qint64 chainId, zt_core::GetSalesOrderFulfillmentsRequest request) {
    return serverData(api_, &ApiService::getSalesOrderFulfillments, chainId, std::move(request));
}

QCoro::Task<zt_core::SalesOrderFulfillmentDetailResponse> SalesTransactionRepositoryImpl::getSalesOrderFulfillmentDetails(
        qint64 chainId, zt_core::GetSalesOrderFulfillmentDetailRequest request) {
    return serverData(api_, &ApiService::getSalesOrderFulfillmentDetails, chainId, std::move(request));
}

QCoro::Task<zt_core::GenericApiResponse> SalesTransactionRepositoryImpl::fulfillSalesOrder(
        qint64 chainId, zt_core::FulfillSalesOrderRequest request) {
    // A failed call surfaces as an exception when the task is awaited, so a caller that gets the
    // GenericApiResponse back knows the call succeeded; this holds for the other order and
    // quotation changes below too.
    return serverData(api_, &ApiService::fulfillSalesOrder, chainId, std::move(request));
}

QCoro::Task<zt_core::GenericApiResponse> SalesTransactionRepositoryImpl::createSalesOrder(
        qint64 chainId, zt_core::CreateSalesOrderRequest request) {
    return serverData(api_, &ApiService::createSalesOrder, chainId, std::move(request));
}

QCoro::Task<zt_core::SalesQuotationListResponse> SalesTransactionRepositoryImpl::getSalesQuotations(
        qint64 chainId, zt_core::GetSalesQuotationsRequest request) {
    return serverData(api_, &ApiService::getSalesQuotations, chainId, std::move(request));
}

QCoro::Task<zt_core::SalesQuotationDetailResponse> SalesTransactionRepositoryImpl::getSalesQuotationDetail(
        qint64 chainId, zt_core::GetSalesQuotationDetailRequest request) {
    return serverData(api_, &ApiService::getSalesQuotationDetail, chainId, std::move(request));
}

QCoro::Task<zt_core::GenericApiResponse> SalesTransactionRepositoryImpl::createSalesQuotation(
        qint64 chainId, zt_core::CreateSalesQuotationRequest request) {
    return serverData(api_, &ApiService::createSalesQuotation, chainId, std::move(request));
}

QCoro::Task<zt_core::GenericApiResponse> SalesTransactionRepositoryImpl::updateSalesQuotation(
        qint64 chainId, zt_core::CreateSalesQuotationRequest request) {
    // Creating and updating a quotation share one request type and one response type, so the
    // compiler would not notice if the two ApiService methods were swapped.
    return serverData(api_, &ApiService::updateSalesQuotation, chainId, std::move(request));
}

QCoro::Task<zt_core::GenericApiResponse> SalesTransactionRepositoryImpl::updateSalesQuotationStatus(
        qint64 chainId, zt_core::UpdateSalesQuotationStatusRequest request) {
    return serverData(api_, &ApiService::updateSalesQuotationStatus, chainId, std::move(request));
}

QCoro::Task<zt_core::GenericApiResponse> SalesOrderRepositoryImpl::returnSalesOrder(
        qint64 metaChainId, zt_core::ReturnSalesOrderRequest request) {
    return serverData(api_, &ApiService::returnSalesOrder, metaChainId, std::move(request));
}

QCoro::Task<zt_core::GenericApiResponse> SalesOrderRepositoryImpl::processReturnSalesOrder(
        qint64 metaChainId, zt_core::ProcessReturnSalesOrderRequest request) {
    return serverData(api_, &ApiService::processReturnSalesOrder, metaChainId, std::move(request));
}

// Kept static and free of any awaiting, so it works on the answer alone and can still run when the
// repository is gone. Success is judged by the succeeded flag only; missing data is not an error
// here.
QString SalesOrderRepositoryImpl::invoiceOutcome(
        const zt_core::BaseResponse<zt_core::GenericApiResponse>& answer) {
    // Failure is checked first, so a message that comes along in the data of a failed answer is
    // ignored. The error response is thrown by value, keeping its own type for the caller's catch;
    // the plain runtime_error appears only when there is none.
    if (!answer.succeeded) {
        if (answer.errorResponse) throw *answer.errorResponse;
        throw std::runtime_error("Status False Error");
    }
    // The order of the two tests matters: data is looked into only once it is known to be there.
    // Succeeded without data, or with the message "", gives "Invoice Generated"; succeeded with
    // the message "Done" gives "Done".
    if (!answer.data || answer.data->message.isEmpty()) return QStringLiteral("Invoice Generated");
    return answer.data->message;
}

// Doesn't use serverData, since that would hand back the data and lose the special treatment of
// missing data and the own fallback error text. An exception from invoiceOutcome travels through
// the task to whoever awaits it.
QCoro::Task<QString> SalesOrderRepositoryImpl::invoiceSalesOrder(std::optional<qint64> chainId,
                                                                zt_core::InvoiceSalesOrderRequest request) {
    // The local copy lives in the coroutine frame and keeps the client alive across the
    // suspension. After the co_await no member may be read, because the repository may already be
    // destroyed.
    const auto api = api_;
    // The request is passed without a move, so the frame's copy remains intact for as long as the
    // call runs.
    auto call = api->invoiceSalesOrder(chainId, request);
    const zt_core::BaseResponse<zt_core::GenericApiResponse> answer = co_await std::move(call);
    co_return invoiceOutcome(answer);
}

QCoro::Task<zt_core::PIResponse> ProformaInvoiceRepositoryImpl::getProformaInvoices(
        qint64 chainId, zt_core::PIRequest request) {
    return serverData(api_, &ApiService::getProformaInvoices, chainId, std::move(request));
}

QCoro::Task<zt_core::PICreationResponse> ProformaInvoiceRepositoryImpl::createPI(
        qint64 chainId, zt_core::CreateProformaInvoiceRequest request) {
    return serverData(api_, &ApiService::createPI, chainId, std::move(request));
}

QCoro::Task<zt_core::GenericApiResponse> ProformaInvoiceRepositoryImpl::deletePI(
        qint64 chainId, zt_core::DeleteProformaInvoiceRequest request) {
    return serverData(api_, &ApiService::deletePI, chainId, std::move(request));
}

QCoro::Task<zt_core::CreditSettlementResponse> CreditSaleRepoImpl::getCreditSettlement(
        qint64 chainId, zt_core::CreditSettlementRequest request) {
    return serverData(api_, &ApiService::getCreditSettlement, chainId, std::move(request));
}

QCoro::Task<zt_core::CreditSettlementResponse> CreditSaleRepoImpl::getSalesOrderCreditSettlement(
        qint64 chainId, zt_core::CreditSettlementRequest request) {
    // Request and response types are the same as in getCreditSettlement; only the ApiService
    // method chosen sets the two apart.
    return serverData(api_, &ApiService::getSalesOrderCreditSettlement, chainId, std::move(request));
}

QCoro::Task<zt_core::SendCreditNoteOtpResponse> CreditNoteRepositoryImpl::sendOtpForCreditNote(
        qint64 chainId, zt_core::CreditNoteOtpRequest request) {
    return serverData(api_, &ApiService::sendCreditNoteOTP, chainId, std::move(request));
}

void registerSalesTransactionRepository(zt_core::ServiceLocator& locator) {
    // The return type is written out so that the lambda yields a pointer to the interface rather
    // than to the implementation. ApiService is fetched from the locator each time the factory
    // runs, and the captured reference requires the locator to outlive the factory. The
    // registrations below work the same way.
    locator.registerFactory<SalesTransactionRepository>([&locator]() -> std::shared_ptr<SalesTransactionRepository> {
        return std::make_shared<SalesTransactionRepositoryImpl>(locator.get<ApiService>());
    });
}

void registerSalesOrderRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<SalesOrderRepository>([&locator]() -> std::shared_ptr<SalesOrderRepository> {
        return std::make_shared<SalesOrderRepositoryImpl>(locator.get<ApiService>());
    });
}

void registerProformaInvoiceRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<ProformaInvoiceRepository>([&locator]() -> std::shared_ptr<ProformaInvoiceRepository> {
        return std::make_shared<ProformaInvoiceRepositoryImpl>(locator.get<ApiService>());
    });
}

void registerCreditSaleRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<CreditSaleRepository>([&locator]() -> std::shared_ptr<CreditSaleRepository> {
        return std::make_shared<CreditSaleRepoImpl>(locator.get<ApiService>());
    });
}

void registerCreditNoteRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<CreditNoteRepository>([&locator]() -> std::shared_ptr<CreditNoteRepository> {
        return std::make_shared<CreditNoteRepositoryImpl>(locator.get<ApiService>());
    });
}

}  // namespace zt_data_source
