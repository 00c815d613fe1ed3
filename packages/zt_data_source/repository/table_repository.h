#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "zt_core/models/order/requests/table_info_request.h"
#include "zt_core/models/order/requests/transfer_tables_data.h"
#include "zt_core/models/restaurant/merge_table_data.h"
#include "zt_core/models/restaurant/split_table_data.h"
#include "zt_core/models/restaurant/table_info_response.h"
#include "zt_database/entities/dining_rows.h"

namespace zt_database {
class WatchQuery;
}

namespace zt_data_source {

// The restaurant's floors, rooms and tables as the local database keeps them,
// their download, each table's status and the table operations. Reads hand
// back the stored rows as they are. Nothing but the download calls the
// server: the other terminals hear of table changes over the dining socket.
class TableRepository {
public:
    virtual ~TableRepository() = default;

    virtual QCoro::Task<std::vector<zt_database::Floors>> getAllFloorsFromDB() = 0;
    virtual QCoro::Task<std::vector<zt_database::Rooms>> getAllRoomsByFloorIdFromDB(qint64 floorId) = 0;
    virtual QCoro::Task<std::vector<zt_database::Tables>> getAllTablesFromDB() = 0;
    virtual QCoro::Task<std::vector<zt_database::Tables>> getAllTablesByRoomIdFromDB(qint64 roomId) = 0;
    virtual QCoro::Task<std::vector<zt_database::Tables>> getAllTablesByFloorIdFromDB(qint64 floorId) = 0;
    // Every table row now and after each committed change of the tables.
    virtual std::unique_ptr<zt_database::WatchQuery> observeDBChanges(
        std::function<void(const std::vector<zt_database::Tables>&)> onData) = 0;
    virtual QCoro::Task<std::optional<zt_database::Tables>> getTableByTableId(qint64 tableId) = 0;
    // The stored status text; "OPEN" for a table that is not stored.
    virtual QCoro::Task<QString> getTableState(qint64 tableId) = 0;

    // The store's layout; a failed call throws its ErrorResponse and the
    // stored layout stays as it was.
    virtual QCoro::Task<zt_core::TableInfoResponse> getAllTablesFromNetwork(qint64 chainId,
                                                                            zt_core::TableInfoRequest request) = 0;
    virtual QCoro::Task<int> clearAllFloors() = 0;
    virtual QCoro::Task<int> clearAllRooms() = 0;
    virtual QCoro::Task<int> clearAllTables() = 0;
    // A downloaded layout in place of the stored one: tables, floors and rooms
    // emptied and written in one transaction, so a record that does not fit
    // leaves the floor screen the layout it had.
    virtual QCoro::Task<qint64> replaceTableLayout(zt_core::TableInfoData layout) = 0;

    // The status text on the table; its running bill and start time stay.
    virtual QCoro::Task<int> updateTableStatus(qint64 tableId, QString tableStatus = QStringLiteral("OCCUPIED")) = 0;
    // "OCCUPIED" only over a free table, decided in the write; 0 when the
    // table was taken meanwhile (running, billed) and is left as it is.
    virtual QCoro::Task<int> occupyTable(qint64 tableId) = 0;
    // The source's orders and tickets onto the destination, the source "OPEN"
    // and the destination "ORDER_RUNNING". False, with nothing changed, when
    // a table is missing or an order or ticket of the source did not move;
    // refused (zt_database::TableOperationRefused, "Select an empty table to
    // transfer to"), with nothing changed, when the destination is no longer free.
    virtual QCoro::Task<bool> transferTables(zt_core::TransferTablesData data) = 0;
    // The new part's id, or -1 when the split did not come out as asked.
    virtual QCoro::Task<qint64> splitTables(zt_core::SplitTableData data) = 0;
    // A split made on this terminal: refused when the parent is no longer
    // free or would keep no seat (TableDao::splitTables).
    virtual QCoro::Task<qint64> splitFreeTable(zt_core::SplitTableData data) = 0;
    // The listed tables merged into the parent from the stored rows (what is
    // stored already stays; see TableDao::mergeTables); answers what is stored.
    virtual QCoro::Task<zt_core::MergeTableData> mergeTables(zt_core::MergeTableData data) = 0;
    // A merge made on this terminal: the parent and each child must still be
    // free and merged into no other table, else it is refused
    // (zt_database::TableOperationRefused) with nothing written.
    virtual QCoro::Task<zt_core::MergeTableData> mergeFreeTables(qint64 parentTableId,
                                                                 std::vector<qint64> childTableIds) = 0;
    // Whether the parent already lists every given id (trimmed, blanks
    // dropped) and each of those tables is stored as merged into it.
    virtual QCoro::Task<bool> isMergeAlreadyApplied(QStringList tableIds, qint64 parentTableId) = 0;
    // Moves a table's status forward only ("OPEN" < "OCCUPIED" <
    // "ORDER_RUNNING" < "BILL_PRINTED"; an unknown text counts as "OPEN"): a
    // status not before the current one is stored with the start time.
    virtual QCoro::Task<void> reserveTable(QString orderStartTime, QString status, qint64 tableId) = 0;
};

}  // namespace zt_data_source
