#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_CHARGE_DATA_FIELDS(F)                                                                          \
    F(Int, additionalChargeID, "additionalChargeID")                                                      \
    F(Int, accountID, "accountID")                                                                        \
    F(Text, accountName, "accountName")                                                                   \
    F(Text, appliedOnLevel, "appliedOnLevel") /* "ORDER" (any case) for the whole order, else per line */ \
    F(Text, name, "name")                                                                                 \
    F(Text, nameOnBill, "nameOnBill")                                                                     \
    F(Text, chargeType, "chargeType") /* "PERCENTAGE" (any case), else an absolute amount */              \
    F(Real, value, "value")                                                                               \
    F(Text, taxIDs, "taxIDs") /* comma-separated */                                                       \
    F(IntOr<0>, applyOnOrderDelivery, "applyOnOrderDelivery")                                             \
    F(Real, maximumOrderValue, "maximumOrderValue")                                                       \
    F(IntOr<0>, applyOnlyOnOnlineOrders, "applyOnlyOnOnlineOrders")                                       \
    F(Text, orderTypes, "orderTypes")                                                                     \
    F(IntOr<0>, isAssignedToStore, "isAssignedToStore")                                                   \
    F(IntOr<0>, isServiceCharge, "isServiceCharge")                                                       \
    F(Text, status, "status")                                                                             \
    F(IntOr<0>, isActive, "isActive")

// One additional charge of the store's master data; also carried inside the
// charges of a held order, so its JSON form is read back.
struct ChargeData {
    ZT_CHARGE_DATA_FIELDS(ZT_FIELD_DECLARE)

    static ChargeData fromJson(const Json& map);
    Json toJson() const;
    ChargeData copyWith(qint64 newAccountID, const QString& newAccountName) const;

    bool operator==(const ChargeData&) const = default;
};

}  // namespace zt_core
