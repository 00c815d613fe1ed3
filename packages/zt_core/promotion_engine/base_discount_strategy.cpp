/*
 * Holds the rules shared by the discount kinds: whether a discount may run, which cart lines it
 * may touch, what it takes off one unit, and how exclusive discounts push others off a line.
 * Grants are recorded as entries in the execution context while the line's finalPrice carries
 * their combined effect, so withdrawing an entry and restoring the price must go together.
 * removeOtherDiscounts expects the discount to have been applied already, and may call back into
 * the concrete kind's applyDiscount.
 */
#include "zt_core/promotion_engine/base_discount_strategy.h"

#include <QHash>

#include "zt_core/promotion_engine/discount_slot_validator.h"

namespace zt_core {

bool BaseDiscountStrategy::isEligible(const BaseDiscount& d, DiscountExecutionContext& ctx) const {
    if (!DiscountSlotValidator::isDiscountActive(d, ctx.now())) return false;
    const auto& states = ctx.productStates();
    if (const auto* p = dynamic_cast<const ProductDiscount*>(&d); p && p->minCartQty != 0) {
        double qty = 0;
        // The minimum quantity is measured over the whole cart, not just the lines in the
        // discount's scope.
        for (const auto& s : states) qty += s.consumableQuantity;
        if (qty < p->minCartQty) return false;
    }
    if (d.scope.minCartValue) {
        double value = 0;
        // Uses the current finalPrice, so discounts applied earlier in the run can bring the cart
        // below the minimum. A value equal to the minimum passes.
        for (const auto& s : states) value += s.finalPrice * s.quantity;
        if (value < *d.scope.minCartValue) return false;
    }
    // An absent or zero maxRepeat sets no limit. Otherwise the discount stops once its live count
    // reaches the limit, so with a limit of 2 it is refused when 2 are live.
    if (d.scope.maxRepeat && *d.scope.maxRepeat > 0 && ctx.liveCountOf(d.id) >= *d.scope.maxRepeat) return false;
    return true;
}

bool BaseDiscountStrategy::isAppliedToAllBaseEntities(const BaseDiscount& d) {
    return baseSelection(d).selectsAll();
}

bool BaseDiscountStrategy::isAppliedToAllTargetEntities(const PromotionalDiscount& d) {
    return isAllSelection(d.targetIds);
}

namespace {

// The lines of `scope` that no other exclusive discount holds (an exclusive
// discount itself is never blocked).
std::vector<int> unblockedLines(const BaseDiscount& d, const std::vector<char>& scope, DiscountExecutionContext& ctx) {
    std::vector<int> lines;
    const std::vector<char> blocked = d.removeOtherDiscount ? std::vector<char>() : ctx.blockedMask(d);
    for (std::size_t i = 0; i < scope.size(); ++i) {
        // An empty mask means that nothing is blocked, so it must be tested before it is indexed.
        if (scope[i] && (blocked.empty() || !blocked[i])) lines.push_back(static_cast<int>(i));
    }
    return lines;
}

}  // namespace

std::vector<int> BaseDiscountStrategy::filterProductContext(const BaseDiscount& d, DiscountExecutionContext& ctx) {
    return unblockedLines(d, ctx.baseMask(d), ctx);
}

std::vector<int> BaseDiscountStrategy::filterTargetProductContext(const PromotionalDiscount& d,
                                                                  DiscountExecutionContext& ctx) {
    return unblockedLines(d, ctx.targetMask(d), ctx);
}

double BaseDiscountStrategy::discountPerUnit(const DiscountValue& value, double basePrice,
                                             const ProductExecutionState& line) {
    double v = value.value;
    // Line prices are net of tax, so a re-price entered with tax is converted first. At a tax rate
    // of 18, an entered 118 becomes 100, and a basePrice of 150 then yields a discount of 50.
    if (value.type == DiscountValueType::rePrice && line.priceIncludesTaxes) v = v / (1 + line.taxRate / 100);
    switch (value.type) {
    case DiscountValueType::percentage: return basePrice * v / 100;
    case DiscountValueType::amount: return v;
    case DiscountValueType::rePrice: return basePrice - v;
    case DiscountValueType::free: return basePrice;
    }
    return 0;
}

void BaseDiscountStrategy::removeOtherDiscounts(const DiscountPtr& dp, DiscountExecutionContext& ctx) const {
    const BaseDiscount& d = *dp;
    const std::vector<int> scope = filterProductContext(d, ctx);
    if (scope.empty()) return;

    // Entries on the scope lines, in grant order.
    std::vector<int> onScope;
    bool ownOnScope = false;
    for (int line : scope) {
        for (int e : ctx.entriesOn(line)) {
            if (!ctx.isLive(e)) continue;
            onScope.push_back(e);
            if (ctx.entry(e).discount->id == d.id) ownOnScope = true;
        }
    }
    // If the discount holds no live entry on these lines it did not take effect here, so it must
    // not displace anything.
    if (!ownOnScope) return;
    // Entries were gathered line by line; sorting their indexes restores the order in which they
    // were granted.
    std::sort(onScope.begin(), onScope.end());

    // The exclusive discount with the largest total on these lines wins; the
    // first seen wins a tie, and the discount just applied takes any tie.
    QList<QString> order;
    // The hash has no dependable order, so the separate list of ids remembers which discount was
    // seen first.
    QHash<QString, double> totals;
    for (int e : onScope) {
        const GrantedEntry& g = ctx.entry(e);
        if (!g.discount->removeOtherDiscount) continue;
        if (!totals.contains(g.discount->id)) order.push_back(g.discount->id);
        totals[g.discount->id] += g.amount;
    }
    QString winner;
    double best = 0;
    bool any = false;
    for (const QString& id : order) {
        // The strict comparison keeps the earlier discount on a tie, and the flag lets the first
        // one win even with a total of 0.
        if (!any || totals.value(id) > best) {
            winner = id;
            best = totals.value(id);
            any = true;
        }
    }
    // If A and B both total 30 and B was just applied, the loop above picks A and this line hands
    // the win to B.
    if (totals.value(d.id) >= best) winner = d.id;

    auto giveBack = [&ctx](int e) {
        const GrantedEntry& g = ctx.entry(e);
        ProductExecutionState& s = ctx.productStates()[g.line];
        // An entry's amount covers the whole line, so it is spread over the quantity: 20 on a
        // quantity of 4 raises finalPrice by 5. A quantity of 0 is skipped to avoid dividing by
        // it.
        if (s.quantity != 0) s.finalPrice += g.amount / s.quantity;
        ctx.withdraw(e);
    };

    bool removed = false;
    for (int e : onScope) {
        // Whatever does not belong to the winner goes, non-exclusive discounts included, and so
        // does the discount just applied if it lost.
        if (ctx.entry(e).discount->id == winner) continue;
        giveBack(e);
        removed = true;
    }
    // A losing discount has already been given back, and if nothing was removed the prices it was
    // computed on still stand.
    if (winner != d.id || !removed) return;

    // Computed again on the restored prices; its new entries go to the end.
    for (int e : onScope) {
        // Its own entries must go as well before it is applied again. Take one unit at 100 with 10
        // and then 45 taken off: giving back the 10 leads from 45 to 55, giving back the 45 leads
        // to 100, and the discount starts afresh from there.
        if (ctx.isLive(e) && ctx.entry(e).discount->id == d.id) giveBack(e);
    }
    applyDiscount(dp, ctx);
}

}  // namespace zt_core
