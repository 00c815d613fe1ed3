#pragma once

#include <QString>

namespace zt_core {

// A payment of a stored order as the detail screens show it.
struct OrderPaymentDetail {
    QString paymentType;
    double amount = 0;
    QString lastFourDigits;
    QString transactionId;
    QString manualEntry;
    QString cardType;
    QString referenceID;
    QString bankRRN;
    QString loyaltyName;

    bool operator==(const OrderPaymentDetail&) const = default;
};

}  // namespace zt_core
