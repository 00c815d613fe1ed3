#pragma once

#include <optional>
#include <vector>

#include "zt_core/cart_calculation/apply_charge.h"
#include "zt_core/cart_calculation/base_calculation.h"
#include "zt_core/cart_calculation/basic_cart.h"
#include "zt_core/cart_calculation/cart_calculated_amount.h"
#include "zt_core/cart_calculation/cart_pricing_settings.h"
#include "zt_core/promotion_engine/cart_snapshot.h"
#include "zt_core/promotion_engine/discount_slot_validator.h"
#include "zt_core/promotion_engine/discount_strategy_registry.h"

namespace zt_core {

// Prices a cart: net-of-tax unit prices, the discount engine, each line's
// taxes on its discounted base, product and order charges, and the final
// round-off. Intermediate amounts are rounded with Rounding2, finished totals
// with NumberFormatter::roundDouble. Holds no state between calls apart from
// the discount strategies, which are chosen once, when it is built.
class AdvanceCartCalculation {
public:
    // Priced by the settings given.
    explicit AdvanceCartCalculation(CartPricingSettings settings, LocalClock clock = systemLocalClock());
    // Priced by the registered preference store's settings: the promotion
    // target order read here, once, the MRP flag on every calculation.
    explicit AdvanceCartCalculation(LocalClock clock = systemLocalClock());
    // The strategies given; the MRP flag from the registered store on every calculation.
    AdvanceCartCalculation(DiscountStrategyRegistry registry, LocalClock clock);

    // The lines as the discount engine takes them, unit prices and MRPs net of
    // tax; a bundle priced from its children carries them as its children.
    CartSnapshot getSnapshot(const std::vector<BasicCart>& lines, const TaxMap& taxMap, bool calculateIGST) const;

    // The discounts are run on the snapshot, then each line and the order are
    // priced. `finalRoundOff` rounds the order total to whole units.
    CartCalculatedAmount calculateCart2(const CartSnapshot& snapshot, const TaxMap& taxMap,
                                        const std::vector<ApplyCharge>& charges,
                                        const std::vector<DiscountPtr>& discounts, bool finalRoundOff = true) const;

    // What the billing, quick-bill, scan-mode, fine-dining and hold-order
    // callers pass as `finalRoundOff`: the store flag
    // "disableRoundingOfFinalAmount" of the registered store as it is (off
    // while no store is registered).
    static bool storeFinalRoundOff();

private:
    const DiscountStrategyRegistry registry_;
    std::optional<CartPricingSettings> settings_;  // none: the registered store's
    LocalClock clock_;
};

}  // namespace zt_core
