#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_ROOM_DTO_FIELDS(F)                                                                   \
    F(Int, roomID, "roomID")                                                                    \
    F(Int, storeID, "storeID")                                                                  \
    F(Text, roomName, "roomName")                                                               \
    F(Int, floorID, "floorID")                                                                  \
    F(Int, size, "size")                                                                        \
    F(Int, xPosition, "xPosition")                                                              \
    F(Int, yPosition, "yPosition")                                                              \
    F(Int, includeRoomInTableAvailabilityCalculations, "includeRoomInTableAvailabilityCalculations") \
    F(Int, rotation, "rotation")                                                                \
    F(Int, createdBy, "createdBy")                                                              \
    F(Text, creationTimeLocal, "creationTimeLocal")                                             \
    F(Text, creationTimeUTC, "creationTimeUTC")                                                 \
    F(Text, timezone, "timezone")                                                               \
    F(Int, isActive, "isActive")                                                                \
    F(Text, floorName, "floorName")

// One room of a floor.
struct RoomDTO {
    ZT_ROOM_DTO_FIELDS(ZT_FIELD_DECLARE)

    static RoomDTO fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
