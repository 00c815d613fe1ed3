#pragma once

#include "zt_core/json/record_fields.h"
#include "zt_core/models/restaurant/floor_dto.h"
#include "zt_core/models/restaurant/room_dto.h"
#include "zt_core/models/restaurant/table_dto.h"

namespace zt_core {

#define ZT_TABLE_TYPE_FIELDS(F)          \
    F(Int, ID, "ID")                     \
    F(Int, typeID, "typeID")             \
    F(Text, value, "value")              \
    F(Text, printName, "printName")      \
    F(Text, description, "description")  \
    F(Int, isActive, "isActive")

// A table type of the layout download; the terminal does not use them.
struct TableType {
    ZT_TABLE_TYPE_FIELDS(ZT_FIELD_DECLARE)

    static TableType fromJson(const Json& json);
};

// Every list must be there, the unused table types too.
#define ZT_TABLE_INFO_DATA_FIELDS(F)                \
    F(ParsedList<FloorDTO>, floors, "floors")       \
    F(ParsedList<RoomDTO>, rooms, "rooms")          \
    F(ParsedList<TableDTO>, tables, "tables")       \
    F(ParsedList<TableType>, tableTypes, "tableTypes")

// The layout of a restaurant store: floors, their rooms and the rooms' tables.
struct TableInfoData {
    ZT_TABLE_INFO_DATA_FIELDS(ZT_FIELD_DECLARE)

    static TableInfoData fromJson(const Json& json);
};

#define ZT_TABLE_INFO_RESPONSE_FIELDS(F) \
    F(Flag, status, "status")            \
    F(ParsedRecord<TableInfoData>, data, "data")

// The reply of the layout download; "data" must be one object.
struct TableInfoResponse {
    ZT_TABLE_INFO_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static TableInfoResponse fromJson(const Json& json);
};

}  // namespace zt_core
