/*
 * Generates the reader and writer of an invoice row, but only a reader for the reply around it.
 */
#include "zt_core/models/inventory/vendor_invoice_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(VendorInvoiceDTO, ZT_VENDOR_INVOICE_DTO_FIELDS)
ZT_DEFINE_TO_JSON(VendorInvoiceDTO, ZT_VENDOR_INVOICE_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(VendorInvoiceResponse, ZT_VENDOR_INVOICE_RESPONSE_FIELDS)

}  // namespace zt_core
