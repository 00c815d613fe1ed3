/*
 * Generates the JSON readers and writers for one product image and for the page of images that
 * carries it.
 */
#include "zt_core/models/catalogue/product_image_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(ProductImageDTO, ZT_PRODUCT_IMAGE_DTO_FIELDS)
ZT_DEFINE_TO_JSON(ProductImageDTO, ZT_PRODUCT_IMAGE_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(ProductImageResponse, ZT_PRODUCT_IMAGE_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(ProductImageResponse, ZT_PRODUCT_IMAGE_RESPONSE_FIELDS)

}  // namespace zt_core
