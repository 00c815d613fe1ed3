#pragma once

#include "zt_core/json/record_fields.h"
#include "zt_core/models/catalogue/custom_attribute_dto.h"

namespace zt_core {

#define ZT_CUSTOM_ATTRIBUTE_RESPONSE_FIELDS(F) \
    F(Flag, status, "status") \
    F(RequiredList<CustomAttributeDto>, data, "data")

// The reply of the custom attribute list.
struct CustomAttributeResponse {
    ZT_CUSTOM_ATTRIBUTE_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static CustomAttributeResponse fromJson(const Json& json);
};

}  // namespace zt_core
