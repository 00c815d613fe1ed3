#pragma once

#include <memory>

#include "zt_core/promotion_engine/base_discount_strategy.h"
#include "zt_core/promotion_engine/target_allocation_policy.h"

namespace zt_core {

// Buy `minBaseQty` of the base scope, get `targetQty` of the target scope at a
// discount or free, as often as the cart and `maxRepeat` allow.
class PromotionalDiscountStrategy3 final : public BaseDiscountStrategy {
public:
    PromotionalDiscountStrategy3(GreedyBaseConsumptionPolicy consumptionPolicy,
                                 std::shared_ptr<const TargetAllocationPolicy> targetPolicy);

    bool supports(const BaseDiscount& discount) const override;
    void applyDiscount(const DiscountPtr& discount, DiscountExecutionContext& context) const override;

    const TargetAllocationPolicy& targetPolicy() const { return *targetPolicy_; }

    // Per target line (in the order of `targetLines`), what is left once the
    // base units of every application are reserved.
    LineValues buildTargetAvailabilityAfterBaseReserve(int applications, const LineKeys& baseLines,
                                                       const LineValues& available, const LineValues& unitPrices,
                                                       const LineKeys& targetLines, double minBaseQty) const;

private:
    GreedyBaseConsumptionPolicy consumptionPolicy_;
    std::shared_ptr<const TargetAllocationPolicy> targetPolicy_;
};

}  // namespace zt_core
