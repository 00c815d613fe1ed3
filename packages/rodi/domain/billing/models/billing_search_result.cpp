/*
 * Builds search suggestions from catalogue entries; each factory pairs a kind with the matching
 * alternative of the entry variant, so type() and the typed getters agree.
 */
#include "rodi/domain/billing/models/billing_search_result.h"

#include "zt_core/utils/number_formatter.h"

namespace rodi {

BillingSearchResult BillingSearchResult::category(zt_core::Category category) {
    // The name is copied out before the entry is moved into the result, as a moved-from entry may
    // no longer hold it. The other factories do the same.
    QString title = category.name;
    return BillingSearchResult(BillingSearchResultType::category, std::move(title), std::nullopt, std::move(category));
}

BillingSearchResult BillingSearchResult::subCategory(zt_core::SubCategory subCategory,
                                                     std::optional<QString> categoryName) {
    QString title = subCategory.name;
    return BillingSearchResult(BillingSearchResultType::subCategory, std::move(title), std::move(categoryName),
                               std::move(subCategory));
}

BillingSearchResult BillingSearchResult::brand(zt_core::Brand brand) {
    QString title = brand.name;
    return BillingSearchResult(BillingSearchResultType::brand, std::move(title), std::nullopt, std::move(brand));
}

BillingSearchResult BillingSearchResult::product(zt_core::Product product, const QString& currencyCode) {
    QString title = product.name;
    // The price serves as the subtitle: with "USD" it is formatted as USD, with an empty code as
    // INR.
    QString price =
        zt_core::NumberFormatter::price(product.price, currencyCode.isEmpty() ? QStringLiteral("INR") : currencyCode);
    return BillingSearchResult(BillingSearchResultType::product, std::move(title), std::move(price),
                               std::move(product));
}

}  // namespace rodi
