#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// The last numbers the back office has seen from this device; the last-order
// sync step seeds the local counters and number prefixes from them.
struct LastOrderResponse {
    QString orderID;
    QString client_id;
    qint64 deviceId = -1;
    qint64 storeID = -1;
    qint64 oldStoreID = -1;
    QString lastFactoryResetTime;
    QString refundOrderID;
    qint64 NCRefundOrderID = -1;
    QString invoiceNo;
    QString lastOrderTime;
    QString NCorderID;
    qint64 transactionID = -1;
    QString customOrderPrefix;
    QString customRefundOrderPrefix;
    QString refundCustomStoreOrderPrefix;
    QString NCCustomStoreOrderPrefix;
    QString NCRefundCustomStoreOrderPrefix;
    QString RWICustomStoreOrderPrefix;
    QString queueNumber;

    static LastOrderResponse fromJson(const Json& map);
    Json toJson() const;

    bool operator==(const LastOrderResponse&) const = default;
};

}  // namespace zt_core
