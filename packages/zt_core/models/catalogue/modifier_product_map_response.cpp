/*
 * Generates the readers of the modifier-to-product map reply and of its rows.
 */
#include "zt_core/models/catalogue/modifier_product_map_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(ModifierProductMapDto, ZT_MODIFIER_PRODUCT_MAP_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(ModifierProductMapResponse, ZT_MODIFIER_PRODUCT_MAP_RESPONSE_FIELDS)

}  // namespace zt_core
