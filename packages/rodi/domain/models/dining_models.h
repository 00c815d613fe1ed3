#pragma once

// The floor screen's view of the layout: floors, rooms and table tiles.

#include <optional>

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
    qint64 capacity = 0;  // the row's maximum seat count
    QString name;
    zt_core::TableStatus status = zt_core::TableStatus::empty;
    bool isMerged = false;
    QString mergedTableNames;
    QString mergedTableIds;
    QString splitTableIds;
    std::optional<QString> orderStartTime;
    bool isSplitTable = false;
    double runningAmount = 0;
    bool operator==(const TablesData&) const = default;

    // A merge parent: it lists the ids of the tables merged into it.
    bool isMergedTable() const { return !mergedTableIds.isEmpty(); }
    // What the card shows: the merged tables' names on a parent, else the name.
    QString mergedTableName() const { return mergedTableNames.isEmpty() ? name : mergedTableNames; }
    // The text beside the status icon: seats while empty or occupied (or a
    // running order without a start time), the time since the order started
    // ("59m", "1h 5m"; empty when the time cannot be read), and the running
    // amount as a price once the bill is printed, in the chain's currency
    // ("INR" before the session knows the chain).
    QString displayInfo() const;
    QString displayInfo(const QString& currencyCode) const;
};

}  // namespace rodi
