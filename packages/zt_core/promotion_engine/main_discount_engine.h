#pragma once

#include <vector>

#include <QHash>
#include <QString>
#include <QStringList>

#include "zt_core/promotion_engine/cart_snapshot.h"
#include "zt_core/promotion_engine/discount_execution_context.h"
#include "zt_core/promotion_engine/discount_slot_validator.h"
#include "zt_core/promotion_engine/discount_strategy_registry.h"

namespace zt_core {

struct ProductPricingResult {
    QString productId;
    double originalPrice = 0;  // unit prices net of tax
    double finalPrice = 0;
    QString toString() const;
};

struct DiscountEngineInput {
    CartSnapshot snapshot;
    std::vector<DiscountPtr> discounts;
    QStringList selectedDiscountIds;  // empty: every listed discount may run
};

struct DiscountEngineResult {
    std::vector<ProductPricingResult> products;  // cart order
    std::vector<ResolvedProductDiscount> appliedDiscounts;  // grant order

    QHash<QString, std::vector<ResolvedProductDiscount>> discountProductMap() const;
    QHash<QString, ProductPricingResult> productMap() const;
    QString toString() const;
};

// Runs the discounts one by one against one shared context: product
// discounts, then promotions, then order discounts, each kind by priority.
// Works in unrounded reals; rounding is the cart calculation's.
class MainDiscountEngine {
public:
    MainDiscountEngine(const DiscountStrategyRegistry& registry, LocalClock clock,
                       OrderDiscountPolicy orderPolicy = OrderDiscountPolicy::maxFirst);

    DiscountEngineResult execute(const DiscountEngineInput& input) const;
    // The same run on a snapshot the caller keeps, without copying it into an input.
    DiscountEngineResult execute(const CartSnapshot& snapshot, const std::vector<DiscountPtr>& discounts,
                                 const QStringList& selectedDiscountIds = {}) const;
    // The same run, its context given whole: the lines' states in snapshot
    // order and the granted entries, read in place. The context points into
    // `snapshot`, which must outlive it.
    DiscountExecutionContext run(const CartSnapshot& snapshot, const std::vector<DiscountPtr>& discounts,
                                 const QStringList& selectedDiscountIds = {}) const;

private:
    const DiscountStrategyRegistry& registry_;
    LocalClock clock_;
    OrderDiscountPolicy orderPolicy_;
};

// Sorted by kind rank, then priority; stable.
void sortByKindAndPriority(std::vector<DiscountPtr>& discounts);

}  // namespace zt_core
