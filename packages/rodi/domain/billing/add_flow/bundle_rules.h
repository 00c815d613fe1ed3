#pragma once

// The bundle page's limits, adjustment-item rule, validation and result,
// over the loaded bundle and the lines of the page's own cart. A line's
// counted quantity is its quantity in the base unit (`baseQuantity`).

#include <optional>
#include <set>
#include <vector>

#include <QSet>
#include <QString>
#include <QStringList>

#include "zt_core/models/catalogue/bundle_config.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/models/sale/selected_bundle.h"

namespace rodi::add_flow {

using BundleLines = std::vector<zt_core::CartItem>;

// An adjustment item raises stock on a sale ("INCREASE"); every other member
// is an actual product.
bool isAdjustmentItem(const zt_core::Product& product);
// The configured price, or the product's own when it is 0.
double memberPrice(const zt_core::BundleProduct& member);
// The bundle's fixed price, none for a dynamic bundle.
std::optional<double> fixedBundlePrice(const zt_core::BundleInfo& info);

double selectedBundleTotalQty(const BundleLines& lines);
double selectedQtyForBundleProduct(const BundleLines& lines, qint64 groupId, qint64 productId);
// 0 for the placeholder group (id -1).
double groupTotal(const BundleLines& lines, const zt_core::BundleGroup& group);
// A real group whose total has reached its quantity.
bool isGroupFull(const BundleLines& lines, const zt_core::BundleGroup& group);

// The most one product may reach in one group: a real group's quantity; in
// the placeholder group the member's maximum, for a fixed price bounded by
// what the bundle still lacks plus what the product holds already.
double effectiveProductMaxQty(const zt_core::BundleInfo& info, const zt_core::BundleGroup& group, double memberMaxQty,
                              double productSelectedQty, double bundleTotalQty);

// The index and line of the first line of that product in that group, or -1.
struct ExistingBundleLine {
    int index = -1;
    std::optional<zt_core::CartItem> line;
};
ExistingBundleLine existingBundleCart(const BundleLines& lines, qint64 groupId, qint64 productId);
// The indexes of the product's lines in the group, highest first, so that
// removing them one after the other keeps the rest valid.
std::vector<int> bundleLineIndexesToRemove(const BundleLines& lines, qint64 groupId, qint64 productId);

QSet<qint64> bundleActualProductIds(const zt_core::Bundle& bundle);
bool hasActualBundleProductSelected(const zt_core::Bundle& bundle, const BundleLines& lines);
bool canSelectBundleProduct(const zt_core::Bundle& bundle, const BundleLines& lines,
                            const zt_core::BundleProduct& member);

inline constexpr const char* kAdjustmentFirstMessage = "Add an actual product first to use adjustment items in bundle";

// The first failing check of "Add Item", or none: an actual product, then
// for a dynamic bundle the minimum quantity and the price bounds, for a
// fixed one the exact quantity. Quantities here are plain (no unit factors).
std::optional<QString> validateBundle(const zt_core::Bundle& bundle, const BundleLines& lines, double bundlePrice);

// Members of the group, in its order, whose lower-cased name, SKU or product
// type contains the lower-cased query (all when it is empty).
std::vector<zt_core::BundleProduct> filterBundleMembers(const zt_core::BundleGroup& group, const QString& query);
// Scanned members first ("<group>:<product>" keys), then those the edited
// bundle held in this group, then by lower-cased name.
std::vector<zt_core::BundleProduct> sortBundleProducts(std::vector<zt_core::BundleProduct> members, qint64 groupId,
                                                       const QSet<QString>& scannedKeys,
                                                       const std::optional<zt_core::SelectedBundle>& edited);
QString scannedProductKey(qint64 groupId, qint64 productId);

// The lines grouped by their bundle meta's group: groups in the order of
// their first line, each named after it.
std::vector<zt_core::SelectedBundleGroup> selectedBundleGroups(const BundleLines& lines);

// The tax ids the bundle line carries: the bundle product's for a fixed
// price, none for a dynamic bundle with its own taxes, else `maxTaxIds`.
std::optional<QStringList> taxApplyOnBundle(const zt_core::BundleInfo& info, const QStringList& bundleTaxIds,
                                            const std::optional<QStringList>& maxTaxIds);
std::optional<bool> checkPriceTaxInclusive(const zt_core::BundleInfo& info, bool bundlePriceIncludesTaxes);

}  // namespace rodi::add_flow
