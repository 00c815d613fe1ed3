/*
 * Generates the JSON reader and writer of one global type value.
 */
#include "zt_core/models/catalogue/global_type_value_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(GlobalTypeValueDTO, ZT_GLOBAL_TYPE_VALUE_DTO_FIELDS)
ZT_DEFINE_TO_JSON(GlobalTypeValueDTO, ZT_GLOBAL_TYPE_VALUE_DTO_FIELDS)

}  // namespace zt_core
