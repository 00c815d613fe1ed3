/*
 * Defines one line of an existing stock document through a field list that yields its members and
 * both JSON directions. RequisitionResponse holds these lines in its optional "requisitionDetail"
 * list.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The kinds differ between related amounts: quantity is a decimal, while displayQuantity,
// inventory and quantityFulfilled are whole numbers. soldIn is a whole number here, though
// StockProductDTO has it as text, so values cannot be moved between the two records by name alone.
#define ZT_STOCK_REQUISITION_DETAIL_DTO_FIELDS(F)         \
    F(Int, productID, "productID")                        \
    F(Int, variantID, "variantID")                        \
    F(Text, productName, "productName")                   \
    F(Text, variantName, "variantName")                   \
    F(Real, quantity, "quantity")                         \
    F(Int, unitID, "unitID")                              \
    F(Text, unitName, "unitName")                         \
    F(Int, displayQuantity, "displayQuantity")            \
    F(Int, displayUnitID, "displayUnitID")                \
    F(Text, displayUnitName, "displayUnitName")           \
    F(Text, barcode, "barcode")                           \
    F(Text, remarks, "remarks")                           \
    F(Real, dealerPrice, "dealerPrice")                   \
    F(Real, costPrice, "costPrice")                       \
    F(Int, brandID, "brandID")                            \
    F(Text, brandName, "brandName")                       \
    F(Int, categoryID, "categoryID")                      \
    F(Text, categoryName, "categoryName")                 \
    F(Int, inventory, "inventory")                        \
    F(Real, inventoryCost, "inventoryCost")               \
    F(Int, soldIn, "soldIn")                              \
    F(Text, sku, "sku")                                   \
    F(Text, toUnitName, "toUnitName")                     \
    F(Int, toUnit, "toUnit")                              \
    F(Real, defaultPrice, "defaultPrice")                 \
    F(Real, totalPrice, "totalPrice")                     \
    F(Int, quantityFulfilled, "quantityFulfilled")        \
    F(Text, fulfillmentStatus, "fulfillmentStatus")       \
    F(Int, batchVariantID, "batchVariantID")              \
    F(Text, batchVariantName, "batchVariantName")

// One line of an existing stock transaction or stock requisition, as the
// receiving flow takes it over.
struct StockRequisitionDetailDto {
    // Members are declared in the order of the list, so moving a row also changes what a
    // positional brace initializer would fill.
    ZT_STOCK_REQUISITION_DETAIL_DTO_FIELDS(ZT_FIELD_DECLARE)

    static StockRequisitionDetailDto fromJson(const Json& json);
    // Writes under the same keys that fromJson reads, since both come from the list.
    Json toJson() const;
};

}  // namespace zt_core
