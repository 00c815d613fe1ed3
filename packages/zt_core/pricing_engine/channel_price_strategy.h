#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "zt_core/pricing_engine/default_price_strategy.h"
#include "zt_core/pricing_engine/price_list_prices.h"
#include "zt_core/pricing_engine/pricing_data_provider.h"

namespace zt_core {

// Prices by the channel's price list: a custom price, or a mark-up or
// mark-down of the catalogue price. Falls back on the default strategy where
// the list says nothing.
class ChannelPriceStrategy : public PriceStrategy {
public:
    ChannelPriceStrategy(std::shared_ptr<PricingDataProvider> dataProvider,
                         std::shared_ptr<const DefaultPriceStrategy> defaultStrategy);

    // Reads the list's summary and the product's custom price for this one question.
    QCoro::Task<PricingResult> calculatePrice(PricingContext context) const override;

    // The summary and every custom price of a list in two reads; nothing is
    // read for an empty id, and no prices for an unknown list.
    QCoro::Task<PriceListPrices> loadPriceList(QString priceListId) const;
    // The same for these products only: a page of 50 reads its 50 products'
    // rows, not a list that may map the whole catalogue. For these products it
    // holds what the whole list would.
    QCoro::Task<PriceListPrices> loadPriceList(QString priceListId, std::vector<qint64> productIds) const;

    // The rules applied to a product with the list already at hand.
    static PricingResult priceWith(const std::optional<PriceListSummaryResponse>& summary,
                                   const CustomPriceDetailResponse* customPrice, const PricingContext& context);

private:
    // The whole list without ids.
    QCoro::Task<PriceListPrices> loadPrices(QString priceListId, std::optional<std::vector<qint64>> productIds) const;

    std::shared_ptr<PricingDataProvider> dataProvider_;
    std::shared_ptr<const DefaultPriceStrategy> defaultStrategy_;
};

}  // namespace zt_core
