#pragma once

#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include "zt_core/models/order/answers/send_order_message_response.h"
#include "zt_core/models/order/requests/send_order_email_request.h"
#include "zt_core/models/order/requests/send_order_message_request.h"
#include "zt_core/models/sales_order/proforma_invoice_records.h"

namespace zt_data_source {

// Delivery of an invoice by message or e-mail through the back office.
// Throws the call's error.
class SendInvoiceRepository {
public:
    virtual ~SendInvoiceRepository() = default;

    virtual QCoro::Task<zt_core::SendOrderMessageResponse> sendOrderMessage(qint64 chainId,
                                                                            zt_core::SendOrderMessageRequest request) = 0;
    virtual QCoro::Task<zt_core::SendOrderMessageResponse> sendOrderEmail(qint64 chainId,
                                                                          zt_core::SendOrderEmailRequest request) = 0;
    // A proforma invoice by e-mail.
    virtual QCoro::Task<zt_core::SendOrderMessageResponse> sendProformaOrderEmail(
        qint64 chainId, zt_core::SendProformaOrderEmailRequest request) = 0;
};

// Registered for the screens that look them up; they offer no operation yet.
class RFIDBandRepository {
public:
    virtual ~RFIDBandRepository() = default;
};

class ScanTicketRepository {
public:
    virtual ~ScanTicketRepository() = default;
};

}  // namespace zt_data_source
