#pragma once

#include <optional>
#include <unordered_map>

#include <QtGlobal>

#include "zt_core/models/catalogue/price_list_summary_response.h"

namespace zt_core {

// A price list id that names a list: present and not empty.
inline bool hasListId(const std::optional<QString>& priceListId) { return priceListId && !priceListId->isEmpty(); }

// A price list read once for a whole run of products: its summary (none when
// the list is unknown) and its custom prices by product.
struct PriceListPrices {
    std::optional<PriceListSummaryResponse> summary;
    std::unordered_map<qint64, CustomPriceDetailResponse> customPrices;

    // The first record of a product wins, as a single read would find it.
    void addCustomPrice(const CustomPriceDetailResponse& detail) { customPrices.try_emplace(detail.productID, detail); }
    const CustomPriceDetailResponse* customPriceOf(qint64 productId) const {
        const auto it = customPrices.find(productId);
        return it == customPrices.end() ? nullptr : &it->second;
    }
};

}  // namespace zt_core
