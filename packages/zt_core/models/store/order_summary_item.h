#pragma once

#include <QString>
#include <QtGlobal>

namespace zt_core {

// The summary of one order as order history and order detail show it. The
// defaults are the empty summary of an order detail that came without one.
struct OrderSummaryItem {
    qint64 id = 0;
    qint64 storeID = 0;
    QString orderID;
    QString orderType;
    QString orderCreationTimeLocal;
    QString paymentStatus;
    QString IRDSyncStatus;
    double netBill = 0;
    double grossBill = 0;
    double payableAmount = 0;
    double discountTotalValue = 0;
    double totalChargeValue = 0;
    double taxes = 0;
    double rounding = 0;
    qint64 isOrderRounded = 0;
    // The same "totalChargeValue" again: the order-level charge total that the
    // detail's amounts add to the lines' charges.
    double chargeTotal = 0;
    qint64 customersIDs = 0;
    QString invoiceNumber;
    double voidAmount = 0;  // 0 in summaries made from order lists
    QString orderRemarks;
    QString PINumber;
    QString externalOrderID;
    QString deliveryPlatform;
    QString additionalChargeIDs;
    QString additionalChargeNames;
    QString additionalChargePrices;
    QString additionalChargeValue;
    QString IRNNumber;
    qint64 numReceiptPrints = 1;

    bool operator==(const OrderSummaryItem&) const = default;
};

}  // namespace zt_core
