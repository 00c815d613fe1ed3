#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_WORLD_LINE_TRANSACTION_REQUEST_FIELDS(F) \
    F(Text, orderID, "orderID")                     \
    F(Int, storeID, "storeID")                      \
    F(Int, deviceID, "deviceID")                    \
    F(Text, amount, "amount")                       \
    F(Text, paymentType, "paymentType")

// A sale request of the Worldline cloud terminal.
struct WorldLineTransactionRequest {
    QString orderID;
    qint64 storeID = -1;
    qint64 deviceID = -1;
    QString amount;  // the amount due in its shortest text form ("250.0")
    QString paymentType;

    static QString amountText(double amountDue);
    Json toJson() const;

    bool operator==(const WorldLineTransactionRequest&) const = default;
};

}  // namespace zt_core
