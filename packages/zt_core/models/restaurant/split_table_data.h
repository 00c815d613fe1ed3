#pragma once

#include <QString>
#include <QtGlobal>

namespace zt_core {

// The result of splitting a new part off a restaurant table.
struct SplitTableData {
    qint64 parentTableID = -1;
    QString splitTableIDs;  // the parent's split ids, comma-separated, the new one last
    QString splitTableName;
    qint64 splitTableID = -1;
    qint64 seatCount = 0;           // seats of the new part
    qint64 remainingSeatCount = 0;  // the parent's seats minus seatCount

    bool operator==(const SplitTableData&) const = default;
};

}  // namespace zt_core
