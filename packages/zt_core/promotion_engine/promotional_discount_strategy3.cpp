/*
 * Applies one buy-get promotion: it counts how often the offer fits the cart, sets the base units
 * aside, and discounts target units from what is left. The consumption policy does the counting,
 * and the target policy decides which shared lines serve as base and which targets come first.
 * Quantities and unit prices are copied before the first grant, so the choice of targets does not
 * shift while the loop lowers prices in the context.
 */
#include "zt_core/promotion_engine/promotional_discount_strategy3.h"

#include <algorithm>

namespace zt_core {

PromotionalDiscountStrategy3::PromotionalDiscountStrategy3(GreedyBaseConsumptionPolicy consumptionPolicy,
                                                           std::shared_ptr<const TargetAllocationPolicy> targetPolicy)
    : consumptionPolicy_(consumptionPolicy), targetPolicy_(std::move(targetPolicy)) {}

// `applyDiscount` casts without a check, so both the kind and the actual type have to match here.
bool PromotionalDiscountStrategy3::supports(const BaseDiscount& d) const {
    return d.kind == DiscountKind::promotional && dynamic_cast<const PromotionalDiscount*>(&d);
}

LineValues PromotionalDiscountStrategy3::buildTargetAvailabilityAfterBaseReserve(
    int applications, const LineKeys& baseLines, const LineValues& available, const LineValues& unitPrices,
    const LineKeys& targetLines, double minBaseQty) const {
    // Indexed by line, like `available`; only the target lines are read back.
    LineValues left = available;
    // Without a base requirement nothing is reserved and targets may draw on the full quantities.
    if (applications <= 0 || minBaseQty <= 0 || baseLines.empty()) return left;

    std::vector<char> isTarget(available.size(), 0);
    for (int l : targetLines) isTarget[l] = 1;
    LineKeys order, overlap;
    // Lines that are only base are used up before those that are also targets. Example: A has 2
    // units, B has 3 and is also a target, and two applications need 2 base units each. A covers
    // the first, B the second, and 1 unit of B stays available as target.
    for (int l : baseLines) (isTarget[l] ? overlap : order).push_back(l);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return available[a] > available[b]; });
    const LineKeys overlapOrder = targetPolicy_->baseReservationOrder(overlap, unitPrices);
    order.insert(order.end(), overlapOrder.begin(), overlapOrder.end());

    std::size_t start = 0;
    for (int app = 0; app < applications; ++app) {
        double need = minBaseQty;
        while (start < order.size() && left[order[start]] <= 0) ++start;
        for (std::size_t i = start; i < order.size() && need > 0; ++i) {
            double& l = left[order[i]];
            if (l <= 0) continue;
            const double take = std::min(need, l);
            l -= take;
            need -= take;
        }
        if (need > 0) break;
    }
    return left;
}

void PromotionalDiscountStrategy3::applyDiscount(const DiscountPtr& dp, DiscountExecutionContext& ctx) const {
    const auto& d = static_cast<const PromotionalDiscount&>(*dp);
    auto& states = ctx.productStates();

    // Every promotion starts from the full quantities: units an earlier
    // promotion used are not withheld.
    LineValues available(states.size());
    LineValues unitPrices(states.size());
    for (std::size_t i = 0; i < states.size(); ++i) {
        available[i] = states[i].consumableQuantity;
        unitPrices[i] = d.value.applyOnMRP ? states[i].mrp : states[i].finalPrice;
    }
    const LineKeys baseLines = filterProductContext(d, ctx);
    const LineKeys targetLines = filterTargetProductContext(d, ctx);
    if (baseLines.empty() || targetLines.empty()) return;

    const std::optional<long long> maxRepeat =
        d.scope.maxRepeat ? std::optional<long long>(*d.scope.maxRepeat) : std::nullopt;
    const int applications = consumptionPolicy_.resolveApplications(baseLines, available, maxRepeat, targetLines,
                                                                    d.minBaseQty, d.targetQty);
    if (applications == 0) return;

    // Reserving has to come before allocating; otherwise a line that is both base and target could
    // have the same unit counted as bought and as discounted.
    const LineValues availability = buildTargetAvailabilityAfterBaseReserve(applications, baseLines, available,
                                                                            unitPrices, targetLines, d.minBaseQty);
    const LineAllocation allocation =
        targetPolicy_->allocate(applications, availability, unitPrices, targetLines, d.targetQty);

    for (const auto& [line, q] : allocation) {
        ProductExecutionState& s = states[line];
        // Both quantities are divisors below.
        if (!(s.consumableQuantity > 0 && s.quantity > 0)) continue;
        const double basePrice = d.value.applyOnMRP ? s.mrp : s.finalPrice;
        // `q` is in consumable units and is scaled to the line's `quantity`: 5 off per unit for 2
        // units, on a line of 12 with 10 consumable, gives 5 * 2 * 12 / 10 = 12.
        double amount = discountPerUnit(d.value, basePrice, s) * q * s.quantity / s.consumableQuantity;
        // Never below a zero line total, and a re-price above the price grants
        // nothing rather than raising the price.
        amount = std::min(amount, s.finalPrice * s.quantity);
        if (amount <= 0) continue;
        // The amount is spread over the whole line, not just the discounted units: 12 off a line
        // of 12 lowers each unit's price by 1.
        s.finalPrice -= amount / s.quantity;
        ctx.grant(line, dp, amount);
    }
}

}  // namespace zt_core
