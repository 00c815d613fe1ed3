#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_PRODUCT_IMAGE_DTO_FIELDS(F) \
    F(Int, productID, "productID")     \
    F(Text, imageLocation, "imageLocation")

// One product image of the image download.
struct ProductImageDTO {
    ZT_PRODUCT_IMAGE_DTO_FIELDS(ZT_FIELD_DECLARE)

    static ProductImageDTO fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_PRODUCT_IMAGE_RESPONSE_FIELDS(F) \
    F(Int, count, "count")                  \
    F(RequiredList<ProductImageDTO>, data, "data")

// One page of the product-image download.
struct ProductImageResponse {
    ZT_PRODUCT_IMAGE_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static ProductImageResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
