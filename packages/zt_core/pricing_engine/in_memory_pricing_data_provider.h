#pragma once

#include <vector>

#include "zt_core/pricing_engine/pricing_data_provider.h"

namespace zt_core {

// Price lists held in memory, until the catalogue tables serve them. Counts
// its reads so callers can see how often they ask.
class InMemoryPricingDataProvider : public PricingDataProvider {
public:
    // Keeps the list; the custom prices of its detail list are added as well.
    void putPriceList(const PriceListSummaryResponse& summary);
    void putCustomPrice(const CustomPriceDetailResponse& detail);

    QCoro::Task<std::optional<PriceListSummaryResponse>> getPriceListSummary(QString priceListId) override;
    QCoro::Task<std::optional<CustomPriceDetailResponse>> getCustomPriceDetail(QString priceListId,
                                                                               qint64 productId) override;
    QCoro::Task<std::vector<CustomPriceDetailResponse>> getCustomPriceDetails(QString priceListId) override;

    int summaryReads() const { return summaryReads_; }
    // Single and whole-list reads of custom prices together.
    int customPriceReads() const { return customPriceReads_; }

private:
    std::vector<PriceListSummaryResponse> lists_;
    std::vector<CustomPriceDetailResponse> prices_;
    int summaryReads_ = 0;
    int customPriceReads_ = 0;
};

}  // namespace zt_core
