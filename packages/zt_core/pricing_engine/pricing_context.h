#pragma once

#include <optional>

#include <QString>

#include "zt_core/models/catalogue/product.h"
#include "zt_core/models/store/channel_pricing_config.h"

namespace zt_core {

// The question put to the pricing engine: which price does this product sell
// at under the channel's price list?
struct PricingContext {
    Product product;
    std::optional<QString> priceListId;
    std::optional<ChannelPricingConfig> channelConfig;
};

}  // namespace zt_core
