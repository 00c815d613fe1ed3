#include "zt_core/promotion_engine/order_discount_strategy3.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "zt_core/utils/minor_units.h"

namespace zt_core {

double orderDiscountPercentage(const DiscountValue& v, double base) {
    double p = 0;
    switch (v.type) {
    case DiscountValueType::percentage: p = v.value; break;
    case DiscountValueType::amount: p = base > 0 ? v.value / base * 100 : 0; break;
    case DiscountValueType::rePrice: p = base > 0 ? (base - v.value) / base * 100 : 0; break;
    case DiscountValueType::free: p = 100; break;
    }
    if (!std::isfinite(p)) return 0;
    return std::clamp(p, 0.0, 100.0);
}

bool OrderDiscountStrategy3::supports(const BaseDiscount& d) const {
    return d.kind == DiscountKind::order && dynamic_cast<const OrderDiscount*>(&d);
}

void OrderDiscountStrategy3::applyDiscount(const DiscountPtr& dp, DiscountExecutionContext& ctx) const {
    const BaseDiscount& d = *dp;
    const std::vector<int> lines = filterProductContext(d, ctx);
    auto& states = ctx.productStates();
    auto valueOf = [&](const ProductExecutionState& s) {
        return (d.value.applyOnMRP ? s.mrp : s.finalPrice) * s.quantity;
    };

    double base = 0;
    for (int line : lines) base += valueOf(states[line]);
    // Nothing to spread over: the shares would be 0 / 0.
    if (!(base > 0)) return;

    double total = orderDiscountPercentage(d.value, base) * base / 100;
    const bool capped = d.value.maxDiscount && *d.value.maxDiscount > 0 && total > *d.value.maxDiscount;
    if (capped) total = *d.value.maxDiscount;

    // Each line's share in proportion to its value (the value the base is
    // made of, so the shares add up to the total also when the discount is
    // taken on MRP). The shares stay unrounded: the cart calculation rounds
    // each line's amounts. Only a discount cut to its cap is split in whole
    // cents that add up to the cap (each line its proportional cents rounded
    // down, the cents left over one each to the largest cut-off fractions, the
    // earlier line on a tie): rounded line by line, the parts could pass the
    // cap by a cent.
    std::vector<double> weights(lines.size(), 0);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const ProductExecutionState& s = states[lines[k]];
        weights[k] = s.quantity > 0 ? std::max(0.0, valueOf(s)) : 0;
    }
    std::vector<double> shares(lines.size(), 0);
    // The cap in whole cents, rounded down (a cap of 3.015 spreads 3.01);
    // beyond any real bill the cent count would not fit, and such a cap is
    // taken as 0.
    if (capped) {
        const long long capCents = total * 100 < 9e15 ? static_cast<long long>(std::floor(total * 100 + 1e-7)) : 0;
        const std::vector<long long> cents = splitByLargestRemainder(weights, base, capCents);
        for (std::size_t k = 0; k < lines.size(); ++k) shares[k] = static_cast<double>(cents[k]) / 100;
    } else if (std::isfinite(total)) {
        for (std::size_t k = 0; k < lines.size(); ++k) shares[k] = weights[k] / base * total;
    }

    for (std::size_t k = 0; k < lines.size(); ++k) {
        ProductExecutionState& s = states[lines[k]];
        // Never below a zero line total (possible when the base is the MRP value).
        const double share = std::clamp(shares[k], 0.0, std::max(0.0, s.finalPrice * s.quantity));
        if (s.quantity > 0) s.finalPrice -= share / s.quantity;
        ctx.grant(lines[k], dp, share);
    }
}

DiscountPtr OrderDiscountResolver::pickWinner(const std::vector<std::pair<DiscountPtr, double>>& candidates) {
    const auto* best = &candidates.front();
    for (const auto& c : candidates) {
        if (c.second > best->second) best = &c;
    }
    return best->first;
}

std::vector<DiscountPtr> OrderDiscountResolver::resolve(const std::vector<DiscountPtr>& discounts, double base) {
    if (discounts.empty()) return {};
    std::vector<DiscountPtr> mergeable;
    std::vector<std::pair<DiscountPtr, double>> single, exclusiveSingle;
    for (const DiscountPtr& d : discounts) {
        const auto* o = dynamic_cast<const OrderDiscount*>(d.get());
        const double p = orderDiscountPercentage(d->value, base);
        if (o && o->allowMerge) {
            mergeable.push_back(d);
            continue;
        }
        single.emplace_back(d, p);
        if (d->removeOtherDiscount) exclusiveSingle.emplace_back(d, p);
    }
    if (!exclusiveSingle.empty()) return {pickWinner(exclusiveSingle)};
    std::vector<DiscountPtr> out = mergeable;
    if (single.size() == 1) {
        out.push_back(single.front().first);
    } else if (!single.empty()) {
        out.push_back(pickWinner(single));
    }
    return out;
}

}  // namespace zt_core
