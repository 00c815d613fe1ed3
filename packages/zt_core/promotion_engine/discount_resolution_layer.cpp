#include "zt_core/promotion_engine/discount_resolution_layer.h"

#include "zt_core/promotion_engine/discount_execution_context.h"
#include "zt_core/promotion_engine/main_discount_engine.h"

namespace zt_core {

std::vector<DiscountPtr> DiscountResolutionLayer::resolve(const CartSnapshot& snapshot,
                                                          const std::vector<DiscountPtr>& discounts) const {
    const QDateTime now = clock_ ? clock_() : QDateTime::currentDateTime();
    double cartValue = 0;
    for (const auto& line : snapshot.products) cartValue += line.workingPrice * line.quantity;

    std::vector<DiscountPtr> out;
    for (const DiscountPtr& d : discounts) {
        if (!d || d->isVoucherEnabled) continue;
        if (!DiscountSlotValidator::isDiscountActive(*d, now)) continue;
        if (d->scope.minCartValue && cartValue < *d->scope.minCartValue) continue;
        const IdSelection base = baseSelection(*d);
        const auto* promotional = dynamic_cast<const PromotionalDiscount*>(d.get());
        bool anyInScope = false;
        double baseQty = 0;
        for (const auto& line : snapshot.products) {
            if (!base.matches(lineAttribute(line, d->scope.baseEntity))) continue;
            anyInScope = true;
            // Only a buy-get discount needs the quantity in scope; for the
            // others the first line in scope settles it.
            if (!promotional) break;
            baseQty += line.quantity;
        }
        if (!anyInScope) continue;
        if (promotional && baseQty < promotional->minBaseQty) continue;
        out.push_back(d);
    }
    sortByKindAndPriority(out);
    return out;
}

std::vector<DiscountPtr> DiscountResolutionLayer::filterAutoApply(const std::vector<DiscountPtr>& discounts) {
    std::vector<DiscountPtr> out;
    for (const DiscountPtr& d : discounts) {
        if (d && d->applyMode == DiscountApplyMode::automatic) out.push_back(d);
    }
    return out;
}

}  // namespace zt_core
