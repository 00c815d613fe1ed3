#pragma once

#include <qcoro/qcorotask.h>

#include "zt_core/pricing_engine/pricing_context.h"
#include "zt_core/pricing_engine/pricing_result.h"

namespace zt_core {

// One way of pricing a product.
class PriceStrategy {
public:
    virtual ~PriceStrategy() = default;
    virtual QCoro::Task<PricingResult> calculatePrice(PricingContext context) const = 0;
};

}  // namespace zt_core
