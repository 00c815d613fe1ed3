#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_PRODUCTS_LIST_ITEM_DTO_FIELDS(F) \
    F(Int, productID, "productID") \
    F(Int, quantityOrdered, "quantityOrdered") \
    F(Real, productActualPrice, "productActualPrice") \
    F(Int, orderSubID, "orderSubID") \
    F(Real, itemSales, "itemSales") \
    F(Real, productValue, "productValue") \
    F(Text, productName, "productName") \
    F(Real, discount, "discount") \
    F(Int, hasModifiers, "hasModifiers") \
    F(Int, isInventoryManaged, "isInventoryManaged") \
    F(Int, isNoCharge, "isNoCharge") \
    F(Int, priceIncludesTaxes, "priceIncludesTaxes") \
    F(Int, variantID, "variantID") \
    F(Text, status, "Status") \
    F(Text, productType, "productType") \
    F(Int, batchID, "batchID") \
    F(Int, batchVariantID, "batchVariantID") \
    F(OptionalRawList, taxes, "taxes") \
    F(OptionalRawList, discounts, "discounts") \
    F(Text, orderTimeLocal, "orderTimeLocal") \
    F(Real, costPrice, "costPrice")

// One booked line in the reply to order creation. Its taxes and discounts are
// kept as they came (each a list or absent).
struct ProductsListItemDTO {
    ZT_PRODUCTS_LIST_ITEM_DTO_FIELDS(ZT_FIELD_DECLARE)

    static ProductsListItemDTO fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
