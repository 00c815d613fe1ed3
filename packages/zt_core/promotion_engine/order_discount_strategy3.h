#pragma once

#include <vector>

#include "zt_core/promotion_engine/base_discount_strategy.h"

namespace zt_core {

// The size of an order discount as a percentage of a base value, limited to
// 0..100. Over a base that is not positive, flat and re-price values have no
// size (0): there is nothing to take a share of.
double orderDiscountPercentage(const DiscountValue& value, double base);

// Spreads one order discount over the lines of its scope by line value.
class OrderDiscountStrategy3 final : public BaseDiscountStrategy {
public:
    bool supports(const BaseDiscount& discount) const override;
    void applyDiscount(const DiscountPtr& discount, DiscountExecutionContext& context) const override;
};

// Chooses before a run which order discounts may run together (policy maxFirst).
class OrderDiscountResolver {
public:
    // `discounts` are order discounts in list order; `base` is the cart value
    // they are ranked against.
    static std::vector<DiscountPtr> resolve(const std::vector<DiscountPtr>& discounts, double base);
    // The largest percentage; the earlier one on a tie. `candidates` is not empty.
    static DiscountPtr pickWinner(const std::vector<std::pair<DiscountPtr, double>>& candidates);
};

}  // namespace zt_core
