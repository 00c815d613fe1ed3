#pragma once

#include "zt_core/json/record_fields.h"
#include "zt_core/models/catalogue/product_dto.h"

namespace zt_core {

#define ZT_PRODUCT_RESPONSE_FIELDS(F) \
    F(RequiredList<ProductDTO>, productList, "productList") \
    F(Int, storeLogID, "storeLogID") \
    F(Int, chainLogID, "chainLogID") \
    F(RequiredReal, queryExecutionTime, "queryExecutionTime") \
    F(RequiredReal, arrayConversionTime, "arrayConversionTime") \
    F(RequiredReal, chainLogIDTime, "chainLogIDTime") \
    F(RequiredReal, storeLogIDTime, "storeLogIDTime") \
    F(RequiredReal, totalTime, "totalTime")

// One page of the product download, read from the top of the reply. The
// five timings must be numbers: a page without them is malformed.
struct ProductResponse {
    ZT_PRODUCT_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static ProductResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
