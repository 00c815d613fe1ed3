/*
 * Reduces a channel's stored integer switches to the booleans of a pricing config.
 */
#include "zt_core/models/store/channel_pricing_config.h"

#include "zt_core/models/catalogue/channel_response.h"

namespace zt_core {

ChannelPricingConfig ChannelPricingConfig::fromChannel(const ChannelResponse& channel) {
    ChannelPricingConfig config;
    config.allowSellingUnmappedProducts = channel.allowSellingUnmappedProducts != 0;
    config.applyTaxesForChannelOrders = channel.applyTaxesForChannelOrders != 0;
    config.applyDiscountForChannelOrders = channel.applyDiscountForChannelOrders != 0;
    // The two members differ only in the case of one "f": with values 1 and 0 the result is false,
    // with 1 and 1 true.
    config.applyChargesForChannelOrders =
        channel.applyChargesForChannelOrders != 0 && channel.applyChargesforChannelOrders != 0;
    return config;
}

}  // namespace zt_core
