#pragma once

#include <map>
#include <optional>

#include <QString>

#include "zt_core/models/catalogue/brand.h"
#include "zt_core/models/catalogue/category.h"
#include "zt_core/models/catalogue/product.h"
#include "zt_core/models/catalogue/sub_category.h"
#include "zt_core/models/restaurant/dining_enums.h"

namespace rodi {

class BillingPageState;
class BillingParam;
namespace cart {
struct CartItemState;
}

// What the catalogue shows: the cashier's category and chip taps (the
// selection listeners), the selections the search and the brand banner make
// from code, the grid's quantity labels, and whether adding is blocked.
class BillingCatalogueSelection {
public:
    explicit BillingCatalogueSelection(BillingPageState& page) : page_(page) {}

    // The selection listeners: a change the page made itself consumes one
    // skip count; any other is the cashier's.
    void onCategorySelectionChanged();
    void onSubCategorySelectionChanged();

    void applyCategorySelection(zt_core::Category category);
    void applySubCategorySelection(zt_core::SubCategory subCategory, std::optional<zt_core::Category> parent);
    void applyBrandSelection(zt_core::Brand brand);
    void clearBrandSelection();
    // Only while the column holds a result: the entry's index is handed to the host.
    void scrollCategoryIntoView(const zt_core::Category& category);
    std::optional<zt_core::Category> findCategoryById(qint64 id);

    // The tapped product's table, take-away or conversion rule.
    bool disableAddProduct(std::optional<zt_core::TableStatus> runningStatus) const;
    // "Cannot Add Products. Order is already placed.", "Re-Open Bill to Add
    // Products." or "Cannot Add Products.".
    QString blockedMessage() const;
    static QString blockedMessageFor(const BillingParam* param);

    // The label of each product with cart lines, by product (or variant) id,
    // built once per cart state: the summed quantity, compact ("1.2K"), and
    // the first line's unit ("3.5 Kg").
    static std::map<qint64, QString> quantityLabels(const cart::CartItemState& state);
    // "Showing products from <name> brand".
    static QString brandBannerText(const zt_core::Brand& brand);

private:
    BillingPageState& page_;
};

}  // namespace rodi
