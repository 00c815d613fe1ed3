#pragma once

#include "zt_core/pricing_engine/price_strategy.h"

namespace zt_core {

// The catalogue price, sellable, with no rule.
class DefaultPriceStrategy : public PriceStrategy {
public:
    QCoro::Task<PricingResult> calculatePrice(PricingContext context) const override;

    static PricingResult priceOf(const Product& product);
};

}  // namespace zt_core
