#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include "zt_core/promotion_engine/base_discount_strategy.h"

namespace zt_core {

class AppPreference;

// A discount that no strategy supports; with the three kinds this never occurs.
class DiscountStrategyMissing : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The strategies in the order product, promotional, order. Holds no mutable
// data, so one registry serves every run of the calculator that built it.
class DiscountStrategyRegistry {
public:
    explicit DiscountStrategyRegistry(std::vector<std::shared_ptr<const DiscountStrategy>> strategies);
    // The standard three, the promotion targets chosen cheapest first or costliest first.
    static DiscountStrategyRegistry standard(bool targetCheapestFirst);
    // The standard three, the target choice read from "promotion_target_cheapest_first";
    // an absent key or one that cannot be read counts as false.
    static DiscountStrategyRegistry fromPreference(const AppPreference* preference);
    // "promotion_target_cheapest_first" of the store; absent, unreadable or no store: false.
    static bool targetCheapestFirst(const AppPreference* preference);

    // The first strategy that supports the discount; throws DiscountStrategyMissing otherwise.
    const DiscountStrategy& resolve(const BaseDiscount& discount) const;
    const std::vector<std::shared_ptr<const DiscountStrategy>>& strategies() const { return strategies_; }

private:
    std::vector<std::shared_ptr<const DiscountStrategy>> strategies_;
};

}  // namespace zt_core
