#include "zt_core/models/catalogue/measurement_unit_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(MeasurementUnitResponse, ZT_MEASUREMENT_UNIT_RESPONSE_FIELDS)

}  // namespace zt_core
