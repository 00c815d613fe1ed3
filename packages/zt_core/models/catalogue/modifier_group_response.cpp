/*
 * Generates the readers of the modifier-group reply and of its rows.
 */
#include "zt_core/models/catalogue/modifier_group_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(ModifierGroupDTO, ZT_MODIFIER_GROUP_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(ModifierGroupResponse, ZT_MODIFIER_GROUP_RESPONSE_FIELDS)

}  // namespace zt_core
