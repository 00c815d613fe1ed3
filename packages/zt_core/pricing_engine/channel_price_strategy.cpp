/*
 * Turns a product and a price list into a PricingResult. priceWith holds the rules and does no
 * reading, so a single question through calculatePrice and a caller holding a PriceListPrices get
 * the same answer. calculatePrice awaits the summary first and the custom price second; loadPrices
 * keeps that order for a whole list or a set of products. An absent list id or an unknown list
 * ends in the catalogue price, without a custom price read.
 */
#include "zt_core/pricing_engine/channel_price_strategy.h"

#include <algorithm>
#include <utility>

#include "zt_core/utils/number_text.h"

namespace zt_core {

namespace {


// Upper-casing lets "mark_up" match MARK_UP; the fallback is used as written, so it must already
// be in capitals.
QString upperOr(const QString& text, const char* absent) {
    return text.isEmpty() ? QString::fromLatin1(absent) : text.toUpper();
}

}  // namespace

ChannelPriceStrategy::ChannelPriceStrategy(std::shared_ptr<PricingDataProvider> dataProvider,
                                           std::shared_ptr<const DefaultPriceStrategy> defaultStrategy)
    : dataProvider_(std::move(dataProvider)), defaultStrategy_(std::move(defaultStrategy)) {}

// customPrice may be null, meaning the list holds no record for the product. The pointer is read
// only during the call and the result owns its data.
PricingResult ChannelPriceStrategy::priceWith(const std::optional<PriceListSummaryResponse>& summary,
                                              const CustomPriceDetailResponse* customPrice,
                                              const PricingContext& context) {
    const Product& product = context.product;
    if (!hasListId(context.priceListId) || !summary) return DefaultPriceStrategy::priceOf(product);

    // An empty rule counts as CUSTOM, and an empty margin type as ABSOLUTE. Any margin type other
    // than PERCENTAGE is also taken as an absolute amount.
    const QString rule = upperOr(summary->priceRule, "CUSTOM");
    const QString marginType = upperOr(summary->marginType, "ABSOLUTE");
    const double margin = summary->marginValue;
    const bool percentage = marginType == QLatin1String("PERCENTAGE");
    const QString marginText = doubleToQString(margin);

    // The record gates the mark rules too: a product without one is not marked up or down,
    // whatever the margin.
    if (customPrice) {
        double price = product.price;
        QString description;
        if (rule == QLatin1String("CUSTOM")) {
            // A record without a price maps the product but keeps its own price.
            price = customPrice->price.value_or(product.price);
            description = QStringLiteral("Custom mapped price applied");
        } else if (rule == QLatin1String("MARK_UP")) {
            if (percentage) {
                // A price of 200 with a margin of 15 becomes 200 + 200 * 15 / 100 = 230.
                price = price + price * margin / 100;
                description = QStringLiteral("Mark up applied: ") + marginText + QLatin1Char('%');
            } else {
                price = price + margin;
                description = QStringLiteral("Mark up applied: +") + marginText;
            }
        } else if (rule == QLatin1String("MARK_DOWN")) {
            if (percentage) {
                price = price - price * margin / 100;
                description = QStringLiteral("Mark down applied: ") + marginText + QLatin1Char('%');
            } else {
                price = price - margin;
                description = QStringLiteral("Mark down applied: -") + marginText;
            }
        } else {
            return DefaultPriceStrategy::priceOf(product);
        }
        // A mark-down can exceed the price: 5 less an absolute 8 gives -3, which is sold at 0 with
        // the rule still listed.
        if (price < 0) price = 0;
        return PricingResult{.price = price, .appliedRules = {AppliedRule{rule, description}}, .isSellable = true};
    }

    // Only a CUSTOM list can make an unmapped product unsellable, and only when a channel config
    // is present and forbids it. The catalogue price is still returned for display or logging by
    // the caller.
    if (rule == QLatin1String("CUSTOM") && context.channelConfig && !context.channelConfig->allowSellingUnmappedProducts) {
        return PricingResult{.price = product.price, .appliedRules = {}, .isSellable = false};
    }
    return DefaultPriceStrategy::priceOf(product);
}

QCoro::Task<PricingResult> ChannelPriceStrategy::calculatePrice(PricingContext context) const {
    if (!hasListId(context.priceListId)) {
        QCoro::Task<PricingResult> task = defaultStrategy_->calculatePrice(std::move(context));
        PricingResult own = co_await std::move(task);
        co_return own;
    }
    // The copy lives in the coroutine frame and keeps the provider alive while a read is
    // suspended.
    const std::shared_ptr<PricingDataProvider> provider = dataProvider_;
    const QString listId = *context.priceListId;
    // Tasks are named before they are awaited (GCC 12 destroys temporaries of
    // an await expression twice).
    QCoro::Task<std::optional<PriceListSummaryResponse>> readSummary = provider->getPriceListSummary(listId);
    const std::optional<PriceListSummaryResponse> summary = co_await std::move(readSummary);
    if (!summary) co_return DefaultPriceStrategy::priceOf(context.product);
    QCoro::Task<std::optional<CustomPriceDetailResponse>> readPrice =
        provider->getCustomPriceDetail(listId, context.product.id);
    const std::optional<CustomPriceDetailResponse> customPrice = co_await std::move(readPrice);
    // The pointer refers to a local of this coroutine, which outlives the synchronous call.
    co_return priceWith(summary, customPrice ? &*customPrice : nullptr, context);
}

QCoro::Task<PriceListPrices> ChannelPriceStrategy::loadPriceList(QString priceListId) const {
    return loadPrices(std::move(priceListId), std::nullopt);
}

QCoro::Task<PriceListPrices> ChannelPriceStrategy::loadPriceList(QString priceListId,
                                                               std::vector<qint64> productIds) const {
    // Each product once: a cart or page may hold a product on several lines.
    std::sort(productIds.begin(), productIds.end());
    // unique drops only neighbouring duplicates, hence the sort before it: 7, 3, 7 becomes 3, 7, 7
    // and then 3, 7.
    productIds.erase(std::unique(productIds.begin(), productIds.end()), productIds.end());
    return loadPrices(std::move(priceListId), std::move(productIds));
}

QCoro::Task<PriceListPrices> ChannelPriceStrategy::loadPrices(QString priceListId,
                                                            std::optional<std::vector<qint64>> productIds) const {
    PriceListPrices prices;
    if (priceListId.isEmpty()) co_return prices;
    const std::shared_ptr<PricingDataProvider> provider = dataProvider_;
    QCoro::Task<std::optional<PriceListSummaryResponse>> readSummary = provider->getPriceListSummary(priceListId);
    prices.summary = co_await std::move(readSummary);
    if (!prices.summary) co_return prices;
    // No value asks for the whole list, while an empty vector asks for no products; the two must
    // not be merged.
    QCoro::Task<std::vector<CustomPriceDetailResponse>> readPrices =
        productIds ? provider->getCustomPriceDetailsForProducts(priceListId, std::move(*productIds))
                   : provider->getCustomPriceDetails(priceListId);
    const std::vector<CustomPriceDetailResponse> details = co_await std::move(readPrices);
    // Rows are added in the order the provider returned them, because the first record of a
    // product is the one kept.
    for (const CustomPriceDetailResponse& detail : details) prices.addCustomPrice(detail);
    co_return prices;
}

}  // namespace zt_core
