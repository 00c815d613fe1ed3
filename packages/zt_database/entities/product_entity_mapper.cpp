#include "zt_database/entities/product_entity_mapper.h"

#include "zt_core/utils/number_text.h"

namespace zt_database {

namespace {

QString productIdText(qint64 id) {
    return QString::number(id);
}

// The downloads' yes/no integers: only 1 is yes (a missing key reads -1).
bool productIsOne(qint64 value) {
    return value == 1;
}

// A downloaded number text; 0.0 when it does not read. A text that reads as
// NaN or infinity is 0.0 too: NaN would be bound as NULL into a NOT NULL
// column and refuse the whole page.
double productNumberOf(const QString& text) {
    return zt_core::parseFiniteRealText(text.toStdString()).value_or(0.0);
}

// A downloaded whole-number text; no value (the column left out) when it is
// not one, "12.5" included.
std::optional<qint64> productWholeNumberOf(const QString& text) {
    return zt_core::parseIntegerText(text.toStdString());
}

// What a bundle or modifier row holds in the columns its record has nothing
// for: the values the table would otherwise take from the product download.
Products productRowOfAddOn() {
    Products row;
    row.mrp = 0.0;
    row.isInventoryManaged = false;
    row.isGoldItem = false;
    row.enableLowStockAlertProduct = false;
    row.lowStockAlertQuantity = QStringLiteral("0");
    row.inventoryAmount = 0.0;
    row.costPrice = 0.0;
    row.enableProductGroup = false;
    row.isSellableOnPOS = true;
    row.isCombo = false;
    row.printerIDs = QString();
    row.allowManualStockIn = false;
    row.isActive = true;
    row.allowVariablePricing = false;
    row.stockAttributeIDs = QString();
    row.maxSaleableQuantity = 0.0;
    row.allowDynamicPricing = 0.0;
    row.inventoryBehaviourOnSales = QString();
    row.manufacturerID = 0;
    row.sellOnStore = 0;
    row.sellOnline = 0;
    row.onlinePrice = 0.0;
    row.isPromotionalProduct = false;
    row.maxItemSellableQuantity = 0.0;
    row.enableReservationFilter = false;
    row.departmentID = -1;
    row.departmentName = QString();
    row.reclaimValue = 0.0;
    row.securityAmount = 0.0;
    row.enablePricingSlabs = false;
    row.disableSalesOnStockExpiry = false;
    row.incomeHeadName = QString();
    row.defaultBatchVariantID = -1;
    row.hasModifier = false;
    return row;
}

}  // namespace

Products ProductEntityMapper::toEntity(const zt_core::ProductDTO& d) {
    Products row;
    row.productID = productIdText(d.productID);
    row.productName = d.productName;
    row.categoryID = d.categoryID;
    row.subCategoryID = d.subCategoryID;
    row.categoryName = d.categoryName;
    row.hsnOrSACCode = d.hsnOrSACCode;
    row.subCategoryName = d.subCategoryName;
    row.taxIDs = d.taxIDs;
    row.additionalChargeIDs = d.additionalChargeIDs;
    row.variantID = d.variantID;
    row.variantName = d.variantName;
    row.colourID = d.colourID;
    row.colourName = d.colourName;
    row.sizeID = d.sizeID;
    row.sizeName = d.sizeName;
    row.styleID = d.styleID;
    row.styleName = d.styleName;
    row.brandID = d.brandID;
    row.brandName = d.brandName;
    row.price = d.price;
    row.mrp = productNumberOf(d.mrp);
    row.barcode = d.barcode;
    row.sku = d.sku;
    row.weightUnit = QString::number(d.weightUnit);
    row.weight = d.weight;
    row.priceIncludesTaxes = productIsOne(d.priceIncludesTaxes);
    row.inventoryValue = productWholeNumberOf(d.inventory);
    row.measurementUnitID = d.measurementUnitID;
    row.incomeHead = d.incomeHead;
    row.costCentre = d.costCentre;
    row.isInventoryManaged = productIsOne(d.isInventoryManaged);
    row.isGoldItem = productIsOne(d.isGoldItem);
    row.enableLowStockAlertProduct = productIsOne(d.enableLowStockAlertProduct);
    row.shortDescription = d.shortDescription;
    row.soldIn = d.soldIn;
    row.soldInValue = d.soldInValue;
    row.batchID = QString::number(d.batchID);
    row.longDescription = d.longDescription;
    row.tags = d.tags;
    row.lowStockAlertQuantity = d.lowStockAlertQuantity;
    row.inventoryAmount = productNumberOf(d.inventory);
    row.costPrice = productNumberOf(d.costPrice);
    row.enableProductGroup = productIsOne(d.enableProductGroup);
    row.isSellableOnPOS = productIsOne(d.isSellableOnPOS);
    row.isCombo = false;
    row.productType = QStringLiteral("PRODUCT");
    row.colorCode = d.colorCode;
    row.printerIDs = d.printerIDs;
    row.allowManualStockIn = productIsOne(d.allowManualStockIn);
    row.isActive = productIsOne(d.isActive);
    row.allowVariablePricing = productIsOne(d.allowVariablePricing);
    row.stockAttributeIDs = d.stockAttributeIDs;
    row.imageLocation = d.imageLocation;
    // The low-stock quantity, not maxItemSellableQuantity (which has a column of its own).
    row.maxSaleableQuantity = productNumberOf(d.lowStockAlertQuantity);
    row.allowDynamicPricing = 0.0;
    row.inventoryBehaviourOnSales = d.inventoryBehaviourOnSales;
    row.manufacturerID = d.manufacturerID;
    row.manufacturerName = d.manufacturerName;
    row.sellOnStore = d.sellOnStore;
    row.sellOnline = d.sellOnline;
    row.onlinePrice = productNumberOf(d.onlinePrice);
    row.sortOrder = d.sortOrder;
    row.isPromotionalProduct = false;
    row.maxItemSellableQuantity = static_cast<double>(d.maxItemSellableQuantity);
    row.enableReservationFilter = false;
    row.departmentID = d.departmentID;
    row.departmentName = d.departmentName;
    row.reclaimValue = 0.0;
    row.securityAmount = 0.0;
    row.enablePricingSlabs = false;
    row.disableSalesOnStockExpiry = productIsOne(d.disableSalesOnStockExpiry);
    row.incomeHeadName = d.incomeHeadName;
    row.incomeHeadID = QString::number(d.incomeHeadID);
    row.defaultBatchVariantID = d.defaultBatchVariantID;
    row.hasModifier = false;
    return row;
}

Products BundleEntityMapper::toProductEntity(const zt_core::BundleDTO& d) {
    Products row = productRowOfAddOn();
    row.productID = productIdText(d.bundleProductID);
    row.productName = d.bundleName;
    row.categoryID = d.categoryID;
    row.subCategoryID = d.subCategoryID;
    row.categoryName = d.categoryName;
    row.subCategoryName = d.subCategoryName;
    row.taxIDs = d.taxList;
    row.additionalChargeIDs = d.chargeList;
    row.variantID = d.bundleVariantID;
    row.variantName = d.bundleVariantName;
    row.price = zt_core::doubleToQString(d.bundlePrice);
    row.barcode = d.barcode;
    row.priceIncludesTaxes = productIsOne(d.priceIncludesTaxes);
    row.productType = d.productType;
    row.allowDynamicPricing = static_cast<double>(d.enableDynamicPricing);
    row.sortOrder = d.sortOrder;
    return row;
}

Products ModifierEntityMapper::toProductEntity(const zt_core::ModifierDTO& d) {
    Products row = productRowOfAddOn();
    row.productID = productIdText(d.productID);
    row.productName = d.productName;
    row.categoryID = d.categoryID;
    row.subCategoryID = d.subCategoryID;
    row.categoryName = d.categoryName;
    row.hsnOrSACCode = d.HSNOrSACCode;
    row.subCategoryName = d.subCategoryName;
    row.taxIDs = d.taxList;
    row.additionalChargeIDs = d.chargeList;
    row.variantID = d.variantID;
    row.variantName = d.variantName;
    row.brandID = d.brandID;
    row.price = zt_core::doubleToQString(d.productPrice);
    row.barcode = d.barcode;
    row.sku = d.sku;
    row.priceIncludesTaxes = productIsOne(d.priceIncludesTaxes);
    row.isInventoryManaged = productIsOne(d.isInventoryManaged);
    row.soldIn = QString::number(d.soldIn);
    row.soldInValue = d.soldInValue;
    row.tags = d.tags;
    row.costPrice = d.costPrice;
    row.isSellableOnPOS = d.enableDirectBilling;
    row.isActive = productIsOne(d.isActive);
    row.productType = d.productType;
    row.sortOrder = d.sortOrder;
    return row;
}

}  // namespace zt_database
