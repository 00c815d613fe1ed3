#pragma once

#include "zt_core/json/record_fields.h"
#include "zt_core/models/catalogue/measurement_unit_dto.h"

namespace zt_core {

#define ZT_MEASUREMENT_UNIT_RESPONSE_FIELDS(F) \
    F(RequiredList<MeasurementUnitDto>, data, "data")

// The reply of the unit list.
struct MeasurementUnitResponse {
    ZT_MEASUREMENT_UNIT_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static MeasurementUnitResponse fromJson(const Json& json);
};

}  // namespace zt_core
