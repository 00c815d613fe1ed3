/*
 * Declares the unit list reply and its rows from field lists, so each member and its JSON key are
 * kept together. Reading the reply turns "data" into rows, and a single row can also be written
 * back to JSON.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The first argument of a row sets the member's kind: toUnit and fromUnit are integers, while
// baseUnit is text.
#define ZT_MEASUREMENT_UNIT_DTO_FIELDS(F)         \
    F(Int, unitID, "unitID")                      \
    F(Text, name, "name")                         \
    F(Text, description, "description")           \
    F(Real, conversionFactor, "conversionFactor") \
    F(Int, toUnit, "toUnit")                      \
    F(Text, baseUnit, "baseUnit")                 \
    F(Int, isActive, "isActive")                  \
    F(Int, isUneditable, "isUneditable")          \
    F(Int, isPrincipalUnit, "isPrincipalUnit")    \
    F(Int, fromUnit, "fromUnit")                  \
    F(Text, actions, "actions")                   \
    F(Text, status, "status")

// One unit of the unit list, as the unit table stores it.
struct MeasurementUnitDto {
    ZT_MEASUREMENT_UNIT_DTO_FIELDS(ZT_FIELD_DECLARE)

    static MeasurementUnitDto fromJson(const Json& json);
    Json toJson() const;
};

// A required list makes the reader refuse a "data" that is not a list of objects.
#define ZT_MEASUREMENT_UNIT_RESPONSE_FIELDS(F) F(RequiredList<MeasurementUnitDto>, data, "data")

// The reply of the unit list.
struct MeasurementUnitResponse {
    ZT_MEASUREMENT_UNIT_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static MeasurementUnitResponse fromJson(const Json& json);
};

}  // namespace zt_core
