#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_SALES_ORDER_FULFILLMENT_FIELDS(F)                     \
    F(NumberAsIntOr<0>, id, "ID")                                \
    F(Text, fulfillmentID, "fulfillmentID")                      \
    F(Text, salesOrderID, "salesOrderID")                        \
    F(NumberOrZero, fulfilledQuantity, "fulfilledQuantity")      \
    F(NumberOrZero, quantityReturned, "quantityReturned")        \
    F(Real, grossFulfillmentValue, "grossFulfillmentValue")      \
    F(TextOrNull, fulfillmentTimeLocal, "fulfillmentTimeLocal")  \
    F(TextOrNull, billingUsername, "billingUsername")            \
    F(TextOrNull, invoiceStatus, "invoiceStatus")                \
    F(TextOrNull, fulfillmentRemarks, "fulfillmentRemarks")      \
    F(Checked<field::NumberAsIntOr<0>>, storeID, "storeID")      \
    F(Checked<field::NumberAsIntOr<0>>, customerID, "customerID")

// One fulfilment of a sales order: a row of the fulfilment list and the
// header of a fulfilment's detail.
struct SalesOrderFulfillment {
    ZT_SALES_ORDER_FULFILLMENT_FIELDS(ZT_FIELD_DECLARE)

    static SalesOrderFulfillment fromJson(const Json& json);

    // A status that, trimmed and upper-cased, is neither empty nor PENDING.
    bool isInvoiced() const;
};

}  // namespace zt_core
