#pragma once

#include <vector>

#include "zt_core/models/discount/base_discount.h"
#include "zt_core/promotion_engine/cart_snapshot.h"
#include "zt_core/promotion_engine/discount_slot_validator.h"

namespace zt_core {

// Picks from all active discounts those that can apply to a cart.
class DiscountResolutionLayer {
public:
    explicit DiscountResolutionLayer(LocalClock clock = systemLocalClock()) : clock_(std::move(clock)) {}

    // The candidates, sorted by kind rank and priority (stable). Values the
    // cart before discounts (working price times quantity).
    std::vector<DiscountPtr> resolve(const CartSnapshot& snapshot, const std::vector<DiscountPtr>& discounts) const;
    // The discounts that apply by themselves, order kept.
    static std::vector<DiscountPtr> filterAutoApply(const std::vector<DiscountPtr>& discounts);

private:
    LocalClock clock_;
};

}  // namespace zt_core
