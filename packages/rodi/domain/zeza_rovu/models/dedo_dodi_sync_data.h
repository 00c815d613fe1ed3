#pragma once

// What a fine-dining screen tells the other terminals of the store through
// the socket operations state holder: a void of ticket lines (the records in
// zt_core, which the empty-tables use case builds too), a table transfer, a
// table split and a request for a table's current details. Plain values.

#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/models/restaurant/void_kot_sync_data.h"

namespace rodi {

using zt_core::VoidKotProductItem;
using zt_core::VoidKotSyncData;

struct TransferTableSyncData {
    qint64 currentTableID = -1;  // the table the order leaves
    qint64 newTableID = -1;      // the table it moves to
    QString comment;             // trimmed
    bool operator==(const TransferTableSyncData&) const = default;
};

// The one table a split made.
struct SplitTableItem {
    QString tableName;
    qint64 capacity = 0;
    qint64 tableId = -1;

    // "tableId" (small d), "tableName", "capacity", in this order. The split
    // event's payload writes its own member names and does not use this.
    zt_core::Json toJson() const;
    bool operator==(const SplitTableItem&) const = default;
};

struct SplitTablesSyncData {
    qint64 tableID = -1;  // the table that was split
    std::vector<SplitTableItem> splitTables;
    bool operator==(const SplitTablesSyncData&) const = default;
};

struct FetchTableSyncData {
    qint64 tableID = -1;
    bool operator==(const FetchTableSyncData&) const = default;
};

}  // namespace rodi
