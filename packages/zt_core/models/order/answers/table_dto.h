#pragma once

#include <QString>
#include <QtGlobal>

namespace zt_core {

// A fine-dining table as the running-orders list shows it.
struct TableDTO {
    static constexpr qint64 kTakeawayTableId = -1;

    qint64 tableID = 0;
    QString tableName;
    QString currentTableStatus;

    // Stands in for a table that is not stored locally: the take-away
    // "table" is preparing, any other unknown table is empty.
    static TableDTO substitute(qint64 tableID);
};

}  // namespace zt_core
