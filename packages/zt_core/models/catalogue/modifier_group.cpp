/*
 * Generates the JSON reader and writer of a picked modifier's group.
 */
#include "zt_core/models/catalogue/modifier_group.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(ModifierGroup, ZT_MODIFIER_GROUP_FIELDS)
ZT_DEFINE_TO_JSON(ModifierGroup, ZT_MODIFIER_GROUP_FIELDS)

}  // namespace zt_core
