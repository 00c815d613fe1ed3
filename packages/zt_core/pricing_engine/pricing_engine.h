#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/store/pricing_session_context.h"
#include "zt_core/pricing_engine/channel_price_strategy.h"
#include "zt_core/pricing_engine/default_price_strategy.h"

namespace zt_core {

// Decides what a catalogue product sells for on the current channel. Holds
// one default and one channel strategy, made once with the engine.
class PricingEngine {
public:
    explicit PricingEngine(std::shared_ptr<PricingDataProvider> dataProvider);

    // The default strategy first, then the channel strategy.
    const std::vector<const PriceStrategy*>& strategies() const { return strategies_; }

    // One question: the channel strategy when the context names a list, else
    // the default one.
    QCoro::Task<PricingResult> getPrice(PricingContext context) const;

    // A run of products under one list, in their order. The list's summary
    // and the custom prices of the run's products are read once for the run,
    // not once per product.
    QCoro::Task<std::vector<PricingResult>> getPrices(std::vector<Product> products,
                                                      std::optional<QString> priceListId,
                                                      std::optional<ChannelPricingConfig> channelConfig) const;

    // What the product lists of a pricing session show: unsellable products
    // dropped, the others at their channel price with the first applied rule
    // (or the one they had) and sold on the store. Without a session, or when
    // reading the list fails, the products come back as they were.
    QCoro::Task<std::vector<Product>> applyPricing(std::vector<Product> products,
                                                   std::optional<PricingSessionContext> session) const;

private:
    const PriceStrategy& resolveStrategy(const PricingContext& context) const;

    std::shared_ptr<const DefaultPriceStrategy> defaultStrategy_;
    std::shared_ptr<const ChannelPriceStrategy> channelStrategy_;
    std::vector<const PriceStrategy*> strategies_;
};

}  // namespace zt_core
