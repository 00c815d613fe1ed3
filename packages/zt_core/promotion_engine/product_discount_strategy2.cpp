/*
 * Grants one product discount to the lines in its scope, so that it replaces a line's earlier
 * product discount or leaves it standing. `applyDiscount` first checks the minimum quantity over
 * all matching lines together, and for set offers has `allocateEligibleQty` share the whole sets
 * out among them. Each line is then settled alone: its earlier product grants are added back to
 * the price, the new amount is worked out on that price, and the larger one normally stays. Prices
 * and grants live in the shared context, so a line's price must move by what is granted or
 * withdrawn.
 */
#include "zt_core/promotion_engine/product_discount_strategy2.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace zt_core {

bool ProductDiscountStrategy2::supports(const BaseDiscount& d) const {
    return d.kind == DiscountKind::product && dynamic_cast<const ProductDiscount*>(&d);
}

// `setSize` must be above zero, as it divides. Example: lines of 5 and 4 units, sets of 3, `total`
// 9. The first pass gives each line one whole set (3 and 3), the second hands out the last 3 units
// as 2 and 1, ending at 5 and 4.
std::vector<double> ProductDiscountStrategy2::allocateEligibleQty(const std::vector<int>& lines,
                                                                  const DiscountExecutionContext& ctx, double total,
                                                                  double setSize) {
    const auto& states = ctx.productStates();
    auto sets = [&](int line) { return std::floor(states[line].consumableQuantity / setSize); };
    std::vector<std::size_t> order(lines.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts positions in `lines`, not line indexes, so that `allocation` keeps the caller's order.
    // The stable sort leaves full ties in that order too.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const double sa = sets(lines[a]), sb = sets(lines[b]);
        if (sa != sb) return sa > sb;
        return states[lines[a]].consumableQuantity > states[lines[b]].consumableQuantity;
    });

    std::vector<double> allocation(lines.size(), 0.0);
    double remaining = total;
    for (std::size_t i : order) {
        if (remaining <= 0) break;
        const double whole = sets(lines[i]) * setSize;
        if (whole > 0) {
            const double take = std::min(whole, remaining);
            allocation[i] += take;
            remaining -= take;
        }
    }
    // Left-over units of several lines may still complete a set.
    for (std::size_t i : order) {
        if (remaining <= 0) break;
        const double free = states[lines[i]].consumableQuantity - allocation[i];
        if (free > 0) {
            const double take = std::min(free, remaining);
            allocation[i] += take;
            remaining -= take;
        }
    }
    return allocation;
}

void ProductDiscountStrategy2::applyDiscount(const DiscountPtr& dp, DiscountExecutionContext& ctx) const {
    // The unchecked cast relies on `supports` having accepted the discount.
    const auto& d = static_cast<const ProductDiscount&>(*dp);
    const std::vector<int> lines = filterProductContext(d, ctx);
    if (lines.empty()) return;
    auto& states = ctx.productStates();

    double eligibleQty = 0;
    for (int line : lines) eligibleQty += states[line].consumableQuantity;

    std::optional<std::vector<double>> allocation;
    if (d.minCartQty > 0) {
        if (eligibleQty < d.minCartQty) return;
        if (d.repeatType == DiscountRepeatType::set) {
            // With 8 eligible units and a minimum of 3 this gives 6; a `maxRepeat` of 1 then
            // lowers it to 3.
            double setQty = std::floor(eligibleQty / d.minCartQty) * d.minCartQty;
            if (d.scope.maxRepeat && *d.scope.maxRepeat > 0) {
                setQty = std::min(setQty, static_cast<double>(*d.scope.maxRepeat) * d.minCartQty);
            }
            if (setQty <= 0) return;
            allocation = allocateEligibleQty(lines, ctx, setQty, d.minCartQty);
        }
    }

    std::vector<int> earlier;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const int line = lines[k];
        ProductExecutionState& s = states[line];

        earlier.clear();
        double existing = 0;
        bool earlierExclusive = false;
        for (int e : ctx.entriesOn(line)) {
            // Entries that are no longer live, and grants of other kinds, neither compete nor get
            // withdrawn.
            if (!ctx.isLive(e) || ctx.entry(e).discount->kind != DiscountKind::product) continue;
            earlier.push_back(e);
            existing += ctx.entry(e).amount;
            earlierExclusive = earlierExclusive || ctx.entry(e).discount->removeOtherDiscount;
        }
        const double perUnit = s.quantity > 0 ? existing / s.quantity : 0;
        // Compare on the price before the earlier product discount; every exit
        // that does not grant takes the give-back off again.
        if (perUnit > 0) s.finalPrice += perUnit;
        auto leave = [&] {
            if (perUnit > 0) s.finalPrice -= perUnit;
        };

        const double basePrice = d.value.applyOnMRP ? s.mrp : s.finalPrice;
        double qty = s.consumableQuantity;
        if (allocation) {
            qty = (*allocation)[k];
            if (qty <= 0) {
                leave();
                continue;
            }
        }
        // Allocation counts consumable units, while prices apply to `quantity`. With quantity 10,
        // of which 8 consumable, an allocated 4 becomes 10 * 4 / 8 = 5.
        if (s.consumableQuantity > 0 && s.consumableQuantity != s.quantity) {
            qty = s.quantity * qty / s.consumableQuantity;
        } else if (s.consumableQuantity <= 0) {
            qty = 0;
        }
        if (qty <= 0) {
            leave();
            continue;
        }

        double lineAmount = discountPerUnit(d.value, basePrice, s) * qty;
        // A flat amount above the price would drive the line total below zero.
        lineAmount = std::min(lineAmount, s.finalPrice * s.quantity);
        if (lineAmount <= 0) {
            leave();
            continue;
        }
        if (!earlier.empty()) {
            // On equal amounts the earlier grant stays. A smaller new discount wins only if it is
            // exclusive and no earlier one is.
            if (existing >= lineAmount && (!d.removeOtherDiscount || earlierExclusive)) {
                leave();
                continue;
            }
            for (int e : earlier) ctx.withdraw(e);
        }
        s.finalPrice -= lineAmount / s.quantity;
        ctx.grant(line, dp, lineAmount);
    }
}

}  // namespace zt_core
