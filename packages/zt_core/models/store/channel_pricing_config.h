#pragma once

namespace zt_core {

struct ChannelResponse;

// What a sales channel allows on its orders. Made from the channel's stored
// 0/1 switches: a switch is on when it is non-zero.
struct ChannelPricingConfig {
    // Products without a price in the channel's list may still be sold.
    bool allowSellingUnmappedProducts = false;
    bool applyTaxesForChannelOrders = false;
    bool applyDiscountForChannelOrders = false;
    bool applyChargesForChannelOrders = false;

    // The back office keeps two charge switches whose keys differ in one
    // letter; charges apply only when both are on.
    static ChannelPricingConfig fromChannel(const ChannelResponse& channel);

    bool operator==(const ChannelPricingConfig&) const = default;
};

}  // namespace zt_core
