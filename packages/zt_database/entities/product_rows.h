#pragma once

#include <QByteArray>

#include "zt_core/utils/enum_names.h"
#include "zt_database/entities/row_support.h"
#include "zt_database/entities/tables.h"

// The row and change set of product_entity: one row per product variant, and
// one per bundle, modifier and gift voucher, so that search, scan and billing
// find every sellable item in one table.

namespace zt_database {

// The 93 columns in column order. Numbers the back office sends as text stay
// text here (productID, price, soldIn, the comma lists of tax and charge ids);
// the row mappers read them.
#define ZT_PRODUCT_ROW_FIELDS(X)                        \
    X(QString, productID)                               \
    X(std::optional<QString>, productName)              \
    X(std::optional<qint64>, categoryID)                \
    X(std::optional<qint64>, subCategoryID)             \
    X(std::optional<QString>, categoryName)             \
    X(std::optional<QString>, hsnOrSACCode)             \
    X(std::optional<QString>, subCategoryName)          \
    X(std::optional<QString>, taxIDs)                   \
    X(std::optional<QString>, additionalChargeIDs)      \
    X(std::optional<qint64>, variantID)                 \
    X(std::optional<QString>, variantName)              \
    X(std::optional<qint64>, colourID)                  \
    X(std::optional<QString>, colourName)               \
    X(std::optional<qint64>, sizeID)                    \
    X(std::optional<QString>, sizeName)                 \
    X(std::optional<qint64>, styleID)                   \
    X(std::optional<QString>, styleName)                \
    X(std::optional<qint64>, brandID)                   \
    X(std::optional<QString>, brandName)                \
    X(std::optional<QString>, price)                    \
    X(double, mrp)                                      \
    X(std::optional<QString>, barcode)                  \
    X(std::optional<QString>, sku)                      \
    X(std::optional<QString>, weightUnit)               \
    X(std::optional<QString>, weight)                   \
    X(bool, priceIncludesTaxes)                         \
    X(std::optional<qint64>, inventoryValue)            \
    X(std::optional<QString>, measurementUnitID)        \
    X(std::optional<QString>, incomeHead)               \
    X(std::optional<QString>, costCentre)               \
    X(bool, isInventoryManaged)                         \
    X(bool, isGoldItem)                                 \
    X(bool, enableLowStockAlertProduct)                 \
    X(std::optional<QByteArray>, photoLocation)         \
    X(std::optional<QString>, shortDescription)         \
    X(std::optional<QString>, soldIn)                   \
    X(std::optional<QString>, soldInValue)              \
    X(std::optional<QString>, batchID)                  \
    X(std::optional<QString>, longDescription)          \
    X(std::optional<QString>, tags)                     \
    X(std::optional<QString>, lowStockAlertQuantity)    \
    X(double, inventoryAmount)                          \
    X(double, costPrice)                                \
    X(bool, enableProductGroup)                         \
    X(bool, isSellableOnPOS)                            \
    X(bool, isCombo)                                    \
    X(QString, productType)                             \
    X(qint64, treatmentType)                            \
    X(std::optional<QString>, availableFor)             \
    X(qint64, duration)                                 \
    X(std::optional<QString>, durationUnit)             \
    X(qint64, extraTimeType)                            \
    X(qint64, extraTimeDuration)                        \
    X(std::optional<QString>, extraTimeDurationUnit)    \
    X(std::optional<QString>, initialTitle)             \
    X(std::optional<QString>, colorCode)                \
    X(std::optional<qint64>, validityDuration)          \
    X(std::optional<QString>, validityDurationUnit)     \
    X(std::optional<bool>, isAvailWhilePurchase)        \
    X(QString, printerIDs)                              \
    X(bool, allowManualStockIn)                         \
    X(bool, isActive)                                   \
    X(bool, allowVariablePricing)                       \
    X(std::optional<QString>, stockAttributeIDs)        \
    X(std::optional<QString>, imageLocation)            \
    X(double, maxSaleableQuantity)                      \
    X(double, allowDynamicPricing)                      \
    X(QString, inventoryBehaviourOnSales)               \
    X(qint64, manufacturerID)                           \
    X(std::optional<QString>, manufacturerName)         \
    X(qint64, sellOnStore)                              \
    X(qint64, sellOnline)                               \
    X(double, onlinePrice)                              \
    X(qint64, sortOrder)                                \
    X(bool, isPromotionalProduct)                       \
    X(double, maxItemSellableQuantity)                  \
    X(bool, enableReservationFilter)                    \
    X(qint64, departmentID)                             \
    X(std::optional<QString>, departmentName)           \
    X(qint64, linkedProductID)                          \
    X(qint64, linkedVariantID)                          \
    X(qint64, linkedBatchVariantID)                     \
    X(std::optional<QString>, reclaimType)              \
    X(double, reclaimValue)                             \
    X(double, securityAmount)                           \
    X(bool, enablePricingSlabs)                         \
    X(bool, disableSalesOnStockExpiry)                  \
    X(std::optional<QString>, redemptionEntityType)     \
    X(std::optional<QString>, redemptionEntityTypeList) \
    X(std::optional<QString>, incomeHeadName)           \
    X(std::optional<QString>, incomeHeadID)             \
    X(qint64, defaultBatchVariantID)                    \
    X(bool, hasModifier)

struct Products {
    ZT_ROW_CLASS_BODY(Products, ProductEntityTable, ZT_PRODUCT_ROW_FIELDS)
};
// Keyed by text, so the table keeps SQLite's rowid and the change set its slot.
using ProductEntityCompanion = Companion<ProductEntityTable, true>;

// Which rows a catalogue read offers: those sellable at the till, or every
// kind but bundles for the inventory screens. Either way only active rows.
enum class ProductDaoSource { billing, inventory };

}  // namespace zt_database

namespace zt_core {
ZT_ENUM_NAMES(zt_database::ProductDaoSource, "billing", "inventory")
}  // namespace zt_core

namespace zt_database {

// "ProductDaoSource.billing".
inline QString toString(ProductDaoSource source) {
    return zt_core::enumText(source);
}

}  // namespace zt_database
