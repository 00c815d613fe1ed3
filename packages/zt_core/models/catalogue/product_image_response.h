#pragma once

#include "zt_core/json/record_fields.h"
#include "zt_core/models/catalogue/product_image_dto.h"

namespace zt_core {

#define ZT_PRODUCT_IMAGE_RESPONSE_FIELDS(F) \
    F(Int, count, "count") \
    F(RequiredList<ProductImageDTO>, data, "data")

// One page of the product-image download.
struct ProductImageResponse {
    ZT_PRODUCT_IMAGE_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static ProductImageResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
