/*
 * Moves the catalogue's selections and keeps the grid in step with them. A tap arrives through the
 * selection listeners, which clear brand and search text and load; the apply methods change the
 * same selections from code and do the loading themselves. The skip counters on the page tell the
 * two apart, so each apply method has to raise them before it touches a selection. The remaining
 * methods only answer questions about the column, the cart or the billing parameter.
 */
#include "rodi/domain/billing/page/billing_catalogue_selection.h"

#include <algorithm>

#include "rodi/domain/billing/page/billing_catalogue_loader.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "zt_core/utils/number_formatter.h"

namespace rodi {

namespace {

// The pointer leads into the category holder's current state, so use it at once and do not keep it
// across a reload. It is null for a state that is not a result.
const std::vector<zt_core::Category>* columnOf(BillingPageState& page) {
    if (const auto* result = std::get_if<BillingCategoryResult>(&page.holders().categories().state())) {
        return &result->categories;
    }
    return nullptr;
}

}  // namespace

void BillingCatalogueSelection::onCategorySelectionChanged() {
    // Taking a count ends the event here. Without this, a selection made by an apply method would
    // drop the brand and the search text and start a second load that competes with the right one.
    if (page_.skipCategorySelectionEvents > 0) {
        --page_.skipCategorySelectionEvents;
        return;
    }
    page_.setSelectedBrand(std::nullopt);
    page_.host().clearSearchText();
    const std::optional<zt_core::Category>& selected = page_.categorySelection.state().selected;
    // The old chip belongs to the previous category. If its removal notifies, the sub-category
    // listener finds nothing selected and starts no load of its own.
    page_.subCategorySelection.remove();
    if (selected && selected->id != -1) {
        page_.catalogue().loadSubCategories(selected->id);
        page_.catalogue().loadProducts(std::nullopt, selected->id);
    } else {
        page_.catalogue().loadSubCategories(-1);
        page_.catalogue().loadProducts();
    }
}

void BillingCatalogueSelection::onSubCategorySelectionChanged() {
    if (page_.skipSubCategorySelectionEvents > 0) {
        --page_.skipSubCategorySelectionEvents;
        return;
    }
    page_.setSelectedBrand(std::nullopt);
    page_.host().clearSearchText();
    const std::optional<zt_core::SubCategory>& selected = page_.subCategorySelection.state().selected;
    if (selected) page_.catalogue().loadProducts(std::nullopt, selected->categoryId, selected->id);
}

void BillingCatalogueSelection::applyCategorySelection(zt_core::Category category) {
    // The column's own entry with this id replaces the one passed in; the caller's category is
    // kept when the column has no result or lacks the id.
    if (const auto* column = columnOf(page_)) {
        const auto found = std::find_if(column->begin(), column->end(),
                                        [&](const zt_core::Category& c) { return c.id == category.id; });
        if (found != column->end()) category = *found;
    }
    // Raised before the selections change, so that the listeners answering those changes find a
    // count to take instead of treating them as taps.
    ++page_.skipCategorySelectionEvents;
    ++page_.skipSubCategorySelectionEvents;
    page_.setSelectedBrand(std::nullopt);
    page_.subCategorySelection.remove();
    page_.categorySelection.select(category);
    scrollCategoryIntoView(category);
    page_.catalogue().loadSubCategories(category.id);
    page_.catalogue().loadProducts(std::nullopt, category.id);
}

void BillingCatalogueSelection::applySubCategorySelection(zt_core::SubCategory subCategory,
                                                          std::optional<zt_core::Category> parent) {
    ++page_.skipSubCategorySelectionEvents;
    // The category count goes up only when a parent is given, because only then is the category
    // selected below. A count left over would swallow the cashier's next category tap.
    if (parent) ++page_.skipCategorySelectionEvents;
    page_.setSelectedBrand(std::nullopt);
    if (parent) {
        page_.categorySelection.select(*parent);
        scrollCategoryIntoView(*parent);
    }
    page_.subCategorySelection.select(subCategory);
    page_.catalogue().loadSubCategories(subCategory.categoryId);
    page_.catalogue().loadProducts(std::nullopt, subCategory.categoryId, subCategory.id);
}

void BillingCatalogueSelection::applyBrandSelection(zt_core::Brand brand) {
    ++page_.skipCategorySelectionEvents;
    ++page_.skipSubCategorySelectionEvents;
    page_.categorySelection.remove();
    page_.subCategorySelection.remove();
    // The id is copied first because the brand is moved into the page on the next line.
    const qint64 brandId = brand.id;
    page_.setSelectedBrand(std::move(brand));
    page_.catalogue().loadSubCategories(-1);
    page_.catalogue().loadProducts(brandId);
}

void BillingCatalogueSelection::clearBrandSelection() {
    page_.setSelectedBrand(std::nullopt);
    page_.catalogue().loadProducts();
}

void BillingCatalogueSelection::scrollCategoryIntoView(const zt_core::Category& category) {
    const auto* column = columnOf(page_);
    if (!column) return;
    const auto found = std::find_if(column->begin(), column->end(),
                                    [&](const zt_core::Category& c) { return c.id == category.id; });
    if (found != column->end()) page_.host().scrollCategoryIntoView(static_cast<int>(found - column->begin()));
}

std::optional<zt_core::Category> BillingCatalogueSelection::findCategoryById(qint64 id) {
    if (const auto* column = columnOf(page_)) {
        const auto found =
            std::find_if(column->begin(), column->end(), [&](const zt_core::Category& c) { return c.id == id; });
        if (found != column->end()) {
            // A hit in the column overwrites the cached entry, so the cache follows the newest
            // loaded column.
            page_.categoryCache[id] = *found;
            return *found;
        }
    }
    // The search list is poured into the cache only when the id is missing. emplace keeps entries
    // already cached, so the column's version of a category is not replaced by the search list's.
    if (!page_.categoryCache.count(id) && page_.searchableCategories) {
        for (const zt_core::Category& c : *page_.searchableCategories) page_.categoryCache.emplace(c.id, c);
    }
    if (const auto hit = page_.categoryCache.find(id); hit != page_.categoryCache.end()) return hit->second;
    return std::nullopt;
}

bool BillingCatalogueSelection::disableAddProduct(std::optional<zt_core::TableStatus> runningStatus) const {
    // An empty status equals neither value, so a table or take-away order without a running status
    // accepts products. Outside those two kinds the block depends on the page still holding a
    // source quotation.
    if (page_.paramAs<DedoDodiBillingParam>()) return runningStatus == zt_core::TableStatus::billPrinted;
    if (page_.paramAs<TakeawayBillingParam>()) return runningStatus == zt_core::TableStatus::orderRunning;
    return page_.sourceQuotationId.has_value();
}

QString BillingCatalogueSelection::blockedMessage() const { return blockedMessageFor(page_.param()); }

QString BillingCatalogueSelection::blockedMessageFor(const BillingParam* param) {
    if (param && param->isTakeaway()) return QStringLiteral("Cannot Add Products. Order is already placed.");
    if (param && param->isDineIn()) return QStringLiteral("Re-Open Bill to Add Products.");
    return QStringLiteral("Cannot Add Products.");
}

std::map<qint64, QString> BillingCatalogueSelection::quantityLabels(const cart::CartItemState& state) {
    struct Sum {
        double qty = 0;
        std::optional<zt_core::MeasurementUnit> firstUnit;
        // A flag of its own, since an empty firstUnit can also mean that the first line has no
        // unit. In that case a later line's unit must not step in.
        bool first = true;
    };
    std::map<qint64, Sum> sums;
    for (const cart::CartItemPtr& line : state.cartItems()) {
        Sum& sum = sums[line->lineKey()];
        sum.qty += line->qty;
        if (sum.first) {
            sum.firstUnit = line->unit;
            sum.first = false;
        }
    }
    std::map<qint64, QString> labels;
    for (const auto& [key, sum] : sums) {
        // Sums of zero or less get no label: lines of 2 and -2 leave the product unmarked, while
        // 1.5 and 2 give a sum of 3.5.
        if (sum.qty <= 0) continue;
        QString label = zt_core::NumberFormatter::compactNumber(sum.qty);
        if (sum.firstUnit) label += QLatin1Char(' ') + sum.firstUnit->shortText();
        labels.emplace(key, std::move(label));
    }
    return labels;
}

QString BillingCatalogueSelection::brandBannerText(const zt_core::Brand& brand) {
    return QStringLiteral("Showing products from ") + brand.name + QStringLiteral(" brand");
}

}  // namespace rodi
