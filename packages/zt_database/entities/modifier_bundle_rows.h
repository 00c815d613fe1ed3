#pragma once

#include <optional>

#include "zt_database/entities/row_support.h"
#include "zt_database/entities/tables.h"

// Rows of the modifier and bundle tables. Only the bundle members have a
// change set (a member's id is left to the database).

namespace zt_database {

#define ZT_MODIFIER_ROW_FIELDS(X)            \
    X(qint64, modifierID)                    \
    X(qint64, productID)                     \
    X(QString, modifierName)                 \
    X(double, modifierPrice)                 \
    X(std::optional<QString>, description)   \
    X(std::optional<QString>, modifierType)  \
    X(bool, isVeg)                           \
    X(bool, enableDirectBilling)             \
    X(std::optional<QString>, tags)          \
    X(bool, isActive)

// A modifier (add-on); productID is its own product row's id. The price and
// direct-billing flag are written 0.0 and false by the download.
struct Modifiers {
    ZT_ROW_CLASS_BODY(Modifiers, ModifierEntityTable, ZT_MODIFIER_ROW_FIELDS)
};

#define ZT_MODIFIER_GROUP_ROW_FIELDS(X)             \
    X(qint64, modifierGroupID)                      \
    X(std::optional<QString>, metaModifierGroupID)  \
    X(std::optional<QString>, modifierGroupName)    \
    X(qint64, minSelectable)                        \
    X(qint64, maxSelectable)                        \
    X(std::optional<QString>, mode)                 \
    X(std::optional<QString>, description)          \
    X(std::optional<QString>, tags)                 \
    X(qint64, sortOrder)                            \
    X(bool, isActive)

// A modifier group with the least and most add-ons chosen from it (below 1:
// no limit).
struct ModifierGroups {
    ZT_ROW_CLASS_BODY(ModifierGroups, ModifierGroupEntityTable, ZT_MODIFIER_GROUP_ROW_FIELDS)
};

#define ZT_MODIFIER_GROUP_MAP_ROW_FIELDS(X)         \
    X(qint64, modifierGroupID)                      \
    X(qint64, modifierID)                           \
    X(bool, isActive)                               \
    X(std::optional<QString>, modifierName)         \
    X(std::optional<QString>, modifierGroupName)    \
    X(std::optional<double>, modifierDefaultPrice)

// A modifier's membership of a group.
struct ModifierGroupMap {
    ZT_ROW_CLASS_BODY(ModifierGroupMap, ModifierGroupMapEntityTable, ZT_MODIFIER_GROUP_MAP_ROW_FIELDS)
};

#define ZT_MODIFIER_PRODUCT_MAP_ROW_FIELDS(X)  \
    X(qint64, modifierID)                      \
    X(std::optional<qint64>, productID)        \
    X(std::optional<qint64>, variantID)        \
    X(std::optional<double>, modifierPrice)    \
    X(qint64, modifierQuantity)                \
    X(std::optional<QString>, modifierName)    \
    X(bool, isActive)                          \
    X(std::optional<QString>, productName)     \
    X(std::optional<QString>, variantName)     \
    X(std::optional<QString>, remarks)         \
    X(bool, isDefault)                         \
    X(qint64, batchVariantID)

// A modifier offered on a product: a NULL price means the modifier's own
// product price applies, batch variant -1 every batch variant.
struct ModifierProductMap {
    ZT_ROW_CLASS_BODY(ModifierProductMap, ModifierProductMapEntityTable, ZT_MODIFIER_PRODUCT_MAP_ROW_FIELDS)
};

#define ZT_BUNDLE_ROW_FIELDS(X)                  \
    X(qint64, bundleID)                          \
    X(qint64, bundleProductID)                   \
    X(QString, bundleName)                       \
    X(double, totalBundleQuantity)               \
    X(double, bundlePrice)                       \
    X(bool, enableDynamicPricing)                \
    X(double, minBundlePrice)                    \
    X(double, maxBundlePrice)                    \
    X(std::optional<QString>, bundleRemarks)     \
    X(bool, isActive)                            \
    X(std::optional<QString>, bundleAttribute1)  \
    X(std::optional<QString>, bundleAttribute2)  \
    X(std::optional<QString>, bundleAttribute3)  \
    X(std::optional<QString>, bundleAttribute4)  \
    X(std::optional<QString>, bundleAttribute5)  \
    X(bool, isProductListAvailable)              \
    X(bool, setAsDefault)                        \
    X(bool, enableDynamicTaxes)                  \
    X(bool, displayBundleItemsOnInvoice)

// The header of a bundle product.
struct Bundles {
    ZT_ROW_CLASS_BODY(Bundles, BundlesEntityTable, ZT_BUNDLE_ROW_FIELDS)
};

#define ZT_BUNDLE_GROUP_ROW_FIELDS(X)  \
    X(qint64, bundleID)                \
    X(qint64, bundleProductID)         \
    X(qint64, bundleGroupID)           \
    X(QString, bundleGroupName)        \
    X(double, quantity)                \
    X(double, price)                   \
    X(bool, isActive)

// A named group of a bundle, keyed by bundle and group id.
struct BundleGroups {
    ZT_ROW_CLASS_BODY(BundleGroups, BundleGroupsEntityTable, ZT_BUNDLE_GROUP_ROW_FIELDS)
};

#define ZT_BUNDLE_PRODUCT_MAP_ROW_FIELDS(X)  \
    X(qint64, id)                            \
    X(qint64, bundleID)                      \
    X(qint64, productID)                     \
    X(qint64, bundleProductID)               \
    X(std::optional<QString>, productLabel)  \
    X(double, price)                         \
    X(qint64, sortSequence)                  \
    X(bool, setAsDefault)                    \
    X(qint64, bundleGroupID)                 \
    X(double, minimumQuantity)               \
    X(double, maximumQuantity)

// A member product of a bundle; group -1 for none, price 0.0 for the
// product's own price.
struct BundleProductMap {
    ZT_ROW_CLASS_BODY(BundleProductMap, BundleProductMapEntityTable, ZT_BUNDLE_PRODUCT_MAP_ROW_FIELDS)
};

using BundleProductMapEntityCompanion = Companion<BundleProductMapEntityTable>;

}  // namespace zt_database
