#include "zt_core/models/restaurant/floor_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(FloorDTO, ZT_FLOOR_DTO_FIELDS)
ZT_DEFINE_TO_JSON(FloorDTO, ZT_FLOOR_DTO_FIELDS)

}  // namespace zt_core
