#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_UPDATE_QUANTITY_FIELDS(F) \
    F(Int, variantID, "variantID") \
    F(Text, variantName, "variantName") \
    F(Int, productID, "productID") \
    F(Text, productName, "productName") \
    F(Int, inventory, "inventory") \
    F(Real, inventoryCost, "inventoryCost") \
    F(Int, brandID, "brandID") \
    F(Int, batchID, "batchID") \
    F(Int, enableProductGroup, "enableProductGroup") \
    F(Int, enableLowStockAlertProduct, "enableLowStockAlertProduct") \
    F(Text, stockAttributeIDs, "stockAttributeIDs") \
    F(Text, shelfLife, "shelfLife") \
    F(Int, setManufacuringDateAsStockInDate, "setManufacuringDateAsStockInDate") \
    F(Int, newQuantity, "newQuantity") \
    F(Real, costPrice, "costPrice")

// One stock change in the reply to a stock transaction; kept as read, nothing
// writes it back.
struct UpdateQuantity {
    ZT_UPDATE_QUANTITY_FIELDS(ZT_FIELD_DECLARE)

    static UpdateQuantity fromJson(const Json& json);
};

}  // namespace zt_core
