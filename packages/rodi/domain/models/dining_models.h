#pragma once

// The floor screen's view of the layout: floors, rooms and table tiles.

#include <QString>
#include <QtGlobal>

#include "zt_core/models/restaurant/dining_enums.h"

namespace rodi {

struct FloorsData {
    qint64 floorId = 0;
    QString floorName;
    bool operator==(const FloorsData&) const = default;
};

struct RoomsData {
    qint64 roomId = 0;
    QString roomName;
    bool operator==(const RoomsData&) const = default;
};

// One table tile. All but the running amount are the stored row's; the
// running amount is the sum of the table's active orders, 0 when that is
// not above 0.
struct TablesData {
    qint64 tableId = 0;
    qint64 seatCountMax = 0;
    QString name;
    zt_core::TableStatus status = zt_core::TableStatus::empty;
    bool isMerged = false;
    QString mergedTableNames;
    QString mergedTableIds;
    QString splitTableIds;
    QString orderStartTime;
    bool isSplitTable = false;
    double runningAmount = 0;
    bool operator==(const TablesData&) const = default;
};

}  // namespace rodi
