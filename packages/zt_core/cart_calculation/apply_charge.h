#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "zt_core/models/sale/charge_data.h"
#include "zt_core/models/discount/discount_enums.h"

namespace zt_core {

// A charge the cart calculation applies: on the lines that list its id
// (product scope) or once on the order.
struct ApplyCharge {
    QString id;
    QString name;
    double value = 0;
    AdjustmentType type = AdjustmentType::absolute;
    AdjustmentScope scope = AdjustmentScope::product;
    QStringList baseIds;
    QStringList taxIds;
    std::optional<ChargeData> chargeData;
    double maximumOrderValue = 0;  // carried for the callers; the calculation does not read it

    static ApplyCharge fromChargeData(const ChargeData& data);
    ApplyCharge copyWith(std::optional<ChargeData> newChargeData) const;

    bool operator==(const ApplyCharge&) const = default;
};

}  // namespace zt_core
