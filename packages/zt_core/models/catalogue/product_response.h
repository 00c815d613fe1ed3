#pragma once

#include <optional>
#include <string_view>

#include "zt_core/json/record_fields.h"

namespace zt_core {

class JsonTextValue;  // json_parse.h

#define ZT_PRODUCT_DTO_FIELDS(F)                                     \
    F(Int, variantID, "variantID")                                   \
    F(Int, productID, "productID")                                   \
    F(Text, incomeHead, "incomeHead")                                \
    F(Int, maxItemSellableQuantity, "maxItemSellableQuantity")       \
    F(Text, productName, "productName")                              \
    F(Int, categoryID, "categoryID")                                 \
    F(Int, subCategoryID, "subCategoryID")                           \
    F(Text, categoryName, "categoryName")                            \
    F(Int, brandID, "brandID")                                       \
    F(Text, chainMRP, "chainMRP")                                    \
    F(Text, brandName, "brandName")                                  \
    F(Text, subCategoryName, "subCategoryName")                      \
    F(Int, priceIncludesTaxes, "priceIncludesTaxes")                 \
    F(Text, measurementUnitID, "measurementUnitID")                  \
    F(Text, costCentre, "costCentre")                                \
    F(Int, isInventoryManaged, "isInventoryManaged")                 \
    F(Text, shortDescription, "shortDescription")                    \
    F(Text, longDescription, "longDescription")                      \
    F(Text, tags, "tags")                                            \
    F(Text, taxIDs, "taxIDs")                                        \
    F(Text, additionalChargeIDs, "additionalChargeIDs")              \
    F(Text, printerIDs, "printerIDs")                                \
    F(Text, variantName, "variantName")                              \
    F(Int, colourID, "colourID")                                     \
    F(Text, colourName, "colourName")                                \
    F(Int, sizeID, "sizeID")                                         \
    F(Text, sizeName, "sizeName")                                    \
    F(Int, styleID, "styleID")                                       \
    F(Text, styleName, "styleName")                                  \
    F(Text, price, "price")                                          \
    F(Text, mrp, "MRP")                                              \
    F(Text, soldIn, "soldIn")                                        \
    F(Text, soldInValue, "soldInValue")                              \
    F(Text, barcode, "barcode")                                      \
    F(Text, sku, "sku")                                              \
    F(Text, inventory, "inventory")                                  \
    F(Int, isActive, "isActive")                                     \
    F(Text, hsnOrSACCode, "HSNOrSACCode")                            \
    F(Int, batchID, "batchID")                                       \
    F(Text, batchName, "batchName")                                  \
    F(Int, enableProductGroup, "enableProductGroup")                 \
    F(Text, lowStockAlertQuantity, "lowStockAlertQuantity")          \
    F(Text, costPrice, "costPrice")                                  \
    F(Int, isSellableOnPOS, "isSellableOnPOS")                       \
    F(Int, isGoldItem, "isGoldItem")                                 \
    F(Int, incomeHeadID, "incomeHeadID")                             \
    F(Text, incomeHeadName, "incomeHeadName")                        \
    F(Text, weight, "weight")                                        \
    F(Int, weightUnit, "weightUnit")                                 \
    F(Int, enableLowStockAlertProduct, "enableLowStockAlertProduct") \
    F(Int, enableLowStockAlert, "enableLowStockAlert")               \
    F(Text, imageLocation, "imageLocation")                          \
    F(Int, allowManualStockIn, "allowManualStockIn")                 \
    F(Text, stockAttributeIDs, "stockAttributeIDs")                  \
    F(Int, sortOrder, "sortOrder")                                   \
    F(Int, allowVariablePricing, "allowVariablePricing")             \
    F(Text, colorCode, "colorCode")                                  \
    F(Int, defaultBatchVariantID, "defaultBatchVariantID")           \
    F(Int, sellOnStore, "sellOnStore")                               \
    F(Text, onlinePrice, "onlinePrice")                              \
    F(Int, sellOnline, "sellOnline")                                 \
    F(Text, foodTypeTitle, "foodTypeTitle")                          \
    F(Int, manufacturerID, "manufacturerID")                         \
    F(Text, manufacturerName, "manufacturerName")                    \
    F(Text, inventoryBehaviourOnSales, "inventoryBehaviourOnSales")  \
    F(Int, departmentID, "departmentID")                             \
    F(Text, departmentName, "departmentName")                        \
    F(Int, disableSalesOnStockExpiry, "disableSalesOnStockExpiry")

// One product variant as the product download sends it. Prices, stock and
// weights stay texts as they came; tax and charge ids are one comma-separated
// text each; yes/no settings stay integers.
struct ProductDTO {
    ZT_PRODUCT_DTO_FIELDS(ZT_FIELD_DECLARE)

    static ProductDTO fromJson(const Json& json);
    // The same record, read from the page text's own value (a page of the
    // download is read without a Json of it).
    static ProductDTO fromTextValue(const JsonTextValue& object);
    Json toJson() const;
};

#define ZT_PRODUCT_RESPONSE_FIELDS(F)                           \
    F(RequiredList<ProductDTO>, productList, "productList")     \
    F(Int, storeLogID, "storeLogID")                            \
    F(Int, chainLogID, "chainLogID")                            \
    F(RequiredReal, queryExecutionTime, "queryExecutionTime")   \
    F(RequiredReal, arrayConversionTime, "arrayConversionTime") \
    F(RequiredReal, chainLogIDTime, "chainLogIDTime")           \
    F(RequiredReal, storeLogIDTime, "storeLogIDTime")           \
    F(RequiredReal, totalTime, "totalTime")

// One page of the product download, read from the top of the reply. The
// five timings must be numbers: a page without them is malformed.
struct ProductResponse {
    ZT_PRODUCT_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static ProductResponse fromJson(const Json& json);
    // The page read straight from its text, the same as fromJson over
    // parseJsonText of it; none when only that reading can tell (a text it
    // would refuse or fail on, or one simdjson and the tree read apart).
    // `top`, when given, receives the page's other members (the call
    // wrapper's "status" check reads it).
    static std::optional<ProductResponse> fromPageText(std::string_view text, Json* top = nullptr);
    Json toJson() const;
};

}  // namespace zt_core
