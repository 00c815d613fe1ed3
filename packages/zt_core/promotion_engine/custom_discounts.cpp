/*
 * Builds discount objects for reductions that do not come from a stored discount: loyalty
 * redemptions and values typed in by hand. Order-wide ones become an OrderDiscount over every
 * line, while those for chosen products become a ProductDiscount limited to the given ids. They
 * are marked as manual and get an id starting with a minus sign, taken from the clock or, for
 * loyalty, from the redemption.
 */
#include "zt_core/promotion_engine/custom_discounts.h"

#include <algorithm>

namespace zt_core {

namespace {

QString typedId(const QDateTime& now) { return QStringLiteral("-") + QString::number(now.toMSecsSinceEpoch()); }

// Selects the lines through the single id "ALL" in place of a list of product ids.
void everyLine(BaseDiscount& d) {
    d.scope.baseEntity = EntityType::product;
    d.scope.baseIds = {QStringLiteral("ALL")};
}

}  // namespace

DiscountPtr CustomDiscounts::loyaltyDiscount(const LoyaltyRedemption& r) {
    auto d = std::make_shared<OrderDiscount>();
    // The redemption's id is negated, so 42 becomes "-42".
    d->id = QString::number(-r.id);
    d->name = r.name;
    // Only the exact text "PERCENTAGE" gives a percentage; any other type is treated as an amount.
    d->value.type = r.type == QLatin1String("PERCENTAGE") ? DiscountValueType::percentage : DiscountValueType::amount;
    d->value.value = r.value;
    d->value.applyOnMRP = false;
    everyLine(*d);
    d->allowMerge = true;
    d->applyMode = DiscountApplyMode::manual;
    d->removeOtherDiscount = false;
    d->loyaltyPointsUsed = r.pointsUsed;
    d->loyaltyPointsBalance = r.pointsBalance;
    return d;
}

std::variant<DiscountPtr, QString> CustomDiscounts::typedDiscount(const QString& name, AdjustmentType type,
                                                                  double value, bool applyOnMRP, AdjustmentScope scope,
                                                                  const QStringList& productIds, const QDateTime& now) {
    std::shared_ptr<BaseDiscount> d;
    if (scope == AdjustmentScope::order) {
        auto o = std::make_shared<OrderDiscount>();
        everyLine(*o);
        o->allowMerge = false;
        d = o;
    } else {
        // The QString alternative of the result carries a message for the user instead of a
        // discount. The order scope never gets here, as it ignores productIds.
        if (productIds.isEmpty()) return QStringLiteral("Please select at least one product to apply discount");
        auto p = std::make_shared<ProductDiscount>();
        p->scope.baseEntity = EntityType::product;
        p->scope.baseIds = productIds;
        p->repeatType = DiscountRepeatType::continuous;
        p->minCartQty = 0;
        p->allowMultipleCoupons = false;
        d = p;
    }
    d->id = typedId(now);
    d->name = name;
    if (type == AdjustmentType::percentage) {
        d->value.type = DiscountValueType::percentage;
        // A percentage is held between 0 and 100, so 150 becomes 100 and -5 becomes 0. Amounts are
        // passed on unchanged.
        d->value.value = std::clamp(value, 0.0, 100.0);
    } else {
        d->value.type = DiscountValueType::amount;
        d->value.value = value;
    }
    d->value.applyOnMRP = applyOnMRP;
    d->applyMode = DiscountApplyMode::manual;
    d->priority = 0;
    return DiscountPtr(d);
}

// Takes the type and value as given, without the percentage limits that typedDiscount applies, so
// the caller has to supply a value in range.
DiscountPtr CustomDiscounts::orderLevelDiscount(DiscountValueType type, double value, const QDateTime& now) {
    auto d = std::make_shared<OrderDiscount>();
    d->id = typedId(now);
    d->name = QStringLiteral("Discount");
    d->value.type = type;
    d->value.value = value;
    everyLine(*d);
    d->allowMerge = false;
    d->applyMode = DiscountApplyMode::manual;
    return d;
}

}  // namespace zt_core
