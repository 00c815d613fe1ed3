#pragma once

#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/models/sale/order_payment.h"

namespace zt_core {

// Settles a customer's credit orders (invoices or sales orders) with tenders.
struct CreditSettlementRequest {
    qint64 pendingSettlementID = 0;
    double totalAmountPaid = 0;
    QStringList orderIds;
    std::vector<OrderPayment> paymentList;
    QString userName;
    QString userID;
    QString deviceID;
    qint64 storeID = -1;
    qint64 chainID = -1;
    QString timezone;
    bool isNoCharge = false;
    QString billSettledTimeLocal;
    qint64 customerAccountID = -1;
    QString orderRemarks;
    QString posDate;
    qint64 customerID = -1;
    QString batchID;

    // Sales orders are listed under "salesOrderIDArray", invoices under "orderIDArray".
    Json toJson(bool isSalesOrder = false) const;
};

}  // namespace zt_core
