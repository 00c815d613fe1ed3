/*
 * Sends order messages and invoice e-mails through the server API, and registers this repository
 * and two others with the service locator. The send methods only forward chain id and request to
 * serverData and return its task.
 */
#include "zt_data_source/implementation/document_delivery_repository_impl.h"

#include "zt_core/network/base_response.h"
#include "zt_core/service_locator/service_locator.h"
#include "zt_data_source/implementation/repository_calls.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

// Not a coroutine: the caller gets the task of serverData directly and has to await it for the
// response.
QCoro::Task<zt_core::SendOrderMessageResponse> SendInvoiceRepositoryImplementation::sendOrderMessage(
    qint64 chainId, zt_core::SendOrderMessageRequest request) {
    return serverData(api_, &zt_network::ApiService::sendOrderMessage, chainId, request);
}

QCoro::Task<zt_core::SendOrderMessageResponse> SendInvoiceRepositoryImplementation::sendOrderEmail(
    qint64 chainId, zt_core::SendOrderEmailRequest request) {
    return serverData(api_, &zt_network::ApiService::sendOrderEmail, chainId, request);
}

QCoro::Task<zt_core::SendOrderMessageResponse> SendInvoiceRepositoryImplementation::sendProformaOrderEmail(
    qint64 chainId, zt_core::SendProformaOrderEmailRequest request) {
    return serverData(api_, &zt_network::ApiService::sendProformaOrderEmail, chainId, std::move(request));
}

void registerSendInvoiceRepository(zt_core::ServiceLocator& locator) {
    // The locator is captured by reference, so it must outlive the factory. The API service is
    // looked up when the factory runs, not at registration, so it may be registered later than
    // this.
    locator.registerFactory<SendInvoiceRepository>([&locator]() -> std::shared_ptr<SendInvoiceRepository> {
        return std::make_shared<SendInvoiceRepositoryImplementation>(locator.get<zt_network::ApiService>());
    });
}

void registerRFIDBandRepository(zt_core::ServiceLocator& locator) {
    // This repository takes no dependencies, so the factory captures nothing.
    locator.registerFactory<RFIDBandRepository>(
        []() -> std::shared_ptr<RFIDBandRepository> { return std::make_shared<RFIDBandRepositoryImpl>(); });
}

void registerScanTicketRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<ScanTicketRepository>(
        []() -> std::shared_ptr<ScanTicketRepository> { return std::make_shared<ScanTicketRepoImpl>(); });
}

}  // namespace zt_data_source
