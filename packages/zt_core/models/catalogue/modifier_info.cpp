/*
 * Generates the JSON reader and writer of a picked modifier.
 */
#include "zt_core/models/catalogue/modifier_info.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(ModifierInfo, ZT_MODIFIER_INFO_FIELDS)
ZT_DEFINE_TO_JSON(ModifierInfo, ZT_MODIFIER_INFO_FIELDS)

}  // namespace zt_core
