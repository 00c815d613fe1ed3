#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// The summary of one listed or detailed order in the back office's answers.
// A follow-up order names its parent in orderRefID.
struct OrderSummaryDto {
    qint64 id = -1;
    qint64 storeID = -1;
    QString orderID;
    QString orderRefID;
    QString orderType;
    QString orderCreationTimeUTC;
    QString orderCreationTimeLocal;
    QString posDate;
    QString paymentStatus;
    QString IRDSyncStatus;
    double netBill = 0;
    double grossBill = 0;
    double payableAmount = 0;
    double discountTotalValue = 0;
    double totalChargeValue = 0;
    double taxes = 0;
    double rounding = 0;
    qint64 isOrderRounded = -1;
    // "totalChargeValue" read again: the order-level charge total of the detail.
    double orderChargeValue = 0;
    qint64 customersIDs = -1;  // a list of ids reads as -1
    QString invoiceNumber;
    QString refundOrderID;
    QString voidTimeLocal;
    QString voidUser;
    double voidAmount = 0;
    QString orderRemarks;
    QString PINumber;
    QString externalOrderID;
    QString deliveryPlatform;
    double totalProductLevelAdditionalCharges = 0;
    QString additionalChargeIDs;
    QString additionalChargeNames;
    QString additionalChargePrices;
    QString additionalChargeValue;
    QString IRNNumber;
    qint64 numReceiptPrints = -1;

    static OrderSummaryDto fromJson(const Json& map);
    // Six keys are written with a capital first letter ("StoreID", "OrderID",
    // "OrderType", "OrderCreationTimeUTC", "OrderCreationTimeLocal",
    // "PaymentStatus"); orderChargeValue and deliveryPlatform are not written.
    Json toJson() const;

    bool operator==(const OrderSummaryDto&) const = default;
};

}  // namespace zt_core
