#pragma once

#include <vector>

#include "zt_core/models/catalogue/product.h"

namespace zt_core {

// The engine's answer. A product that is not sellable leaves the channel's
// catalogue; the price is never rounded here.
struct PricingResult {
    double price = 0;
    std::vector<AppliedRule> appliedRules;
    bool isSellable = true;

    bool operator==(const PricingResult&) const = default;
};

}  // namespace zt_core
