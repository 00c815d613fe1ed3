#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The fields after the status are unset in a record built for the
// running-orders list; read from JSON they are always set.
#define ZT_TABLE_DTO_FIELDS(F)                                                                    \
    F(Int, tableID, "tableID")                                                                    \
    F(Text, tableName, "tableName")                                                               \
    F(Text, currentTableStatus, "currentTableStatus")                                             \
    F(OptionalInt, roomID, "roomID")                                                              \
    F(OptionalInt, floorID, "floorID")                                                            \
    F(OptionalInt, storeID, "storeID")                                                            \
    F(OptionalInt, seatCountMin, "seatCountMin")                                                  \
    F(OptionalInt, seatCountMax, "seatCountMax")                                                  \
    F(OptionalInt, includeTableInTableAvailabilityCalculations, "includeTableInTableAvailabilityCalculations") \
    F(OptionalInt, tableTypeID, "tableTypeID")                                                    \
    F(OptionalInt, xPosition, "xPosition")                                                        \
    F(OptionalInt, yPosition, "yPosition")                                                        \
    F(OptionalInt, rotation, "rotation")                                                          \
    F(OptionalInt, createdBy, "createdBy")                                                        \
    F(OptionalText, creationTimeLocal, "creationTimeLocal")                                       \
    F(OptionalText, creationTimeUTC, "creationTimeUTC")                                           \
    F(OptionalText, timezone, "timezone")                                                         \
    F(OptionalInt, isActive, "isActive")                                                          \
    F(OptionalText, floorName, "floorName")                                                       \
    F(OptionalText, roomName, "roomName")                                                         \
    F(OptionalText, tableType, "tableType")                                                       \
    F(OptionalText, mergedTableIDs, "mergedTableIDs")                                             \
    F(OptionalText, mergedTableNames, "mergedTableNames")                                         \
    F(OptionalInt, mergeParentTableID, "mergeParentTableID")                                      \
    F(OptionalInt, splitParentTableID, "splitParentTableID")

// One table of a room; `currentTableStatus` is a TableStatus value
// (tableStatusFromValue reads it). seatCountMax is the table's capacity.
struct TableDTO {
    static constexpr qint64 kTakeawayTableId = -1;

    ZT_TABLE_DTO_FIELDS(ZT_FIELD_DECLARE)

    static TableDTO fromJson(const Json& json);
    // Unset fields are written as null.
    Json toJson() const;

    // Stands in for a table that is not stored locally: the take-away
    // "table" is preparing, any other unknown table is empty.
    static TableDTO substitute(qint64 tableID);
};

}  // namespace zt_core
