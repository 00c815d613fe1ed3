/*
 * Generates the JSON reader of one manufacturer from its field list.
 */
#include "zt_core/models/catalogue/manufacturer_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(ManufacturerDto, ZT_MANUFACTURER_DTO_FIELDS)

}  // namespace zt_core
