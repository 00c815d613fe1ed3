/*
 * Generates the JSON code for the category list reply and its two element types. The reply itself
 * is only read, while its elements can also be written.
 */
#include "zt_core/models/catalogue/category_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(CategoryDto, ZT_CATEGORY_DTO_FIELDS)
ZT_DEFINE_TO_JSON(CategoryDto, ZT_CATEGORY_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(SubCategoryDto, ZT_SUB_CATEGORY_DTO_FIELDS)
ZT_DEFINE_TO_JSON(SubCategoryDto, ZT_SUB_CATEGORY_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(CategoryResponse, ZT_CATEGORY_RESPONSE_FIELDS)

}  // namespace zt_core
