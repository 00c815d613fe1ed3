/*
 * Generates reading and writing of the advance payment answer from its field list.
 */
#include "zt_core/models/order/answers/credit_invoice_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(CreditInvoiceResponse, ZT_CREDIT_INVOICE_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(CreditInvoiceResponse, ZT_CREDIT_INVOICE_RESPONSE_FIELDS)

}  // namespace zt_core
