#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_FLOOR_DTO_FIELDS(F)                                                                    \
    F(Int, floorID, "floorID")                                                                    \
    F(Int, storeID, "storeID")                                                                    \
    F(Text, floorName, "floorName")                                                               \
    F(Text, floorStatus, "floorStatus")                                                           \
    F(Int, isPrimaryFloor, "isPrimaryFloor")                                                      \
    F(Int, includeFloorInTableAvailabilityCalculations, "includeFloorInTableAvailabilityCalculations") \
    F(Int, createdBy, "createdBy")                                                                \
    F(Text, creationTimeLocal, "creationTimeLocal")                                               \
    F(Text, creationTimeUTC, "creationTimeUTC")                                                   \
    F(Text, timezone, "timezone")                                                                 \
    F(Int, isActive, "isActive")

// One floor of a restaurant's layout (the layout download and the device
// connection event of the fine-dining socket both carry it).
struct FloorDTO {
    ZT_FLOOR_DTO_FIELDS(ZT_FIELD_DECLARE)

    static FloorDTO fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
