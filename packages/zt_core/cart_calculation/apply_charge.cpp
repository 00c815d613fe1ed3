/*
 * Turns a stored charge record into the charge the calculation applies, and copies a charge with
 * its record replaced.
 */
#include "zt_core/cart_calculation/apply_charge.h"

namespace zt_core {

ApplyCharge ApplyCharge::fromChargeData(const ChargeData& data) {
    ApplyCharge c;
    c.id = QString::number(data.additionalChargeID);
    c.name = data.name;
    c.value = data.value;
    // Case is ignored, and any text other than the one tested for falls back to absolute, as scope
    // below falls back to product.
    c.type = data.chargeType.toUpper() == QLatin1String("PERCENTAGE") ? AdjustmentType::percentage
                                                                      : AdjustmentType::absolute;
    c.scope = data.appliedOnLevel.toUpper() == QLatin1String("ORDER") ? AdjustmentScope::order
                                                                      : AdjustmentScope::product;
    // An empty text still gives one empty entry, not an empty list.
    c.taxIds = data.taxIDs.split(QLatin1Char(','));
    c.chargeData = data;
    c.maximumOrderValue = data.maximumOrderValue;
    return c;
}

ApplyCharge ApplyCharge::copyWith(std::optional<ChargeData> newChargeData) const {
    ApplyCharge copy = *this;
    copy.chargeData = std::move(newChargeData);
    return copy;
}

}  // namespace zt_core
