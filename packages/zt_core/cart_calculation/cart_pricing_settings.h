#pragma once

namespace zt_core {

// The store settings the cart calculation prices by. The caller reads them
// and hands them in, so pricing never reaches for a store of its own.
struct CartPricingSettings {
    // "applyDiscountOnMrp": an amount off a tax-inclusive MRP takes its tax part off the tax.
    bool applyDiscountOnMrp = false;
    // "promotion_target_cheapest_first": promotions give the cheapest targets first.
    bool promotionTargetCheapestFirst = false;
    // "disableRoundingOfFinalAmount", which the sale screens pass on as the round-off flag.
    bool disableRoundingOfFinalAmount = false;

    // The settings of the preference store the service locator holds; all
    // off while none is registered (before the store is opened, in tools).
    static CartPricingSettings fromRegisteredStore();
};

}  // namespace zt_core
