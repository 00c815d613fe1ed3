/*
 * Copies the store's pricing settings into a plain struct, so a calculation holding it does not
 * see later preference changes.
 */
#include "zt_core/cart_calculation/cart_pricing_settings.h"

#include "zt_core/preference/app_preference.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/promotion_engine/discount_strategy_registry.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace zt_core {

CartPricingSettings CartPricingSettings::fromRegisteredStore() {
    CartPricingSettings s;
    // Leaving here keeps the struct's defaults, and inject below is reached only with a store
    // registered.
    if (!CoreDependencyInjection::isRegistered<AppPreference>()) return s;
    s.applyDiscountOnMrp = SettingHelper::isApplyDiscountOnMrp();
    s.disableRoundingOfFinalAmount = SettingHelper::isDisableRoundingOfFinalAmount();
    s.promotionTargetCheapestFirst =
        DiscountStrategyRegistry::targetCheapestFirst(CoreDependencyInjection::inject<AppPreference>().get());
    return s;
}

}  // namespace zt_core
