/*
 * Declares a vendor invoice row and the reply that carries such rows, both from field lists.
 * Reading the reply runs each row through the row's reader as a check and then drops the result,
 * so a caller learns only whether the reply was well formed.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The member id is read from the key "ID", the one entry whose key differs from its member name.
// The three amounts use the same whole-number kind as those of VendorDTO, where 1250.0 reads -1.
#define ZT_VENDOR_INVOICE_DTO_FIELDS(F)                     \
    F(Int, id, "ID")                                        \
    F(Text, invoiceNumber, "invoiceNumber")                 \
    F(Text, purchaseOrderID, "purchaseOrderID")             \
    F(Int, vendorID, "vendorID")                            \
    F(Int, amountDue, "amountDue")                          \
    F(Int, amountPaid, "amountPaid")                        \
    F(Int, amountLeft, "amountLeft")                        \
    F(Text, invoiceDueDate, "invoiceDueDate")               \
    F(Text, invoiceCreationDate, "invoiceCreationDate")     \
    F(Text, vendorName, "vendorName")                       \
    F(Text, remarks, "remarks")                             \
    F(Text, invoiceStatus, "invoiceStatus")                 \
    F(Text, user, "user")                                   \
    F(Text, views, "views")                                 \
    F(Text, action, "action")

// A vendor invoice row.
struct VendorInvoiceDTO {
    ZT_VENDOR_INVOICE_DTO_FIELDS(ZT_FIELD_DECLARE)

    static VendorInvoiceDTO fromJson(const Json& json);
    Json toJson() const;
};

// Checked wraps the list kind, so the rows are validated without being stored; using the inner
// kind alone would start keeping them.
#define ZT_VENDOR_INVOICE_RESPONSE_FIELDS(F) F(Checked<field::ParsedList<VendorInvoiceDTO>>, data, "data")

// A vendor-invoice reply: its rows are checked as the vendor rows are, and
// nothing of them is kept (no screen reads them).
struct VendorInvoiceResponse {
    ZT_VENDOR_INVOICE_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static VendorInvoiceResponse fromJson(const Json& json);
};

}  // namespace zt_core
