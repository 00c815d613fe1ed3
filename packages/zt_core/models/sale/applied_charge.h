#pragma once

#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/sale/calculated_tax.h"

namespace zt_core {

#define ZT_APPLIED_CHARGE_FIELDS(F)                         \
    F(Int, additionalChargeID, "additionalChargeID")        \
    F(Text, additionalChargeName, "additionalChargeName")   \
    F(Int, accountID, "accountID")                          \
    F(Text, accountName, "accountName")                     \
    F(Real, additionalChargePrice, "additionalChargePrice") \
    F(Real, additionalChargeValue, "additionalChargeValue") \
    F(Text, appliedOnLevel, "appliedOnLevel")               \
    F(Text, chargeType, "chargeType")                       \
    F(ListOrEmpty<CalculatedTax>, taxes, "taxes")

// One charge applied to a line or to the order, as order documents carry it
// (the meta of the charge's entry in an amount detail).
struct AppliedCharge {
    qint64 additionalChargeID = -1;
    QString additionalChargeName;
    qint64 accountID = -1;
    QString accountName;
    double additionalChargePrice = 0;  // the charge amount of this line or order
    double additionalChargeValue = 0;  // the master's value: a percentage or an amount
    QString appliedOnLevel;
    QString chargeType;
    std::vector<CalculatedTax> taxes;

    static AppliedCharge fromJson(const Json& map);
    Json toJson() const;

    bool operator==(const AppliedCharge&) const = default;
};

}  // namespace zt_core
