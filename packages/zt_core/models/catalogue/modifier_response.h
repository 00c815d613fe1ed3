#pragma once

#include "zt_core/json/record_fields.h"
#include "zt_core/models/catalogue/modifier_dto.h"

namespace zt_core {

#define ZT_MODIFIER_RESPONSE_FIELDS(F) \
    F(ParsedList<ModifierDTO>, data, "data") \
    F(Flag, status, "status") \
    F(IntOr<0>, enableDirectBillingOfModifiers, "enableDirectBillingOfModifiers")

// The reply of the modifier download.
struct ModifierResponse {
    ZT_MODIFIER_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static ModifierResponse fromJson(const Json& json);
};

}  // namespace zt_core
