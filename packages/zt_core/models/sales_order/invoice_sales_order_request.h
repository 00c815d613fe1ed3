#pragma once

#include <optional>

#include <QString>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_INVOICE_SALES_ORDER_REQUEST_FIELDS(F)  \
    F(TextOrNull, salesOrderID, "salesOrderID")   \
    F(TextOrNull, fulfillmentID, "fulfillmentID")

// Invoices one fulfilment of the order, or the whole order when no
// fulfilment is named.
struct InvoiceSalesOrderRequest {
    static constexpr const char* kOperation = "invoiceSalesOrder";

    ZT_INVOICE_SALES_ORDER_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

}  // namespace zt_core
