#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

namespace field {
using ProductGroupFlag = LooseFlagFromKeys<"enableProductGroup", "isEnableProductGroup">;
}  // namespace field

#define ZT_STOCK_ITEM_DTO_FIELDS(F)                                     \
    F(Int, variantID, "variantID")                                      \
    F(Int, productID, "productID")                                      \
    F(Real, inventory, "inventory")                                     \
    F(Real, inventoryCost, "inventoryCost")                             \
    F(Text, barcode, "barcode")                                         \
    F(Text, sku, "sku")                                                 \
    F(Text, colourName, "colourName")                                   \
    F(Text, HSNOrSACCode, "HSNOrSACCode")                               \
    F(Text, productName, "productName")                                 \
    F(Text, variantName, "variantName")                                 \
    F(Text, unitName, "unitName")                                       \
    F(Text, categoryName, "categoryName")                               \
    F(Text, brandName, "brandName")                                     \
    F(Text, subCategoryName, "subCategoryName")                         \
    F(Real, displayMRP, "displayMRP")                                   \
    F(ProductGroupFlag, isEnableProductGroup, "isEnableProductGroup")

// One row of the stock-level report: the stock of one variant at one place.
// The product-group flag is read from "enableProductGroup", else from
// "isEnableProductGroup", and written under the second as a JSON flag.
struct StockItemDto {
    ZT_STOCK_ITEM_DTO_FIELDS(ZT_FIELD_DECLARE)

    static StockItemDto fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
