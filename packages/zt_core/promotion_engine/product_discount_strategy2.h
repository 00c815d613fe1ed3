#pragma once

#include <vector>

#include "zt_core/promotion_engine/base_discount_strategy.h"

namespace zt_core {

// Product discounts: at most one per line, the better one unless exclusivity
// decides; discounts sold in sets are granted on whole sets only.
class ProductDiscountStrategy2 final : public BaseDiscountStrategy {
public:
    explicit ProductDiscountStrategy2(ProductSetAllocationPolicy policy = ProductSetAllocationPolicy::fullSetPriority)
        : policy_(policy) {}

    bool supports(const BaseDiscount& discount) const override;
    void applyDiscount(const DiscountPtr& discount, DiscountExecutionContext& context) const override;

    // Per line of `lines` (same order), the quantity taking part in whole sets.
    static std::vector<double> allocateEligibleQty(const std::vector<int>& lines,
                                                   const DiscountExecutionContext& context, double total,
                                                   double setSize);

private:
    ProductSetAllocationPolicy policy_;
};

}  // namespace zt_core
