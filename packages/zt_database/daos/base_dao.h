#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_database/database/app_database.h"
#include "zt_database/database/protected_column_cipher.h"
#include "zt_database/entities/row_support.h"
#include "zt_database/entities/table_info.h"

namespace zt_database {

// Runs on the worker inside a transaction: deletes the rows of `table`
// whose `keyColumn` is not among `kept` (each key bound into a temporary
// table first); only that delete is announced to the watchers.
int deleteRowsNotKept(SQLite::Database& db, const QString& table, const QString& keyColumn,
                      const std::vector<SqlValue>& kept);

// The write statement of this shape (kind, table, columns in order): the one
// the worker's connection keeps (`worker` from ConnectionWorker::forDatabase),
// else one prepared into `own` for this call. base_dao.cpp's kinds are 0 to 3.
SQLite::Statement& writeStatement(SQLite::Database& db, ConnectionWorker* worker, int kind, const QString& table,
                                  const ColumnMap& columns, const std::function<QString()>& sqlText,
                                  std::unique_ptr<SQLite::Statement>& own);

// Whole-row upsert: the check before a write, then INSERT of the row's
// columns ON CONFLICT over the key DO UPDATE SET the same columns. Runs on the
// worker; returns the row id SQLite reports. The statement of each shape
// (table and columns) is prepared once per connection and kept. `textForm`
// gives the row's text form, asked for only when the check fails.
qint64 upsertColumns(SQLite::Database& db, const TableInfo& table, const ColumnMap& columns,
                     const std::function<QString()>& textForm);
qint64 upsertColumns(SQLite::Database& db, const TableInfo& table, const ColumnMap& columns, const QString& textForm);
// Plain insert after the check before a write.
qint64 insertColumns(SQLite::Database& db, const TableInfo& table, const ColumnMap& columns,
                     const std::function<QString()>& textForm);
qint64 insertColumns(SQLite::Database& db, const TableInfo& table, const ColumnMap& columns, const QString& textForm);

// INSERT of the columns ON CONFLICT on the unique `conflictColumn` DO UPDATE
// SET every other written column to the new value, as one statement: a key
// written twice at once ends as one row without error, and a stored row keeps
// its id and the columns not written. No check before the write (the caller
// checks, with the text form it may show). Runs on the worker.
void upsertOnUniqueColumn(SQLite::Database& db, const QString& table, const ColumnMap& columns,
                          const QString& conflictColumn);

// UPDATE of the given columns on the rows whose `whereColumn` equals the
// value, after the check before an update; returns the rows changed. Column
// names come from the accessors, never from outside; every value is bound.
int updateColumnsWhere(SQLite::Database& db, const TableInfo& table, const ColumnMap& sets, const QString& whereColumn,
                       const SqlValue& whereValue, const std::function<QString()>& textForm);
// A whole typed row of a row class (entities/row_support.h) handed to the
// writers below without knowing its class: its fields in place, its values
// and its text form (the last two only for the paths that need them).
struct RowSource {
    const void* row;
    void (*fields)(const void* row, std::vector<FieldRef>& out);
    std::vector<SqlValue> (*values)(const void* row);
    QString (*text)(const void* row);
};
template <typename Row>
RowSource rowSource(const Row& row) {
    return RowSource{&row, [](const void* r, std::vector<FieldRef>& out) { static_cast<const Row*>(r)->fieldRefs(out); },
                     [](const void* r) { return static_cast<const Row*>(r)->values(); },
                     [](const void* r) { return static_cast<const Row*>(r)->toString(); }};
}
// Whole rows written as upsertColumns, insertColumns and replaceColumns
// write the row's rowColumns (its non-null values), with the same check,
// statement and failures, but without making a value: the check reads the
// fields in place, the statement of the row's shape is found by its columns'
// places, each text is converted once. The path of the bulk writes.
qint64 upsertRowSource(SQLite::Database& db, const TableInfo& table, const RowSource& row);
qint64 insertRowSource(SQLite::Database& db, const TableInfo& table, const RowSource& row);
qint64 replaceRowSource(SQLite::Database& db, const TableInfo& table, const RowSource& row);
// The upsert of a row whose key is most likely not stored yet (a page of a
// download into a staging copy made for it): tried as a plain insert, the
// upsert only when the key is there after all. The same rows as the upsert.
qint64 upsertNewRowSource(SQLite::Database& db, const TableInfo& table, const RowSource& row);

// The same for a whole typed row of `Table`: its non-null columns, its text
// form only when the check fails.
template <typename Table, typename Row>
qint64 upsertRow(SQLite::Database& db, const Row& row) {
    return upsertRowSource(db, declarationOf<Table>(), rowSource(row));
}
template <typename Table, typename Row>
qint64 insertRow(SQLite::Database& db, const Row& row) {
    return insertRowSource(db, declarationOf<Table>(), rowSource(row));
}

// INSERT OR REPLACE of a whole row after the check before a write: a stored
// row with the same key is replaced completely.
qint64 replaceColumns(SQLite::Database& db, const TableInfo& table, const ColumnMap& columns,
                      const std::function<QString()>& textForm);
template <typename Table, typename Row>
qint64 replaceRow(SQLite::Database& db, const Row& row) {
    return replaceRowSource(db, declarationOf<Table>(), rowSource(row));
}

// Every result row of a statement read as a row class whose sealed columns
// (the payment credentials) are opened: the read of a table that has any.
template <typename Row>
std::vector<Row> readAllOpened(SQLite::Database& db, const QString& sql, const std::vector<SqlValue>& values = {}) {
    std::vector<Row> rows;
    for (const ResultRow& result : selectRows(db, sql, values)) {
        std::vector<SqlValue> stored = declarationOf<typename Row::TableType>().readRow(result);
        openSealedValues(db, declarationOf<typename Row::TableType>(), stored);
        rows.push_back(Row::fromValues(stored));
    }
    return rows;
}

// What every table accessor shares: bound to one database object, it writes
// downloaded lists in one transaction, empties its table and counts rows.
template <typename Row, typename Dto, typename Table>
class BaseDao {
public:
    explicit BaseDao(std::shared_ptr<AppDatabase> database) : database_(std::move(database)) {}
    virtual ~BaseDao() = default;

