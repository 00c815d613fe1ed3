#include "zt_database/entities/product_row_mappers.h"

#include <cmath>

#include "zt_core/utils/number_text.h"

namespace zt_database {

namespace {

// Split at every comma; empty pieces are kept and nothing is trimmed.
std::optional<QStringList> productIdList(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    return text->split(QLatin1Char(','));
}

}  // namespace

zt_core::Product toProduct(const Products& row) {
    const auto id = zt_core::parseIntegerText(row.productID.toStdString());
    if (!id) {
        throw RowFormatError(QStringLiteral("The stored product id \"%1\" is not a whole number.")
                                 .arg(row.productID)
                                 .toStdString());
    }
    zt_core::Product p;
    p.id = *id;
    p.categoryId = row.categoryID;
    p.subCategoryId = row.subCategoryID;
    p.brandId = row.brandID;
    p.name = row.productName.value_or(QString());
    p.price = zt_core::parseFiniteRealText(row.price.value_or(QStringLiteral("0")).toStdString()).value_or(0.0);
    p.costPrice = row.costPrice;
    p.mrp = row.mrp;
    p.taxIds = productIdList(row.taxIDs);
    p.chargeIds = productIdList(row.additionalChargeIDs);
    p.priceIncludesTaxes = row.priceIncludesTaxes;
    p.isProductGroupEnabled = row.enableProductGroup;
    p.measurement.soldInValue = row.soldInValue.value_or(QString());
    p.measurement.soldIn =
        zt_core::parseIntegerText(row.soldIn.value_or(QStringLiteral("-1")).toStdString()).value_or(-1);
    p.productType = row.productType;
    p.image = row.imageLocation;
    p.sku = row.sku;
    p.sellOnStore = row.sellOnStore;
    p.barcode = row.barcode;
    p.enableLowStockAlert = row.enableLowStockAlertProduct;
    p.inventory = row.inventoryAmount;
    p.hasModifier = row.hasModifier;
    p.isDynamicPricing = row.allowDynamicPricing > 0;  // false for NaN
    p.inventoryBehaviourOnSales = row.inventoryBehaviourOnSales;
    p.allowVariablePricing = row.allowVariablePricing;
    p.stockAttributeIds = row.stockAttributeIDs;
    p.incomeHead = row.incomeHead;
    p.manufacturerID = row.manufacturerID;
    p.hsnCode = row.hsnOrSACCode;
    return p;
}

zt_core::Product toProductWithPrice(const Products& row, double price) {
    zt_core::Product p = toProduct(row);
    p.price = price;
    return p;
}

zt_core::ProductDetail toProductDetail(const Products& row) {
    zt_core::ProductDetail d;
    d.product = toProduct(row);
    d.categoryName = row.categoryName;
    d.shortDescription = row.shortDescription;
    d.longDescription = row.longDescription;
    d.costPrice = row.costPrice;
    d.mrp = row.mrp;
    d.brandName = row.brandName;
    d.subCategoryName = row.subCategoryName;
    d.colourName = row.colourName;
    d.manufacturerName = row.manufacturerName;
    d.hsnCode = row.hsnOrSACCode;
    d.barcode = row.barcode;
    d.sku = row.sku;
    d.inventory = row.inventoryAmount;
    return d;
}

zt_core::ProductCompleteDetail toCompleteProduct(const Products& row) {
    // The record has no optional members: an absent id keeps its -1 and an
    // absent text its empty value.
    zt_core::ProductCompleteDetail c;
    c.productId = row.productID;
    if (row.categoryID) c.categoryId = *row.categoryID;
    c.categoryName = row.categoryName.value_or(QString());
    if (row.subCategoryID) c.subCategoryId = *row.subCategoryID;
    c.subCategoryName = row.subCategoryName.value_or(QString());
    if (row.brandID) c.brandID = *row.brandID;
    c.brandName = row.brandName.value_or(QString());
    c.incomeHeadID = row.incomeHeadID.value_or(QString());
    c.incomeHeadName = row.incomeHeadName.value_or(QString());
    c.soldIn = row.soldIn.value_or(QString());
    c.soldInValue = row.soldInValue.value_or(QString());
    c.costPrice = row.costPrice;
    c.barcode = row.barcode.value_or(QString());
    c.sku = row.sku.value_or(QString());
    c.hsnOrSACCode = row.hsnOrSACCode.value_or(QString());
    c.productType = row.productType;
    c.additionalChargeIDs = row.additionalChargeIDs.value_or(QString());
    c.mrp = row.mrp;
    c.enableLowStockAlertProduct = row.enableLowStockAlertProduct;
    c.stockAttributeIDs = row.stockAttributeIDs.value_or(QString());
    c.enableProductGroup = row.enableProductGroup;
    c.manufacturerID = row.manufacturerID;
    c.manufacturerName = row.manufacturerName.value_or(QString());
    c.inventoryBehaviourOnSales = row.inventoryBehaviourOnSales;
    return c;
}

}  // namespace zt_database
