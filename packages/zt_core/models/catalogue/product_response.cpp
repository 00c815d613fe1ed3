#include "zt_core/models/catalogue/product_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(ProductDTO, ZT_PRODUCT_DTO_FIELDS)
ZT_DEFINE_TO_JSON(ProductDTO, ZT_PRODUCT_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(ProductResponse, ZT_PRODUCT_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(ProductResponse, ZT_PRODUCT_RESPONSE_FIELDS)

}  // namespace zt_core
