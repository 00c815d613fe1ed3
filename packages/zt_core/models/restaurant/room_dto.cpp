#include "zt_core/models/restaurant/room_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(RoomDTO, ZT_ROOM_DTO_FIELDS)
ZT_DEFINE_TO_JSON(RoomDTO, ZT_ROOM_DTO_FIELDS)

}  // namespace zt_core
