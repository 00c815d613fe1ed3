/*
 * Generates the reader and writer of a unit, but only a reader for the unit list reply.
 */
#include "zt_core/models/catalogue/measurement_unit_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(MeasurementUnitDto, ZT_MEASUREMENT_UNIT_DTO_FIELDS)
ZT_DEFINE_TO_JSON(MeasurementUnitDto, ZT_MEASUREMENT_UNIT_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(MeasurementUnitResponse, ZT_MEASUREMENT_UNIT_RESPONSE_FIELDS)

}  // namespace zt_core
