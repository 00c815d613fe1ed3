/*
 * Defines the JSON reading and writing of a single brand and of the brand list reply.
 */
#include "zt_core/models/catalogue/brand_list_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(BrandDTO, ZT_BRAND_DTO_FIELDS)
ZT_DEFINE_TO_JSON(BrandDTO, ZT_BRAND_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(BrandListResponse, ZT_BRAND_LIST_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(BrandListResponse, ZT_BRAND_LIST_RESPONSE_FIELDS)

}  // namespace zt_core
