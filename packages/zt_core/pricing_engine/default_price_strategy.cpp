/*
 * Gives the catalogue price unchanged; the static priceOf is shared with ChannelPriceStrategy,
 * which calls it without an instance.
 */
#include "zt_core/pricing_engine/default_price_strategy.h"

namespace zt_core {

PricingResult DefaultPriceStrategy::priceOf(const Product& product) {
    return PricingResult{.price = product.price, .appliedRules = {}, .isSellable = true};
}

QCoro::Task<PricingResult> DefaultPriceStrategy::calculatePrice(PricingContext context) const {
    co_return priceOf(context.product);
}

}  // namespace zt_core
