#pragma once

#include "zt_core/json/record_fields.h"
#include "zt_core/models/catalogue/modifier_group_dto.h"

namespace zt_core {

#define ZT_MODIFIER_GROUP_RESPONSE_FIELDS(F) \
    F(ParsedList<ModifierGroupDTO>, data, "data") \
    F(Flag, status, "status")

// The reply of the modifier-group download.
struct ModifierGroupResponse {
    ZT_MODIFIER_GROUP_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static ModifierGroupResponse fromJson(const Json& json);
};

}  // namespace zt_core
