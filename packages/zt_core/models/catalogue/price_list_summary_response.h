#pragma once

#include "zt_core/json/record_fields.h"
#include "zt_core/models/catalogue/custom_price_detail_response.h"

namespace zt_core {

#define ZT_PRICE_LIST_SUMMARY_FIELDS(F) \
    F(Int, id, "ID") \
    F(Text, listName, "listName") \
    F(Text, listDescription, "listDescription") \
    F(Int, itemCount, "itemCount") \
    F(Text, priceRule, "priceRule") \
    F(Text, marginType, "marginType") \
    F(Real, marginValue, "marginValue") \
    F(OptionalList<CustomPriceDetailResponse>, detailList, "detailList")

// One price list with its custom prices. The pricing engine reads its rule
// ("CUSTOM", "MARK_UP", "MARK_DOWN"), margin type and margin value.
struct PriceListSummaryResponse {
    ZT_PRICE_LIST_SUMMARY_FIELDS(ZT_FIELD_DECLARE)

    static PriceListSummaryResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
