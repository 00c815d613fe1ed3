#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// One additional charge of the store's master data; also carried inside the
// charges of a held order, so its JSON form is read back.
struct ChargeData {
    qint64 additionalChargeID = -1;
    qint64 accountID = -1;
    QString accountName;
    QString appliedOnLevel;  // "ORDER" (any case) for the whole order, else per line
    QString name;
    QString nameOnBill;
    QString chargeType;  // "PERCENTAGE" (any case), else an absolute amount
    double value = 0;
    QString taxIDs;  // comma-separated
    qint64 applyOnOrderDelivery = 0;
    double maximumOrderValue = 0;
    qint64 applyOnlyOnOnlineOrders = 0;
    QString orderTypes;
    qint64 isAssignedToStore = 0;
    qint64 isServiceCharge = 0;
    QString status;
    qint64 isActive = 0;

    static ChargeData fromJson(const Json& map);
    Json toJson() const;
    ChargeData copyWith(qint64 newAccountID, const QString& newAccountName) const;

    bool operator==(const ChargeData&) const = default;
};

}  // namespace zt_core
