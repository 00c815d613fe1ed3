/*
 * Generates the sub-category reader and writer from the header's single field list.
 */
#include "zt_core/models/catalogue/sub_category_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(SubCategoryDto, ZT_SUB_CATEGORY_DTO_FIELDS)
ZT_DEFINE_TO_JSON(SubCategoryDto, ZT_SUB_CATEGORY_DTO_FIELDS)

}  // namespace zt_core
