#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_CUSTOM_PRICE_DETAIL_FIELDS(F) \
    F(Int, id, "ID")                     \
    F(Int, priceListID, "priceListID")   \
    F(Int, productID, "productID")       \
    F(Int, variantID, "variantID")       \
    F(Text, productName, "productName")  \
    F(RealOrNull, price, "price")        \
    F(Text, priceRemarks, "priceRemarks")

// The custom price of one product variant in a price list.
struct CustomPriceDetailResponse {
    ZT_CUSTOM_PRICE_DETAIL_FIELDS(ZT_FIELD_DECLARE)

    static CustomPriceDetailResponse fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_PRICE_LIST_SUMMARY_FIELDS(F)         \
    F(Int, id, "ID")                            \
    F(Text, listName, "listName")               \
    F(Text, listDescription, "listDescription") \
    F(Int, itemCount, "itemCount")              \
    F(Text, priceRule, "priceRule")             \
    F(Text, marginType, "marginType")           \
    F(Real, marginValue, "marginValue")         \
    F(OptionalList<CustomPriceDetailResponse>, detailList, "detailList")

// One price list with its custom prices. The pricing engine reads its rule
// ("CUSTOM", "MARK_UP", "MARK_DOWN"), margin type and margin value.
struct PriceListSummaryResponse {
    ZT_PRICE_LIST_SUMMARY_FIELDS(ZT_FIELD_DECLARE)

    static PriceListSummaryResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
