#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_PRODUCT_STATS_FIELDS(F) \
    F(Int, count, "count") \
    F(Int, chainProductCount, "chainProductCount") \
    F(Int, batchVariantCount, "batchVariantCount")

// The product count, read before paging through the products.
struct ProductStats {
    ZT_PRODUCT_STATS_FIELDS(ZT_FIELD_DECLARE)

    static ProductStats fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