    virtual Table& table() = 0;
    virtual QCoro::Task<qint64> insertDto(Dto dto) = 0;

    AppDatabase& attachedDatabase() { return *database_; }
    std::shared_ptr<AppDatabase> sharedDatabase() const { return database_; }

    // One transaction (a savepoint inside another): each record in order;
    // a failure undoes the whole list and reaches the caller. An accessor
    // whose record write runs on the worker alone (writesOnWorker) has its
    // records written a chunk per worker job, else each record is its own
    // awaited insertDto.
    QCoro::Task<qint64> insertFromNetwork(std::vector<Dto> list) {
        if (!writesOnWorker()) {
            return insertInTransaction<Dto>(std::move(list), [this](Dto dto) { return insertDto(std::move(dto)); });
        }
        table();  // the table objects are made here, never on the worker
        auto items = std::make_shared<const std::vector<Dto>>(std::move(list));
        return database_->transaction<qint64>([this, items]() { return writeChunks(items); });
    }

    // Records a bulk write hands the worker in one job: large enough that
    // the round trips vanish beside the writes, small enough that other
    // callers' statements queued behind the transaction are not starved of
    // the UI thread for long.
    static constexpr std::size_t kChunkRows = 2000;

    template <typename Item>
    QCoro::Task<qint64> insertInTransaction(std::vector<Item> items, std::function<QCoro::Task<qint64>(Item)> write) {
        return database_->transaction<qint64>(
            [items = std::move(items), write = std::move(write)]() { return writeAll<Item>(items, write); });
    }

    // The table emptied and refilled with `list` in one transaction (a
    // savepoint inside another): a failing record leaves the old rows.
    QCoro::Task<qint64> replaceAllFromNetwork(std::vector<Dto> list) {
        auto items = std::make_shared<std::vector<Dto>>(std::move(list));
        return database_->transaction<qint64>([this, items]() { return clearAndWrite(items); });
    }

    QCoro::Task<int> clearTable() {
        const QString name = table().actualTableName();
        const QString sql = QStringLiteral("DELETE FROM ") + quoteIdentifier(name);
        auto statement = database_->run([sql, name](SQLite::Database& db) {
            const int deleted = execute(db, sql);
            if (ConnectionWorker* worker = ConnectionWorker::forDatabase(db)) worker->noteEmptied(name);
            return deleted;
        });
        co_return co_await std::move(statement);
    }

