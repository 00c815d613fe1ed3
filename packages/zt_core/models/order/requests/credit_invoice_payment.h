#pragma once

#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/models/sale/order_payment.h"

namespace zt_core {

// An advance payment into a customer's credit account.
struct CreditInvoicePayment {
    double totalAmountPaid = 0;
    std::vector<OrderPayment> paymentList;
    QString userName;
    qint64 userID = -1;
    QString deviceID;
    qint64 storeID = -1;
    qint64 chainID = -1;
    QString timezone;
    QString billSettledTimeLocal;
    qint64 customerAccountID = -1;
    QString posDate;
    qint64 customerID = -1;

    static CreditInvoicePayment requestNewCredit(const QString& billSettledTimeLocal, qint64 chainID,
                                                 qint64 customerAccountID, qint64 customerID, const QString& deviceID,
                                                 double totalAmountPaid, std::vector<OrderPayment> paymentList,
                                                 const QString& posDate, qint64 storeID, const QString& timezone,
                                                 qint64 userID, const QString& userName);
    Json toJson() const;
};

}  // namespace zt_core
