#pragma once

#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/order/requests/credit_invoice_payment.h"
#include "zt_core/models/sale/order_payment.h"

namespace zt_core {

// The settlement header (the till's part shared with CreditInvoicePayment),
// with the cashier's id as a text, the no-charge mark, remarks and the batch.
#define ZT_CREDIT_SETTLEMENT_REQUEST_FIELDS(F)                \
    F(RequiredList<OrderPayment>, paymentList, "paymentList") \
    F(Text, userName, "userName")                             \
    F(Text, userID, "userID")                                 \
    ZT_SETTLEMENT_TILL_FIELDS(F)                              \
    F(Flag, isNoCharge, "isNoCharge")                         \
    F(Text, billSettledTimeLocal, "billSettledTimeLocal")     \
    F(Int, customerAccountID, "customerAccountID")            \
    F(Text, orderRemarks, "orderRemarks")                     \
    F(Text, posDate, "posDate")                               \
    F(Int, customerID, "customerID")                          \
    F(Text, batchID, "batchID")

// Settles a customer's credit orders (invoices or sales orders) with tenders.
struct CreditSettlementRequest {
    qint64 pendingSettlementID = 0;
    double totalAmountPaid = 0;
    QStringList orderIds;  // under the key toJson's argument picks
    ZT_CREDIT_SETTLEMENT_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    // Sales orders are listed under "salesOrderIDArray", invoices under "orderIDArray".
    Json toJson(bool isSalesOrder = false) const;
};

}  // namespace zt_core
