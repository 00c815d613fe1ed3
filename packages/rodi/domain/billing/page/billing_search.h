#pragma once

// The search field of the billing page: as the cashier types, the matching
// categories, sub-categories (with their category's name), brands and
// products, in that order; a chosen row enters the add flow (a product) or
// changes what the catalogue shows. The category, sub-category and brand
// lists are read once and kept until a sync refresh; only products reach the
// database on every search, at most 50 of them.

#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/billing/models/billing_search_result.h"

namespace rodi {

class BillingPageState;

class BillingSearch {
public:
    static constexpr int kProductLimit = 50;

    explicit BillingSearch(BillingPageState& page) : page_(page) {}

    // Blank text (after trimming) asks nothing and gives nothing.
    QCoro::Task<std::vector<BillingSearchResult>> searchBillingResults(QString text);
    // Clears the text, then by kind; a row without its entry does nothing more.
    void handleSearchResultSelection(const BillingSearchResult& result);

    // The kept lists, each read at its first use; a failed category or
    // sub-category read gives an empty list and is asked again next time.
    QCoro::Task<std::vector<zt_core::Category>> getSearchableCategories();
    QCoro::Task<std::vector<zt_core::SubCategory>> getSearchableSubCategories();
    QCoro::Task<std::vector<zt_core::Brand>> getSearchableBrands();

private:
    BillingPageState& page_;
};

}  // namespace rodi
