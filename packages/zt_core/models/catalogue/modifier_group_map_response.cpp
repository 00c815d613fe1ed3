/*
 * Generates the readers of the modifier-to-group map reply and of its rows.
 */
#include "zt_core/models/catalogue/modifier_group_map_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(ModifierGroupMapDto, ZT_MODIFIER_GROUP_MAP_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(ModifierGroupMapResponse, ZT_MODIFIER_GROUP_MAP_RESPONSE_FIELDS)

}  // namespace zt_core
