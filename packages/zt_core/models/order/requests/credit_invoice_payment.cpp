/*
 * Fills an advance payment from the caller's values and writes it as JSON through the field table.
 */
#include "zt_core/models/order/requests/credit_invoice_payment.h"

namespace zt_core {

// The parameters follow a different order from the record's fields, and neighbours such as
// chainID, customerAccountID and customerID share a type. Swapped arguments would still compile,
// so check the order at each call.
CreditInvoicePayment CreditInvoicePayment::requestNewCredit(const QString& billSettledTimeLocal, qint64 chainID,
                                                            qint64 customerAccountID, qint64 customerID,
                                                            const QString& deviceID, double totalAmountPaid,
                                                            std::vector<OrderPayment> paymentList,
                                                            const QString& posDate, qint64 storeID,
                                                            const QString& timezone, qint64 userID,
                                                            const QString& userName) {
    CreditInvoicePayment p;
    p.totalAmountPaid = totalAmountPaid;
    // The list is taken by value and moved, so a caller that passes a temporary pays for no copy
    // of the payments.
    p.paymentList = std::move(paymentList);
    p.userName = userName;
    p.userID = userID;
    p.deviceID = deviceID;
    p.storeID = storeID;
    p.chainID = chainID;
    p.timezone = timezone;
    p.billSettledTimeLocal = billSettledTimeLocal;
    p.customerAccountID = customerAccountID;
    p.posDate = posDate;
    p.customerID = customerID;
    return p;
}

// The table includes the till fields shared with CreditSettlementRequest, so changing those alters
// both request bodies.
ZT_DEFINE_TO_JSON(CreditInvoicePayment, ZT_CREDIT_INVOICE_PAYMENT_FIELDS)

}  // namespace zt_core
