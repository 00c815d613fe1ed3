#pragma once

#include "zt_core/json/record_fields.h"
#include "zt_core/models/catalogue/manufacturer_dto.h"

namespace zt_core {

#define ZT_MANUFACTURER_RESPONSE_FIELDS(F) \
    F(Flag, status, "status") \
    F(RequiredList<ManufacturerDto>, data, "data")

// The reply of the manufacturer list.
struct ManufacturerResponse {
    ZT_MANUFACTURER_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static ManufacturerResponse fromJson(const Json& json);
};

}  // namespace zt_core
