#pragma once

#include <optional>

#include "zt_core/models/order/answers/kot_dto.h"
#include "zt_core/models/order/answers/void_kot_item_dto.h"
#include "zt_core/models/restaurant/floor_dto.h"
#include "zt_core/models/restaurant/room_dto.h"
#include "zt_core/models/restaurant/table_dto.h"
#include "zt_database/entities/dining_rows.h"

// The downloaded and received fine-dining records as rows and change sets.

namespace zt_database {

struct FloorEntityMapper {
    // The record's UTC creation time is not kept; only isActive 1 is active.
    static Floors toRow(const zt_core::FloorDTO& dto);
};

struct RoomEntityMapper {
    static Rooms toRow(const zt_core::RoomDTO& dto);
};

struct TableEntityMapper {
    // A table is a merge child only for the type "MERGE" with a parent, a
    // split child only for "SPLIT" with a parent (exact texts). The split
    // list and the order values are left absent, so writing a record over a
    // table with a running order keeps them.
    static Tables toRow(const zt_core::TableDTO& dto);
};

struct KotEntityMapper {
    // Every column present (none as NULL; an empty print status is no print
    // status), the row id only when given: the upsert of a ticket already
    // stored replaces all of it.
    static KotEntityCompanion toCompanion(const zt_core::KotDTO& dto, std::optional<qint64> id = std::nullopt);
};

struct VoidKotItemEntityMapper {
    // The insert form; the bundle positions and the batch variant are not kept.
    static VoidKotItemEntityCompanion toCompanion(const zt_core::VoidKotItemDTO& dto);
};

}  // namespace zt_database
