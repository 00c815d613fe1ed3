#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_PRODUCT_IMAGE_DTO_FIELDS(F) \
    F(Int, productID, "productID") \
    F(Text, imageLocation, "imageLocation")

// One product image of the image download.
struct ProductImageDTO {
    ZT_PRODUCT_IMAGE_DTO_FIELDS(ZT_FIELD_DECLARE)

    static ProductImageDTO fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
