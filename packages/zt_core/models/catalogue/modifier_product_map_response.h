#pragma once

#include "zt_core/json/record_fields.h"
#include "zt_core/models/catalogue/modifier_product_map_dto.h"

namespace zt_core {

#define ZT_MODIFIER_PRODUCT_MAP_RESPONSE_FIELDS(F) \
    F(ParsedList<ModifierProductMapDto>, data, "data") \
    F(Flag, status, "status")

// The reply of the modifier-to-product map download.
struct ModifierProductMapResponse {
    ZT_MODIFIER_PRODUCT_MAP_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static ModifierProductMapResponse fromJson(const Json& json);
};

}  // namespace zt_core
