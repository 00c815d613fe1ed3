#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/restaurant/floor_dto.h"
#include "zt_core/models/restaurant/merge_table_data.h"
#include "zt_core/models/restaurant/room_dto.h"
#include "zt_core/models/restaurant/split_table_data.h"
#include "zt_core/models/restaurant/table_dto.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/database/watch_query.h"
#include "zt_database/entities/dining_mappers.h"

namespace zt_database {

// What updateTableStatus writes besides the status. A clear flag wins over
// a value given in the same call; what is neither given nor cleared stays.
struct TableStatusChange {
    std::optional<double> billAmount;  // stored rounded to two decimals
    bool clearBillAmount = false;
    bool clearOrderStartTime = false;
    std::optional<QString> orderStartTime;
};

// The dining tables: the floor screen's reads, each table's status with the
// running order's start time and printed bill, the layout download, and the
// four layout changes (merge, unmerge, split, unsplit), each one transaction.
// A merge parent's id list is read by splitting at commas, trimming and
// dropping empty pieces; a piece that is not an integer fails the change and
// undoes it. A false or -1 result is no error: the change ran to its end and
// its writes stay.
//
// Files upgraded from before schema version 6 carry an undeclared column
// cloud_table_id; rows are read by name and written by their declared
// columns, so it is passed over.
class TableDao : public BaseDao<Tables, zt_core::TableDTO, TableEntityTable> {
public:
    using Rows = std::vector<Tables>;
    // The range split children take their ids from, both ends included.
    static constexpr qint64 kSplitChildIdMin = 10000;
    static constexpr qint64 kSplitChildIdMax = 100000;
    // A number from low to high, both included.
    using RandomDraw = std::function<qint64(qint64 low, qint64 high)>;

    using BaseDao::BaseDao;

    TableEntityTable& table() override { return attachedDatabase().tableEntity(); }
    // The record's row (TableEntityMapper) upserted on table_i_d.
    QCoro::Task<qint64> insertDto(zt_core::TableDTO dto) override { return insertOnWorker(std::move(dto)); }
    QCoro::Task<qint64> insert(Tables row) { return upsertOnWorker(std::move(row)); }

    QCoro::Task<Rows> getAll();
    QCoro::Task<Rows> getAllByRoomId(qint64 roomId);
    QCoro::Task<Rows> getAllByFloorId(qint64 floorId);
    QCoro::Task<std::optional<Tables>> getByTableId(qint64 tableId);
    QCoro::Task<std::optional<Tables>> getTableByTableId(qint64 tableId);
    // The stored status text; "OPEN" for a table that is not stored.
    QCoro::Task<QString> getTableState(qint64 tableId);
    // All rows now and after every committed change of the table.
    std::unique_ptr<WatchQuery> observeDB(std::function<void(const Rows&)> onData);

    // One UPDATE of the table's row; returns the rows changed (0 for an
    // unknown table). A status over 100 or a start time over 255 characters
    // is refused before anything is written.
    QCoro::Task<int> updateTableStatus(QString status, qint64 tableId, TableStatusChange change = {});
    // "OCCUPIED" on a free table only ("OPEN", or a text that reads as it):
    // a card that still showed the table free must not take a running or
    // billed table back. Read and write are one step of the worker, so a
    // ticket stored meanwhile is seen. Returns the rows changed.
    QCoro::Task<int> occupyIfFree(qint64 tableId);

    // The listed tables merged into the parent as the stored rows have them:
    // the parent keeps the ids it lists and gains each listed table not yet
    // there (its stored seats added, its name appended once); those become
    // its merge children. Answers what is stored. A parent that is not stored
    // is refused (TableOperationRefused, "Parent table not found for
    // tableID: " and its id), a missing child adds nothing. With checkFree every table
    // must still be free and merged into no other table, else it throws
    // TableOperationRefused ("Only empty tables can be merged", name +
    // " is already merged") with nothing written.
    QCoro::Task<zt_core::MergeTableData> mergeTables(zt_core::MergeTableData data, bool checkFree = false);
    // The parent's merge undone: its seats less its children's, its lists
    // cleared, its children plain again. False without merged ids (nothing
    // written), or when the parent or a listed child was not there to reset.
    QCoro::Task<bool> unMergeTables(qint64 parentTableId);
    // A new child row off the parent (its status, or "EMPTY" when that is
    // empty; the parent's place and type), then the parent's seats (as stored,
    // less the child's) and split list (as stored, the child's id appended);
    // the data's own remaining seats and list are not used. Fails, writing nothing, without the parent or when the child's id
    // is taken; -1 when the rows did not come out as asked. A split made on
    // this terminal (checkFree) is refused (TableOperationRefused), writing
    // nothing, when the parent is no longer free, would keep fewer than one
    // seat, or the new table would get none.
    QCoro::Task<qint64> splitTables(zt_core::SplitTableData data, bool checkFree = false);
    // The child's seats back to its parent, the child's id off the parent's
    // split list (NULL once empty), the child deleted; true when it was.
    QCoro::Task<bool> unSplitTable(qint64 childTableId);

    // An id for a new split child from the split range that no table holds
    // now, drawn again until one is free. With every id of the range taken
    // it fails instead of drawing for ever.
    QCoro::Task<qint64> drawFreeTableId(RandomDraw random = systemRandomDraw());
    static RandomDraw systemRandomDraw();

    // The layout download: tables, floors and rooms emptied and the three
    // lists written in one transaction, so one record that does not fit
    // leaves the layout that was there. Returns the sum of the row ids.
    QCoro::Task<qint64> replaceLayout(std::vector<zt_core::FloorDTO> floors, std::vector<zt_core::RoomDTO> rooms,
                                      std::vector<zt_core::TableDTO> tables);

    // "1, ,2," gives {1, 2}; throws DatabaseError for a piece that is not
    // an integer.
    static std::vector<qint64> tableIdsOf(const QString& text);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::TableDTO& dto) override {
        return upsertRow<TableEntityTable>(db, TableEntityMapper::toRow(dto));
    }
};

}  // namespace zt_database
