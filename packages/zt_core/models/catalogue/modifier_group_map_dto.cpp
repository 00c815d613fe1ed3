/*
 * Generates the JSON reader of one modifier-to-group membership.
 */
#include "zt_core/models/catalogue/modifier_group_map_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(ModifierGroupMapDto, ZT_MODIFIER_GROUP_MAP_DTO_FIELDS)

}  // namespace zt_core
