/*
 * Answers price list reads by scanning two vectors, one of summaries and one of custom prices,
 * linked by list id. Each read raises its counter before the id is parsed, so a read that finds
 * nothing counts too. The base class's default product filter is defined here as well and works
 * for any provider through the virtual whole-list read.
 */
#include "zt_core/pricing_engine/in_memory_pricing_data_provider.h"

#include "zt_core/utils/number_text.h"

#include <algorithm>

namespace zt_core {

namespace {

std::optional<qint64> listIdOf(const QString& text) { return parseIntegerText(text.toStdString()); }

}  // namespace

void InMemoryPricingDataProvider::putPriceList(const PriceListSummaryResponse& summary) {
    // Removing the held summary first keeps one per id.
    std::erase_if(lists_, [&](const PriceListSummaryResponse& held) { return held.id == summary.id; });
    lists_.push_back(summary);
    if (summary.detailList) {
        for (const CustomPriceDetailResponse& detail : *summary.detailList) putCustomPrice(detail);
    }
}

// Rows are appended without a duplicate check, so insertion order decides which one a single read
// finds.
void InMemoryPricingDataProvider::putCustomPrice(const CustomPriceDetailResponse& detail) {
    prices_.push_back(detail);
}

QCoro::Task<std::optional<PriceListSummaryResponse>> InMemoryPricingDataProvider::getPriceListSummary(
    QString priceListId) {
    ++summaryReads_;
    const std::optional<qint64> id = listIdOf(priceListId);
    if (!id) co_return std::nullopt;
    for (const PriceListSummaryResponse& list : lists_) {
        if (list.id == *id) co_return list;
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<CustomPriceDetailResponse>> InMemoryPricingDataProvider::getCustomPriceDetail(
    QString priceListId, qint64 productId) {
    ++customPriceReads_;
    const std::optional<qint64> id = listIdOf(priceListId);
    if (!id) co_return std::nullopt;
    for (const CustomPriceDetailResponse& detail : prices_) {
        // Returns at the first match, the same row PriceListPrices keeps from a whole-list read.
        if (detail.priceListID == *id && detail.productID == productId) co_return detail;
    }
    co_return std::nullopt;
}

QCoro::Task<std::vector<CustomPriceDetailResponse>> InMemoryPricingDataProvider::getCustomPriceDetails(
    QString priceListId) {
    ++customPriceReads_;
    std::vector<CustomPriceDetailResponse> out;
    const std::optional<qint64> id = listIdOf(priceListId);
    if (!id) co_return out;
    for (const CustomPriceDetailResponse& detail : prices_) {
        if (detail.priceListID == *id) out.push_back(detail);
    }
    co_return out;
}

}  // namespace zt_core

namespace zt_core {

QCoro::Task<std::vector<CustomPriceDetailResponse>> PricingDataProvider::getCustomPriceDetailsForProducts(
    QString priceListId, std::vector<qint64> productIds) {
    // A provider that does not override this method pays for a whole-list read; in the in-memory
    // one it counts as one custom price read.
    auto read = getCustomPriceDetails(std::move(priceListId));
    std::vector<CustomPriceDetailResponse> all = co_await std::move(read);
    std::vector<CustomPriceDetailResponse> wanted;
    for (CustomPriceDetailResponse& row : all) {
        // Scanning the rows rather than the ids preserves stored order and repeated rows, and an
        // id listed twice does not double a row.
        if (std::find(productIds.begin(), productIds.end(), row.productID) != productIds.end()) {
            wanted.push_back(std::move(row));
        }
    }
    co_return wanted;
}

}  // namespace zt_core
