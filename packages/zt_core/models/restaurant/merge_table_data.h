#pragma once

#include <QString>
#include <QtGlobal>

namespace zt_core {

// The result of merging restaurant tables into one parent table.
struct MergeTableData {
    qint64 mergeParentTableID = -1;
    QString mergedTableIds;    // comma-separated
    QString mergedTableNames;  // comma-separated
    qint64 seatCountMax = 0;   // the merged tables' maximum seats added up

    QString toString() const;

    bool operator==(const MergeTableData&) const = default;
};

}  // namespace zt_core
