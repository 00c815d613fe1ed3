#pragma once

// How the add flow builds a cart line from a product and what the cashier
// chose, and the small quantities it hands the add pages.

#include <map>
#include <optional>
#include <vector>

#include <QStringList>

#include "zt_core/models/catalogue/product.h"
#include "zt_core/models/sale/cart_item.h"

namespace rodi::add_flow {

struct LineChoice {
    std::optional<double> actualPrice;
    std::optional<zt_core::MeasurementUnit> baseUnit;
    std::optional<zt_core::BatchVariant> batchVariant;
    std::optional<zt_core::SelectedBundle> bundle;
    std::optional<zt_core::CartBundleMeta> bundleMeta;
    std::optional<zt_core::MeasurementUnit> measurementUnit;
    std::optional<std::vector<zt_core::SelectedModifier>> modifiers;
    std::optional<bool> priceIncludesTaxes;
    std::optional<QStringList> taxIds;
    double unitQty = 1;
    std::optional<double> updatePrice;
};

// The batch variant names the line's product and name; the given price,
// else the product's; the product's catalogue fields; a non-product marked.
zt_core::CartItem buildCartLine(const zt_core::Product& product, const LineChoice& choice);

// What a bundle group may still take beside the edited line: the quantity
// less the line's own quantity in base units, never below 0.
double remainingBundleQty(const zt_core::CartItem& line, double quantity);

// The cart's quantity per batch variant of the product's batch lines; of
// two lines of one variant the later one's stays.
std::map<qint64, double> cartQtyByVariant(const std::vector<zt_core::CartItem>& batchLines);

// The shortest text of a decimal, 50 as "50.0": the price dialog's text.
QString priceDialogText(double price);

}  // namespace rodi::add_flow
