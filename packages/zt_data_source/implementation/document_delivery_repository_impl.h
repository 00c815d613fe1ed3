/*
 * Declares a send-invoice repository that holds a shared ApiService, two repositories that add
 * nothing to their interfaces, and one registration function for each.
 */
#pragma once

#include <memory>

#include "zt_data_source/repository/document_delivery_repository.h"

namespace zt_core {
class ServiceLocator;
}
namespace zt_network {
// A forward declaration is enough, since the header holds the client by shared_ptr and never calls
// it.
class ApiService;
}

namespace zt_data_source {

class SendInvoiceRepositoryImplementation : public SendInvoiceRepository {
public:
    explicit SendInvoiceRepositoryImplementation(std::shared_ptr<zt_network::ApiService> api) : api_(std::move(api)) {}

    QCoro::Task<zt_core::SendOrderMessageResponse> sendOrderMessage(qint64 chainId,
                                                                    zt_core::SendOrderMessageRequest request) override;
    QCoro::Task<zt_core::SendOrderMessageResponse> sendOrderEmail(qint64 chainId,
                                                                  zt_core::SendOrderEmailRequest request) override;
    QCoro::Task<zt_core::SendOrderMessageResponse> sendProformaOrderEmail(
        qint64 chainId, zt_core::SendProformaOrderEmailRequest request) override;

private:
    // Shared ownership keeps the client alive at least as long as this repository.
    std::shared_ptr<zt_network::ApiService> api_;
};

// Overrides nothing, so a call behaves just as the base class defines it.
class RFIDBandRepositoryImpl : public RFIDBandRepository {};
class ScanTicketRepoImpl : public ScanTicketRepository {};

void registerSendInvoiceRepository(zt_core::ServiceLocator& locator);
void registerRFIDBandRepository(zt_core::ServiceLocator& locator);
void registerScanTicketRepository(zt_core::ServiceLocator& locator);

}  // namespace zt_data_source
