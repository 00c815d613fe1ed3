#include "zt_core/models/restaurant/merge_table_data.h"

namespace zt_core {

QString MergeTableData::toString() const {
    return QStringLiteral("MergeTableData(mergeParentTableID: ") + QString::number(mergeParentTableID) +
           QStringLiteral(", mergedTableIds: ") + mergedTableIds + QStringLiteral(", mergedTableNames: ") +
           mergedTableNames + QStringLiteral(")");
}

}  // namespace zt_core
