/*
 * Sends invoice messages and e-mails and asks for e-way bills, each by handing one repository call
 * to resourceOf and returning its task. The send methods share a repository and an answer type,
 * while the e-way bill has its own of both. Requests go on unchanged, beside the session's chain
 * id.
 */
#include "rodi/domain/usecases/orders/invoice_delivery_use_cases.h"

#include "rodi/domain/usecases/use_case_support.h"
#include "zt_data_source/repository/document_delivery_repository.h"
#include "zt_data_source/repository/expense_tax_repository.h"

namespace rodi {

using zt_data_source::SendInvoiceRepository;

QCoro::Task<zt_core::Resource<zt_core::SendOrderMessageResponse>> SendInvoiceDetails::sendInvoiceSmsWhatsapp(
    zt_core::SendOrderMessageRequest request) {
    // The closure must own the request: this function is no coroutine, so its parameter is gone
    // once the task is returned.
    return resourceOf<zt_core::SendOrderMessageResponse>(send_, [request = std::move(request)](SendInvoiceRepository& r) {
        return r.sendOrderMessage(sessionChainId(), request);
    });
}

QCoro::Task<zt_core::Resource<zt_core::SendOrderMessageResponse>> SendInvoiceDetails::sendInvoiceSmsEmail(
    zt_core::SendOrderEmailRequest request) {
    return resourceOf<zt_core::SendOrderMessageResponse>(send_, [request = std::move(request)](SendInvoiceRepository& r) {
        return r.sendOrderEmail(sessionChainId(), request);
    });
}

QCoro::Task<zt_core::Resource<zt_core::SendOrderMessageResponse>> SendInvoiceDetails::sendProformaInvoiceEmail(
    zt_core::SendProformaOrderEmailRequest request) {
    return resourceOf<zt_core::SendOrderMessageResponse>(send_, [request = std::move(request)](SendInvoiceRepository& r) {
        return r.sendProformaOrderEmail(sessionChainId(), request);
    });
}

QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>> GenerateEWayBillUseCase::call(
    zt_core::EWayBillRequest request) {
    return resourceOf<zt_core::GenericApiResponse>(
        bills_, [request = std::move(request)](zt_data_source::EWayBillRepository& r) {
            // Read when the closure runs, so the chain id is the session's at that moment.
            return r.generateEWayBill(sessionChainId(), request);
        });
}

}  // namespace rodi
