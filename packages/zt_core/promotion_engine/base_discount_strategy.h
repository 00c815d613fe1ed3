#pragma once

#include <vector>

#include "zt_core/models/discount/base_discount.h"
#include "zt_core/promotion_engine/discount_execution_context.h"

namespace zt_core {

// One strategy per discount kind.
class DiscountStrategy {
public:
    virtual ~DiscountStrategy() = default;
    virtual bool supports(const BaseDiscount& discount) const = 0;
    virtual bool isEligible(const BaseDiscount& discount, DiscountExecutionContext& context) const = 0;
    // Lowers line prices and appends the entries of the discount.
    virtual void applyDiscount(const DiscountPtr& discount, DiscountExecutionContext& context) const = 0;
    // Run after an exclusive discount was applied.
    virtual void removeOtherDiscounts(const DiscountPtr& discount, DiscountExecutionContext& context) const = 0;
};

// Eligibility, scope filters and exclusivity, common to every kind.
class BaseDiscountStrategy : public DiscountStrategy {
public:
    bool isEligible(const BaseDiscount& discount, DiscountExecutionContext& context) const override;
    void removeOtherDiscounts(const DiscountPtr& discount, DiscountExecutionContext& context) const override;

    // Line indexes, in cart order, that the discount may touch on its base side
    // (and, for a promotion, on its target side).
    static std::vector<int> filterProductContext(const BaseDiscount& discount, DiscountExecutionContext& context);
    static std::vector<int> filterTargetProductContext(const PromotionalDiscount& discount,
                                                       DiscountExecutionContext& context);
    static bool isAppliedToAllBaseEntities(const BaseDiscount& discount);
    static bool isAppliedToAllTargetEntities(const PromotionalDiscount& discount);

    // Discount per unit of `value` on a price, the shared rule of the product
    // and promotional kinds (a re-price is entered with tax on taxed lines).
    static double discountPerUnit(const DiscountValue& value, double basePrice, const ProductExecutionState& line);
};

}  // namespace zt_core