    // COUNT(*), not of a column: only that form lets SQLite count the pages of
    // the table's narrowest index instead of stepping through every row.
    QCoro::Task<int> getCount(const TableInfo& counted) {
        const QString sql = QStringLiteral("SELECT COUNT(*) AS c FROM ") + quoteIdentifier(counted.actualTableName());
        auto statement = database_->run([sql](SQLite::Database& db) {
            const auto rows = selectRows(db, sql);
            return rows.empty() ? 0 : static_cast<int>(rows.front().value(QStringLiteral("c")).toLongLong());
        });
        co_return co_await std::move(statement);
    }

    // Deletes every row whose key (the table's one key column) is not among
    // `keys`, in one statement over a temporary table of the keys: the sweep
    // at the end of a download that upserted every page, so a page that fails
    // leaves the catalogue as it was instead of half emptied. Returns the
    // number of rows deleted; no keys empties the table.
    QCoro::Task<int> deleteAllExcept(std::vector<SqlValue> keys) {
        const QStringList key = table().primaryKey();
        if (key.size() != 1) throw StateError("deleteAllExcept needs a table keyed by one column.");
        const QString name = table().actualTableName();
        auto kept = std::make_shared<const std::vector<SqlValue>>(std::move(keys));
        return database_->transaction<int>([this, name, column = key.front(), kept]() {
            return sweepOnWorker(name, column, kept);
        });
    }

protected:
    // Accessors whose insertDto is one worker job of statements (no await
    // in between) say so and give that job's body as writeOnWorker; their
    // insertDto is then insertOnWorker, so both paths write alike.
    virtual bool writesOnWorker() const { return false; }
    // Runs on the worker thread: only statements on `db` and the table
    // declarations, no state of the accessor that the UI thread changes.
    virtual qint64 writeOnWorker(SQLite::Database& db, const Dto& dto) {
        (void)db;
        (void)dto;
        throw StateError("This accessor writes its records through insertDto only.");
    }
    // One typed row written as one worker job: the whole-row upsert on the
    // table's key, or a plain insert for a table without one.
    // (Plain functions handing back the statement's task: a coroutine per
    // accessor class for each would only add code.)
    QCoro::Task<qint64> upsertOnWorker(Row row) {
        return database_->run([row = std::move(row)](SQLite::Database& db) { return upsertRow<Table>(db, row); });
    }
    QCoro::Task<qint64> insertRowOnWorker(Row row) {
        return database_->run([row = std::move(row)](SQLite::Database& db) { return insertRow<Table>(db, row); });
    }
    QCoro::Task<qint64> insertOnWorker(Dto dto) {
        table();
        return database_->run([this, dto = std::move(dto)](SQLite::Database& db) { return writeOnWorker(db, dto); });
    }

private:
    QCoro::Task<qint64> clearAndWrite(std::shared_ptr<std::vector<Dto>> items) {
        auto clear = clearTable();
        co_await std::move(clear);
        auto write = insertFromNetwork(std::move(*items));
        co_return co_await std::move(write);
    }

    QCoro::Task<qint64> writeChunks(std::shared_ptr<const std::vector<Dto>> items) {
        qint64 sum = 0;
        for (std::size_t start = 0; start < items->size(); start += kChunkRows) {
            const std::size_t end = std::min(items->size(), start + kChunkRows);
            auto chunk = database_->run([this, items, start, end](SQLite::Database& db) {
                qint64 chunkSum = 0;
                for (std::size_t i = start; i < end; ++i) chunkSum += writeOnWorker(db, (*items)[i]);
                return chunkSum;
            });
            sum += co_await std::move(chunk);
        }
        co_return sum;
    }

    template <typename Item>
    static QCoro::Task<qint64> writeAll(std::vector<Item> items, std::function<QCoro::Task<qint64>(Item)> write) {
        qint64 sum = 0;
        for (auto& item : items) {
            auto one = write(std::move(item));
            sum += co_await std::move(one);
        }
        co_return sum;
    }

    QCoro::Task<int> sweepOnWorker(QString name, QString column, std::shared_ptr<const std::vector<SqlValue>> kept) {
        return database_->run(
            [name, column, kept](SQLite::Database& db) { return deleteRowsNotKept(db, name, column, *kept); });
    }

    std::shared_ptr<AppDatabase> database_;
};

}  // namespace zt_database
