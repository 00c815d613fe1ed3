/*
 * Generates the JSON reader of one downloaded modifier group.
 */
#include "zt_core/models/catalogue/modifier_group_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(ModifierGroupDTO, ZT_MODIFIER_GROUP_DTO_FIELDS)

}  // namespace zt_core
