#pragma once

#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/sale/order_payment.h"

namespace zt_core {

// The till that takes a credit payment or settlement, one table for both
// requests (CreditSettlementRequest writes it too).
#define ZT_SETTLEMENT_TILL_FIELDS(F) \
    F(Text, deviceID, "deviceID")    \
    F(Int, storeID, "storeID")       \
    F(Int, chainID, "chainID")       \
    F(Text, timezone, "timezone")

// The settlement header, with the cashier's id as a number.
#define ZT_CREDIT_INVOICE_PAYMENT_FIELDS(F)                   \
    F(Real, totalAmountPaid, "totalAmountPaid")               \
    F(RequiredList<OrderPayment>, paymentList, "paymentList") \
    F(Text, userName, "userName")                             \
    F(Int, userID, "userID")                                  \
    ZT_SETTLEMENT_TILL_FIELDS(F)                              \
    F(Text, billSettledTimeLocal, "billSettledTimeLocal")     \
    F(Int, customerAccountID, "customerAccountID")            \
    F(Text, posDate, "posDate")                               \
    F(Int, customerID, "customerID")

// An advance payment into a customer's credit account.
struct CreditInvoicePayment {
    ZT_CREDIT_INVOICE_PAYMENT_FIELDS(ZT_FIELD_DECLARE)

    static CreditInvoicePayment requestNewCredit(const QString& billSettledTimeLocal, qint64 chainID,
                                                 qint64 customerAccountID, qint64 customerID, const QString& deviceID,
                                                 double totalAmountPaid, std::vector<OrderPayment> paymentList,
                                                 const QString& posDate, qint64 storeID, const QString& timezone,
                                                 qint64 userID, const QString& userName);
    Json toJson() const;
};

}  // namespace zt_core
