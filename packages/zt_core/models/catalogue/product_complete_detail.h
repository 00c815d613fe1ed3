/*
 * Holds the product facts that order creation needs and the table that writes them as JSON. The
 * struct's members are declared by hand with their own defaults, and the table separately names
 * which of them go out and under which key. The two lists therefore have to be kept in step.
 */
#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// Row names must match the struct's members exactly. A member added to the struct without a row
// here still compiles but is left out of the JSON.
#define ZT_PRODUCT_COMPLETE_DETAIL_FIELDS(F)                            \
    F(Text, productId, "productId")                                     \
    F(Int, categoryId, "categoryId")                                    \
    F(Text, categoryName, "categoryName")                               \
    F(Int, subCategoryId, "subCategoryId")                              \
    F(Text, subCategoryName, "subCategoryName")                         \
    F(Int, brandID, "brandID")                                          \
    F(Text, brandName, "brandName")                                     \
    F(Text, incomeHeadID, "incomeHeadID")                               \
    F(Text, incomeHeadName, "incomeHeadName")                           \
    F(Text, soldIn, "soldIn")                                           \
    F(Text, soldInValue, "soldInValue")                                 \
    F(Real, costPrice, "costPrice")                                     \
    F(Text, barcode, "barcode")                                         \
    F(Text, sku, "sku")                                                 \
    F(Text, hsnOrSACCode, "hsnOrSACCode")                               \
    F(Text, productType, "productType")                                 \
    F(Text, additionalChargeIDs, "additionalChargeIDs")                 \
    F(Real, mrp, "mrp")                                                 \
    F(AsHeld, enableLowStockAlertProduct, "enableLowStockAlertProduct") \
    F(Text, stockAttributeIDs, "stockAttributeIDs")                     \
    F(AsHeld, enableProductGroup, "enableProductGroup")                 \
    F(Int, manufacturerID, "manufacturerID")                            \
    F(Text, manufacturerName, "manufacturerName")                       \
    F(Text, inventoryBehaviourOnSales, "inventoryBehaviourOnSales")

// The catalogue facts of one product that order creation needs, built from a
// product row. Written, never read.
struct ProductCompleteDetail {
    QString productId;
    // The numeric ids in this record start at -1, so one that was never filled in can be told
    // apart from an id of 0.
    qint64 categoryId = -1;
    QString categoryName;
    qint64 subCategoryId = -1;
    QString subCategoryName;
    qint64 brandID = -1;
    QString brandName;
    QString incomeHeadID;
    QString incomeHeadName;
    // Held as text here, unlike the integer soldIn of ProductMeasurement, so a value passed
    // between the two needs converting.
    QString soldIn;
    QString soldInValue;
    double costPrice = 0;
    QString barcode;
    QString sku;
    QString hsnOrSACCode;
    QString productType;
    QString additionalChargeIDs;
    double mrp = 0;
    // Has three states: unset, false and true. The same holds for enableProductGroup, so test for
    // a value before reading either.
    std::optional<bool> enableLowStockAlertProduct;
    QString stockAttributeIDs;
    std::optional<bool> enableProductGroup;
    qint64 manufacturerID = -1;
    QString manufacturerName;
    QString inventoryBehaviourOnSales;

    Json toJson() const;
};

}  // namespace zt_core
