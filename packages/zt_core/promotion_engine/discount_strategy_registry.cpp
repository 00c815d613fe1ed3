/*
 * Holds the pricing strategies and finds the one that handles a given discount. The standard set
 * differs only in the policy that orders promotion targets, which fromPreference takes from the
 * store. MainDiscountEngine then calls resolve for each discount it runs.
 */
#include "zt_core/promotion_engine/discount_strategy_registry.h"

#include "zt_core/preference/app_preference.h"
#include "zt_core/promotion_engine/order_discount_strategy3.h"
#include "zt_core/promotion_engine/product_discount_strategy2.h"
#include "zt_core/promotion_engine/promotional_discount_strategy3.h"

namespace zt_core {

DiscountStrategyRegistry::DiscountStrategyRegistry(std::vector<std::shared_ptr<const DiscountStrategy>> strategies)
    : strategies_(std::move(strategies)) {}

DiscountStrategyRegistry DiscountStrategyRegistry::standard(bool targetCheapestFirst) {
    std::shared_ptr<const TargetAllocationPolicy> target;
    if (targetCheapestFirst) {
        target = std::make_shared<CheapestFirstTargetPolicy>();
    } else {
        target = std::make_shared<CostliestFirstTargetPolicy>();
    }
    // The order matters when more than one strategy supports a discount, since resolve stops at
    // the first match.
    return DiscountStrategyRegistry({
        std::make_shared<ProductDiscountStrategy2>(ProductSetAllocationPolicy::fullSetPriority),
        std::make_shared<PromotionalDiscountStrategy3>(GreedyBaseConsumptionPolicy{}, target),
        std::make_shared<OrderDiscountStrategy3>(),
    });
}

DiscountStrategyRegistry DiscountStrategyRegistry::fromPreference(const AppPreference* preference) {
    return standard(targetCheapestFirst(preference));
}

bool DiscountStrategyRegistry::targetCheapestFirst(const AppPreference* preference) {
    try {
        // The null test comes first, so a missing store gives false without a read.
        return preference && preference->getBool(QStringLiteral("promotion_target_cheapest_first"));
    } catch (const std::exception&) {
        return false;  // a value of another type is a writer's fault, not a reason to stop pricing
    }
}

// The reference points to an object owned through strategies_, so it must not be used after the
// last registry sharing that strategy is gone.
const DiscountStrategy& DiscountStrategyRegistry::resolve(const BaseDiscount& d) const {
    for (const auto& s : strategies_) {
        if (s->supports(d)) return *s;
    }
    throw DiscountStrategyMissing("No element");
}

}  // namespace zt_core
