/*
 * Reads and changes the restaurant tables in table_entity: status, merges, splits and the download
 * of a whole layout. A merge or split is stored on both sides, as id lists and seat counts on the
 * parent and as flags and a parent id on the child, so each change writes both within one
 * transaction. The public methods queue work through tableTransaction or a plain job, and the
 * functions ending in OnWorker do it on the worker's connection, deciding on the rows as stored at
 * that moment. A refusal is thrown, which undoes the transaction, while a false or -1 result
 * leaves standing what was written.
 */
#include "zt_database/daos/table_dao.h"

#include <algorithm>

#include <SQLiteCpp/Database.h>

#include <QRandomGenerator>
#include <QSet>

#include "zt_core/models/restaurant/dining_enums.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"
#include "zt_database/daos/value_list_query.h"

namespace zt_database {

namespace {

// A prefix without a condition: the readers append their WHERE to it, so it must not gain a clause
// of its own.
const QString kSelectTables = QStringLiteral("SELECT * FROM \"table_entity\"");
const QString kTableKey = QStringLiteral("table_i_d");

// One worker job of statements; awaited things are named locals.
template <typename T, typename Fn>
QCoro::Task<T> tableJob(AppDatabase* database, Fn fn) {
    auto step = database->run(std::move(fn));
    co_return co_await std::move(step);
}

// The job as one transaction of its own (a savepoint inside the caller's):
// an error undoes all of its writes and reaches the caller.
template <typename T, typename Fn>
QCoro::Task<T> tableTransaction(AppDatabase* database, Fn fn) {
    // The work is handed over as a function that copies fn into each job it starts, so anything fn
    // captures should be cheap to copy; replaceLayout passes a shared pointer for this reason.
    auto work = database->transaction<T>([database, fn = std::move(fn)]() { return tableJob<T>(database, fn); });
    co_return co_await std::move(work);
}

std::optional<Tables> firstTable(SQLite::Database& db, qint64 tableId) {
    auto rows = readAll<Tables>(db, kSelectTables + QStringLiteral(" WHERE \"table_i_d\" = ? LIMIT 1"), {tableId});
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

// UPDATE of one table's row after the check before an update.
int updateTable(SQLite::Database& db, qint64 tableId, const ColumnMap& sets) {
    // The last argument supplies a text of the written columns and is passed as a function, not as
    // a finished string. The return value is the number of rows changed, 0 for a table that is not
    // stored.
    return updateColumnsWhere(db, declarationOf<TableEntityTable>(), sets, kTableKey, tableId, [&sets] {
        TableEntityCompanion c;
        for (const ColumnValue& v : sets) c.set(v.column, v.value);
        return c.toString();
    });
}

// The status text of a stored table; none for a table that is not stored.
std::optional<QString> storedTableStatus(SQLite::Database& db, qint64 tableId) {
    // Reads the one column instead of the whole row. A stored table without a status gives an
    // empty text, which differs from no value at all.
    const auto rows = selectRows(db,
                                 QStringLiteral("SELECT \"current_table_status\" FROM \"table_entity\" "
                                                "WHERE \"table_i_d\" = ? LIMIT 1"),
                                 {tableId});
    if (rows.empty()) return std::nullopt;
    return rows.front().value(QStringLiteral("current_table_status")).toString();
}

// Blank pieces are dropped and the rest trimmed, so "T1, ,T2" gives T1 and T2 and an empty text
// gives no names.
QStringList namesOf(const QString& text) {
    QStringList out;
    for (const QString& piece : text.split(QLatin1Char(','))) {
        const QString name = piece.trimmed();
        if (!name.isEmpty()) out << name;
    }
    return out;
}

QString idsText(const std::vector<qint64>& ids) {
    QStringList out;
    for (qint64 id : ids) out << QString::number(id);
    return out.join(QLatin1Char(','));
}

// The merge is taken from the stored rows, not from the caller's snapshot:
// the ids already on the parent stay, each given child not yet there is
// added with its stored name and seats. Two merges into one parent made from
// one old picture of the floor (two terminals, or a peer's merge received
// meanwhile) thus both keep their children, and a child listed twice adds
// its seats once. A merge made on this terminal (checkFree) first checks that
// every table is still free and merged into no other table, else writes
// nothing.
zt_core::MergeTableData mergeOnWorker(SQLite::Database& db, const zt_core::MergeTableData& data, bool checkFree) {
    // Of the caller's data only the ids and the parent id are used; its names and seat total are
    // worked out anew below. An id that is not a number throws here, before anything is written.
    const std::vector<qint64> given = TableDao::tableIdsOf(data.mergedTableIds);
    const std::optional<Tables> parent = firstTable(db, data.mergeParentTableID);
    // Nothing stored to merge into: a failure, not a merge that did nothing.
    if (!parent) {
        throw TableOperationRefused(
            ("Parent table not found for tableID: " + QString::number(data.mergeParentTableID)).toStdString());
    }
    std::vector<Tables> children;
    for (const Tables& child : readAllWhereIn<Tables>(db, kSelectTables + QStringLiteral(" WHERE \"table_i_d\" IN "),
                                                      given)) {
        children.push_back(child);
    }
    // In the order given, not the order read.
    std::vector<const Tables*> ordered;
    // Ids that are not stored, the parent's own id and repeats are passed over silently. The list
    // holds pointers into children, so that vector must not grow or be reordered from here on.
    for (qint64 id : given) {
        for (const Tables& child : children) {
            if (child.tableID == id && child.tableID != parent->tableID &&
                std::find(ordered.begin(), ordered.end(), &child) == ordered.end()) {
                ordered.push_back(&child);
            }
        }
    }
    if (checkFree) {
        // The parent is checked together with its children: one that is seated, or itself merged
        // into another table, refuses the merge too.
        std::vector<const Tables*> all{&*parent};
        all.insert(all.end(), ordered.begin(), ordered.end());
        for (const Tables* table : all) {
            if (zt_core::tableStatusFromValue(table->currentTableStatus) != zt_core::TableStatus::empty) {
                throw TableOperationRefused("Only empty tables can be merged");
            }
            // A child that already belongs to this parent is let through, so repeating a merge is
            // not refused; it is skipped further down.
            const bool mergedHere = table->isMerged && table->mergeParentTableID == parent->tableID;
            if (table->isMerged && !mergedHere) throw TableOperationRefused((table->name + " is already merged").toStdString());
        }
    }
    // A parent that was never merged has no id list, which reads as empty.
    std::vector<qint64> ids = TableDao::tableIdsOf(parent->mergedTableIds.value_or(QString()));
    QStringList names = namesOf(parent->mergedTableNames);
    // The list of names begins with the parent's own name, while the list of ids holds only the
    // children.
    if (names.isEmpty()) names << parent->name;
    qint64 seats = parent->seatCountMax;
    std::vector<qint64> added;
    for (const Tables* child : ordered) {
        // The test that keeps seats from being added twice: a child already on the parent brings
        // neither seats nor a name.
        if (std::find(ids.begin(), ids.end(), child->tableID) != ids.end()) continue;
        ids.push_back(child->tableID);
        added.push_back(child->tableID);
        // Two tables may share a name. The name is then listed once, while both ids and both seat
        // counts are taken, so the two lists need not be equally long.
        if (!names.contains(child->name)) names << child->name;
        seats += child->seatCountMax;
    }
    // For parent T1 with 4 seats and no children, merging tables 7 (T7, 2 seats) and 9 (T9, 6
    // seats) gives ids "7,9", names "T1,T7,T9" and 4 + 2 + 6 = 12 seats.
    zt_core::MergeTableData stored{parent->tableID, idsText(ids), names.join(QLatin1Char(',')), seats};
    // Nothing new means nothing written. The caller still gets the merge as it is stored.
    if (added.empty()) return stored;
    updateTable(db, parent->tableID,
                {{QStringLiteral("seat_count_max"), stored.seatCountMax},
                 {QStringLiteral("merged_table_ids"), stored.mergedTableIds},
                 {QStringLiteral("merged_table_names"), stored.mergedTableNames}});
    // Only the children added now are marked; those already on the parent keep their rows
    // untouched.
    executeWhereIn(db,
                   QStringLiteral("UPDATE \"table_entity\" SET \"is_merged\" = 1, \"merge_parent_table_i_d\" = ? "
                                  "WHERE \"table_i_d\" IN "),
                   {parent->tableID}, added);
    return stored;
}

// Reverses mergeOnWorker from the parent's stored id list. False without a write means the table
// is unknown or has no children.
bool unMergeOnWorker(SQLite::Database& db, qint64 parentTableId) {
    const std::optional<Tables> parent = firstTable(db, parentTableId);
    if (!parent || !parent->mergedTableIds || parent->mergedTableIds->isEmpty()) return false;
    std::vector<qint64> children = TableDao::tableIdsOf(*parent->mergedTableIds);
    // Repeats are removed because the number of ids is compared with the number of changed rows at
    // the end: "7,7,9" must count as two children.
    std::sort(children.begin(), children.end());
    children.erase(std::unique(children.begin(), children.end()), children.end());
    qint64 childSeats = 0;
    for (const Tables& child : readAllWhereIn<Tables>(db, kSelectTables + QStringLiteral(" WHERE \"table_i_d\" IN "),
                                                      children)) {
        childSeats += child.seatCountMax;
    }
    // Takes off the seats the merge had added: 12 - (2 + 6) leaves 4. The ids go back to NULL but
    // the names to an empty text.
    const int parentReset = execute(db,
                                    QStringLiteral("UPDATE \"table_entity\" SET \"seat_count_max\" = ?, "
                                                   "\"merged_table_ids\" = NULL, \"merged_table_names\" = '' "
                                                   "WHERE \"table_i_d\" = ?"),
                                    {parent->seatCountMax - childSeats, parentTableId});
    const int childrenReset = executeWhereIn(
        db,
        QStringLiteral("UPDATE \"table_entity\" SET \"is_merged\" = 0, \"merge_parent_table_i_d\" = -1 "
                       "WHERE \"table_i_d\" IN "),
        {}, children);
    // False when a listed child is no longer stored. Nothing is thrown, so the parent and the
    // remaining children stay reset.
    return parentReset == 1 && childrenReset == static_cast<int>(children.size());
}

// Makes a new child row out of part of the parent's seats. The parent must be stored even for a
// peer's split with checkFree off, otherwise an error is thrown.
qint64 splitOnWorker(SQLite::Database& db, const zt_core::SplitTableData& data, bool checkFree) {
    const Tables parent = [&] {
        auto rows = readAll<Tables>(db, kSelectTables + QStringLiteral(" WHERE \"table_i_d\" = ?"), {data.parentTableID});
        if (rows.size() != 1) {
            throw DatabaseError(
                QStringLiteral("Table %1 to split is not stored").arg(data.parentTableID).toStdString());
        }
        return std::move(rows.front());
    }();
    // A split made here is decided on the rows as stored now: a parent seated
    // since the floor was read, or one that would keep no seat, is not split.
    // A peer's split is applied as it comes (the peer checked), so every
    // terminal keeps the same tables.
    if (checkFree && zt_core::tableStatusFromValue(parent.currentTableStatus) != zt_core::TableStatus::empty) {
        throw TableOperationRefused("Operation not allowed when order is running");
    }
    // Of 4 seats at most 3 can be split off: 3 leaves 1 and passes, 4 leaves 0 and is refused, as
    // is a split of 0 seats.
    if (checkFree && (data.seatCount < 1 || parent.seatCountMax - data.seatCount < 1)) {
        throw TableOperationRefused(
            QStringLiteral("Each table keeps at least one seat: %1 has %2").arg(parent.name).arg(parent.seatCountMax).toStdString());
    }
    // The child takes its place, type and other settings from the parent; its id, name and maximum
    // seats come from the request.
    TableEntityCompanion child;
    child.set(QStringLiteral("table_i_d"), data.splitTableID);
    child.set(QStringLiteral("tableName"), data.splitTableName);
    // An empty status on the parent is written as "EMPTY" on the child, so the new row always
    // carries a status text.
    child.set(QStringLiteral("current_table_status"),
              parent.currentTableStatus.isEmpty() ? QStringLiteral("EMPTY") : parent.currentTableStatus);
    child.set(QStringLiteral("room_i_d"), parent.roomID);
    child.set(QStringLiteral("floor_i_d"), parent.floorID);
    child.set(QStringLiteral("store_i_d"), parent.storeID);
    child.set(QStringLiteral("seat_count_min"), parent.seatCountMin);
    child.set(QStringLiteral("seat_count_max"), data.seatCount);
    child.set(QStringLiteral("table_type_i_d"), parent.tableTypeID);
    child.set(QStringLiteral("created_by"), parent.createdBy);
    child.set(QStringLiteral("creation_time_local"), optionalValue(parent.creationTimeLocal));
    child.set(QStringLiteral("timezone"), parent.timezone);
    child.set(QStringLiteral("is_merged"), false);
    // -1 is the mark for "no parent", the same value unMergeOnWorker writes back.
    child.set(QStringLiteral("merge_parent_table_i_d"), qint64{-1});
    child.set(QStringLiteral("is_split_table"), true);
    child.set(QStringLiteral("merged_table_names"), parent.mergedTableNames);
    // The way back to the parent: unSplitOnWorker finds it through this column alone.
    child.set(QStringLiteral("split_parent_table_i_d"), data.parentTableID);
    child.set(QStringLiteral("is_active"), parent.isActive);
    // A child id in use fails here on the key, which undoes the transaction.
    const qint64 inserted = insertColumns(db, declarationOf<TableEntityTable>(), child.toColumns(), child.toString());
    // The parent's list and seats as stored now, not as the caller saw them:
    // a split received from a peer meanwhile keeps its child and its seats.
    std::vector<qint64> splitIds = TableDao::tableIdsOf(parent.splitTableIDs.value_or(QString()));
    // The parent's list may already name this child, for instance when the layout came with it;
    // the id is then not listed a second time.
    if (std::find(splitIds.begin(), splitIds.end(), data.splitTableID) == splitIds.end()) {
        splitIds.push_back(data.splitTableID);
    }
    // With 6 seats and a split of 2, the parent keeps 4 and the child has the other 2, so the
    // total stays the same.
    const int parentUpdated = updateTable(db, data.parentTableID,
                                          {{QStringLiteral("seat_count_max"), parent.seatCountMax - data.seatCount},
                                           {QStringLiteral("split_table_i_ds"), idsText(splitIds)}});
    // -1 reports that the parent was not updated or that the inserted row's id is not the one
    // asked for. It is a return value and not an error, so the transaction is not undone by it.
    return parentUpdated == 1 && inserted == data.splitTableID ? data.splitTableID : -1;
}

// Gives the child's seats back to its parent and deletes the child. An unknown table, one that is
// not a split child, or one whose parent is gone gives false, and nothing is written.
bool unSplitOnWorker(SQLite::Database& db, qint64 childTableId) {
    const std::optional<Tables> child = firstTable(db, childTableId);
    if (!child || child->splitParentTableID == -1) return false;
    const std::optional<Tables> parent = firstTable(db, child->splitParentTableID);
    if (!parent) return false;
    const QString childText = QString::number(childTableId);
    QStringList kept;
    // The pieces are compared as text and not parsed, so an entry that is not a number is kept
    // instead of raising an error as tableIdsOf would.
    for (const QString& piece : parent->splitTableIDs.value_or(QString()).split(QLatin1Char(','))) {
        const QString id = piece.trimmed();
        if (!id.isEmpty() && id != childText) kept << id;
    }
    // The seats come back, 4 + 2 = 6 in the split example. When no other child remains the list
    // becomes NULL, not an empty text.
    execute(db,
            QStringLiteral("UPDATE \"table_entity\" SET \"seat_count_max\" = ?, \"split_table_i_ds\" = ? "
                           "WHERE \"table_i_d\" = ?"),
            {parent->seatCountMax + child->seatCountMax,
             kept.isEmpty() ? SqlValue() : SqlValue(kept.join(QLatin1Char(','))), parent->tableID});
    return execute(db, QStringLiteral("DELETE FROM \"table_entity\" WHERE \"table_i_d\" = ?"), {childTableId}) == 1;
}

// Holds the three lists as one object, so that a job can share them through a single pointer.
struct LayoutDownload {
    std::vector<zt_core::FloorDTO> floors;
    std::vector<zt_core::RoomDTO> rooms;
    std::vector<zt_core::TableDTO> tables;
};

// Clears all three tables before filling them, so rows missing from the download are gone
// afterwards, split children and running statuses among them. Three empty lists leave three empty
// tables. It relies on the surrounding transaction: a failing row brings the previous layout back.
qint64 replaceLayoutOnWorker(SQLite::Database& db, const LayoutDownload& layout) {
    ConnectionWorker* worker = ConnectionWorker::forDatabase(db);
    for (const QString& name : {QStringLiteral("table_entity"), QStringLiteral("floor_entity"),
                                QStringLiteral("room_entity")}) {
        execute(db, QStringLiteral("DELETE FROM ") + quoteIdentifier(name));
        // SQLite can empty a whole table without calling its update hook for the rows, so the
        // emptied table is reported by name. A connection without a worker is passed over.
        if (worker) worker->noteEmptied(name);
    }
    qint64 sum = 0;
    for (const auto& table : layout.tables) sum += upsertRow<TableEntityTable>(db, TableEntityMapper::toRow(table));
    for (const auto& floor : layout.floors) sum += upsertRow<FloorEntityTable>(db, FloorEntityMapper::toRow(floor));
    for (const auto& room : layout.rooms) sum += upsertRow<RoomEntityTable>(db, RoomEntityMapper::toRow(room));
    return sum;
}

}  // namespace

// Keeps order and repeats and skips blank pieces: "7, 9,," gives 7 and 9. One piece that is not a
// number makes the whole call throw, so a damaged list stops a merge or split and is not cut short
// unnoticed.
std::vector<qint64> TableDao::tableIdsOf(const QString& text) {
    std::vector<qint64> ids;
    for (const QString& piece : text.split(QLatin1Char(','))) {
        const QString trimmed = piece.trimmed();
        if (trimmed.isEmpty()) continue;
        const std::optional<qint64> id = zt_core::parseIntegerText(trimmed.toStdString());
        if (!id) throw DatabaseError(QStringLiteral("Not a table id: \"%1\"").arg(trimmed).toStdString());
        ids.push_back(*id);
    }
    return ids;
}

QCoro::Task<TableDao::Rows> TableDao::getAll() {
    auto statement = attachedDatabase().run([](SQLite::Database& db) { return readAll<Tables>(db, kSelectTables); });
    co_return co_await std::move(statement);
}

QCoro::Task<TableDao::Rows> TableDao::getAllByRoomId(qint64 roomId) {
    auto statement = attachedDatabase().run([roomId](SQLite::Database& db) {
        return readAll<Tables>(db, kSelectTables + QStringLiteral(" WHERE \"room_i_d\" = ?"), {roomId});
    });
    co_return co_await std::move(statement);
}

QCoro::Task<TableDao::Rows> TableDao::getAllByFloorId(qint64 floorId) {
    auto statement = attachedDatabase().run([floorId](SQLite::Database& db) {
        return readAll<Tables>(db, kSelectTables + QStringLiteral(" WHERE \"floor_i_d\" = ?"), {floorId});
    });
    co_return co_await std::move(statement);
}

QCoro::Task<std::optional<Tables>> TableDao::getByTableId(qint64 tableId) {
    auto statement = attachedDatabase().run([tableId](SQLite::Database& db) { return firstTable(db, tableId); });
    co_return co_await std::move(statement);
}

// The same read as getByTableId under a second name; a change to one reaches both.
QCoro::Task<std::optional<Tables>> TableDao::getTableByTableId(qint64 tableId) {
    auto read = getByTableId(tableId);
    co_return co_await std::move(read);
}

// "OPEN" stands only for a table that is not stored. A stored table with an empty status returns
// the empty text.
QCoro::Task<QString> TableDao::getTableState(qint64 tableId) {
    auto statement = attachedDatabase().run(
        [tableId](SQLite::Database& db) { return storedTableStatus(db, tableId).value_or(QStringLiteral("OPEN")); });
    co_return co_await std::move(statement);
}

// Reads the full list again after a change to table_entity and hands all of it to onData, not just
// the changed rows.
std::unique_ptr<WatchQuery> TableDao::observeDB(std::function<void(const Rows&)> onData) {
    return watchTables<Rows>(
        &attachedDatabase().connection(), {QStringLiteral("table_entity")},
        [](SQLite::Database& db) { return readAll<Tables>(db, kSelectTables); }, std::move(onData));
}

// Start time and bill amount each have three outcomes: a clear flag writes NULL and wins over a
// given value, a value is written, and with neither the column is left out of the UPDATE and keeps
// what it has. The status is written in every case.
QCoro::Task<int> TableDao::updateTableStatus(QString status, qint64 tableId, TableStatusChange change) {
    ColumnMap sets{{QStringLiteral("current_table_status"), status}};
    if (change.clearOrderStartTime) {
        sets.push_back({QStringLiteral("order_start_time"), SqlValue()});
    } else if (change.orderStartTime) {
        sets.push_back({QStringLiteral("order_start_time"), *change.orderStartTime});
    }
    if (change.clearBillAmount) {
        sets.push_back({QStringLiteral("running_bill_amount"), SqlValue()});
    } else if (change.billAmount) {
        // Rounded by its exact binary value, halves away from zero: 2.675 is
        // stored as 2.67, 0.125 as 0.13.
        sets.push_back({QStringLiteral("running_bill_amount"), zt_core::NumberFormatter::roundDouble(*change.billAmount)});
    }
    auto statement = attachedDatabase().run(
        [tableId, sets = std::move(sets)](SQLite::Database& db) { return updateTable(db, tableId, sets); });
    co_return co_await std::move(statement);
}

// Reading the status and writing it share one job, with no await between them in which another
// task could take the table. The result is 1 when this call took the table, and 0 when it is
// unknown or not empty.
QCoro::Task<int> TableDao::occupyIfFree(qint64 tableId) {
    auto statement = attachedDatabase().run([tableId](SQLite::Database& db) {
        const std::optional<QString> stored = storedTableStatus(db, tableId);
        if (!stored || zt_core::tableStatusFromValue(*stored) != zt_core::TableStatus::empty) return 0;
        return updateTable(db, tableId, ColumnMap{{QStringLiteral("current_table_status"), QStringLiteral("OCCUPIED")}});
    });
    co_return co_await std::move(statement);
}

// The data is copied into the job, which runs after this call has suspended. A refusal thrown by
// mergeOnWorker reaches the caller through the awaited task.
QCoro::Task<zt_core::MergeTableData> TableDao::mergeTables(zt_core::MergeTableData data, bool checkFree) {
    auto work = tableTransaction<zt_core::MergeTableData>(
        &attachedDatabase(), [data, checkFree](SQLite::Database& db) { return mergeOnWorker(db, data, checkFree); });
    co_return co_await std::move(work);
}

QCoro::Task<bool> TableDao::unMergeTables(qint64 parentTableId) {
    auto work = tableTransaction<bool>(&attachedDatabase(),
                                       [parentTableId](SQLite::Database& db) { return unMergeOnWorker(db, parentTableId); });
    co_return co_await std::move(work);
}

// The id of the child must be chosen beforehand, for example with drawFreeTableId.
QCoro::Task<qint64> TableDao::splitTables(zt_core::SplitTableData data, bool checkFree) {
    auto work = tableTransaction<qint64>(&attachedDatabase(), [data, checkFree](SQLite::Database& db) {
        return splitOnWorker(db, data, checkFree);
    });
    co_return co_await std::move(work);
}

QCoro::Task<bool> TableDao::unSplitTable(qint64 childTableId) {
    auto work = tableTransaction<bool>(&attachedDatabase(),
                                       [childTableId](SQLite::Database& db) { return unSplitOnWorker(db, childTableId); });
    co_return co_await std::move(work);
}

TableDao::RandomDraw TableDao::systemRandomDraw() {
    // bounded() leaves out its upper end, hence the + 1: without it the highest id could never be
    // drawn.
    return [](qint64 low, qint64 high) { return QRandomGenerator::global()->bounded(low, high + 1); };
}

// Reads the used ids of the range once and then draws until one is free. The id is not reserved:
// if another split takes it before the insert, that insert fails on the key.
QCoro::Task<qint64> TableDao::drawFreeTableId(RandomDraw random) {
    auto read = attachedDatabase().run([](SQLite::Database& db) {
        QSet<qint64> used;
        for (const ResultRow& row : selectRows(db,
                                               QStringLiteral("SELECT \"table_i_d\" FROM \"table_entity\" "
                                                              "WHERE \"table_i_d\" BETWEEN ? AND ?"),
                                               {kSplitChildIdMin, kSplitChildIdMax})) {
            used.insert(row.value(kTableKey).toLongLong());
        }
        return used;
    });
    const QSet<qint64> used = co_await std::move(read);
    // Both ends belong to the range, so 10000 to 100000 holds 90001 ids while the difference is
    // 90000. Only a full set of 90001 exceeds it; without this check the loop below would then
    // never end.
    if (used.size() > kSplitChildIdMax - kSplitChildIdMin) {
        throw DatabaseError("Every table id from 10000 to 100000 is in use");
    }
    // At least one id is free here, but the loop ends only if the draw varies. A function that
    // keeps returning one used id would run forever.
    for (;;) {
        const qint64 id = random(kSplitChildIdMin, kSplitChildIdMax);
        if (id < kSplitChildIdMin || id > kSplitChildIdMax) throw StateError("A table id was drawn outside its range");
        if (!used.contains(id)) co_return id;
    }
}

QCoro::Task<qint64> TableDao::replaceLayout(std::vector<zt_core::FloorDTO> floors, std::vector<zt_core::RoomDTO> rooms,
                                            std::vector<zt_core::TableDTO> tables) {
    // Shared and constant, because the transaction copies its function for the job: each copy then
    // costs a pointer and not the whole layout.
    auto layout = std::make_shared<const LayoutDownload>(
        LayoutDownload{std::move(floors), std::move(rooms), std::move(tables)});
    auto work = tableTransaction<qint64>(&attachedDatabase(),
                                         [layout](SQLite::Database& db) { return replaceLayoutOnWorker(db, *layout); });
    co_return co_await std::move(work);
}

}  // namespace zt_database
