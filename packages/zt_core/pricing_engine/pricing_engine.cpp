/*
 * Prices catalogue products either from their own default price or from a channel price list,
 * depending on whether a list id is present. A single question is handed to one strategy, while a
 * run loads the list once and then prices its products one by one without further waiting.
 * applyPricing sits on top of the run and writes the results back into products, which works only
 * because results keep the order and number of the input. The coroutines take their arguments by
 * value, so these live in the coroutine frame across an await.
 */
#include "zt_core/pricing_engine/pricing_engine.h"

#include <exception>
#include <utility>

#include "zt_logging/engine/print_stacktrace.h"

namespace zt_core {

// Members are initialised in their declaration order, so defaultStrategy_ exists before the
// channel strategy receives it, and both exist before strategies_ borrows their raw pointers.
// Reordering the fields in the class would break this.
PricingEngine::PricingEngine(std::shared_ptr<PricingDataProvider> dataProvider)
    : defaultStrategy_(std::make_shared<const DefaultPriceStrategy>()),
      channelStrategy_(std::make_shared<const ChannelPriceStrategy>(std::move(dataProvider), defaultStrategy_)),
      strategies_{defaultStrategy_.get(), channelStrategy_.get()} {}

const PriceStrategy& PricingEngine::resolveStrategy(const PricingContext& context) const {
    if (hasListId(context.priceListId)) return *channelStrategy_;
    return *defaultStrategy_;
}

QCoro::Task<PricingResult> PricingEngine::getPrice(PricingContext context) const {
    // The strategies live as long as the engine; hold them across the await.
    const std::shared_ptr<const ChannelPriceStrategy> channel = channelStrategy_;
    const std::shared_ptr<const DefaultPriceStrategy> fallback = defaultStrategy_;
    // The choice reads context.priceListId, so it has to be made before the context is moved into
    // the task.
    const PriceStrategy& strategy = resolveStrategy(context);
    // Tasks are named before they are awaited (GCC 12 destroys temporaries of
    // an await expression twice).
    QCoro::Task<PricingResult> task = strategy.calculatePrice(std::move(context));
    PricingResult result = co_await std::move(task);
    co_return result;
}

QCoro::Task<std::vector<PricingResult>> PricingEngine::getPrices(
    std::vector<Product> products, std::optional<QString> priceListId,
    std::optional<ChannelPricingConfig> channelConfig) const {
    std::vector<PricingResult> results;
    results.reserve(products.size());
    // Without a list there is nothing to load, so the run finishes here without touching the
    // channel strategy.
    if (!hasListId(priceListId)) {
        for (const Product& product : products) results.push_back(DefaultPriceStrategy::priceOf(product));
        co_return results;
    }
    const std::shared_ptr<const ChannelPriceStrategy> channel = channelStrategy_;
    // Dereferencing relies on the hasListId check above having turned away an unset id.
    const QString listId = *priceListId;
    std::vector<qint64> productIds;
    productIds.reserve(products.size());
    for (const Product& product : products) productIds.push_back(product.id);
    QCoro::Task<PriceListPrices> load = channel->loadPriceList(listId, std::move(productIds));
    const PriceListPrices prices = co_await std::move(load);
    // One context serves the whole run; the list id and config stay fixed and the loop replaces
    // just the product.
    PricingContext context{.product = {}, .priceListId = priceListId, .channelConfig = channelConfig};
    for (const Product& product : products) {
        context.product = product;
        results.push_back(ChannelPriceStrategy::priceWith(prices.summary, prices.customPriceOf(product.id), context));
    }
    co_return results;
}

QCoro::Task<std::vector<Product>> PricingEngine::applyPricing(std::vector<Product> products,
                                                              std::optional<PricingSessionContext> session) const {
    if (!session) co_return products;
    std::vector<PricingResult> results;
    try {
        // The products are copied into the call, because they are needed again below, both as the
        // fallback answer and as the base of the priced copies.
        QCoro::Task<std::vector<PricingResult>> task = getPrices(products, session->priceListId, session->config);
        results = co_await std::move(task);
    } catch (const std::exception& e) {
        zt_logging::printStacktrace(e, std::nullopt, QStringLiteral("PricingEngine"));
        co_return products;
    }
    std::vector<Product> priced;
    priced.reserve(products.size());
    for (std::size_t i = 0; i < products.size(); ++i) {
        // getPrices adds exactly one result per product on both of its paths, so index i refers to
        // the same product in the two vectors.
        const PricingResult& result = results[i];
        if (!result.isSellable) continue;
        Product next = products[i];
        next.price = result.price;
        if (!result.appliedRules.empty()) next.appliedRule = result.appliedRules.front();
        next.sellOnStore = 1;
        priced.push_back(std::move(next));
    }
    co_return priced;
}

}  // namespace zt_core
