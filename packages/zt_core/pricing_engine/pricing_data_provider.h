#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include "zt_core/models/catalogue/price_list_summary_response.h"

namespace zt_core {

// Where the pricing engine reads price lists from. List ids arrive as text;
// an id that does not read as an integer finds nothing. Failures of the store
// behind it are thrown and reach the engine's caller.
class PricingDataProvider {
public:
    virtual ~PricingDataProvider() = default;

    virtual QCoro::Task<std::optional<PriceListSummaryResponse>> getPriceListSummary(QString priceListId) = 0;
    // The first custom price of the product in the list, if any.
    virtual QCoro::Task<std::optional<CustomPriceDetailResponse>> getCustomPriceDetail(QString priceListId,
                                                                                       qint64 productId) = 0;
    // Every custom price of the list, in stored order: one read prices a whole
    // product page.
    virtual QCoro::Task<std::vector<CustomPriceDetailResponse>> getCustomPriceDetails(QString priceListId) = 0;
    // Every custom price of the list for these products, all rows of each,
    // in stored order: one read for a whole cart. The default filters the
    // whole list; a store that can select by product does so.
    virtual QCoro::Task<std::vector<CustomPriceDetailResponse>> getCustomPriceDetailsForProducts(
        QString priceListId, std::vector<qint64> productIds);
};

}  // namespace zt_core
