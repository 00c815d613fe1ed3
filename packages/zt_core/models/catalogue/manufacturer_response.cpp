/*
 * Generates the readers of the manufacturer list reply and of its rows.
 */
#include "zt_core/models/catalogue/manufacturer_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(ManufacturerDto, ZT_MANUFACTURER_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(ManufacturerResponse, ZT_MANUFACTURER_RESPONSE_FIELDS)

}  // namespace zt_core
