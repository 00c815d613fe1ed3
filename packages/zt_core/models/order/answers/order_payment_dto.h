#pragma once

#include <QString>

#include "zt_core/json/json.h"

namespace zt_core {

// One payment of a detailed order.
struct OrderPaymentDto {
    QString paymentType;
    double amount = 0;
    QString lastFourDigits;
    QString transactionId;  // read from "transactionID", written as "transactionId"
    bool manualEntry = false;
    QString cardType;
    QString referenceID;
    QString bankRRN;
    QString loyaltyName;

    static OrderPaymentDto fromJson(const Json& map);
    Json toJson() const;

    bool operator==(const OrderPaymentDto&) const = default;
};

}  // namespace zt_core
