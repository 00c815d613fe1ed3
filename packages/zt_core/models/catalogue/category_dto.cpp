/*
 * Generates the JSON reader and writer of CategoryDto from its field list.
 */
#include "zt_core/models/catalogue/category_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(CategoryDto, ZT_CATEGORY_DTO_FIELDS)
ZT_DEFINE_TO_JSON(CategoryDto, ZT_CATEGORY_DTO_FIELDS)

}  // namespace zt_core
