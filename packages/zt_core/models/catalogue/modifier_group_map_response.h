#pragma once

#include "zt_core/json/record_fields.h"
#include "zt_core/models/catalogue/modifier_group_map_dto.h"

namespace zt_core {

#define ZT_MODIFIER_GROUP_MAP_RESPONSE_FIELDS(F) \
    F(ParsedList<ModifierGroupMapDto>, data, "data") \
    F(Flag, status, "status")

// The reply of the modifier-to-group map download.
struct ModifierGroupMapResponse {
    ZT_MODIFIER_GROUP_MAP_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static ModifierGroupMapResponse fromJson(const Json& json);
};

}  // namespace zt_core
