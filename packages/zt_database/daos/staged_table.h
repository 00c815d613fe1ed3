#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QStringList>
#include <qcoro/qcorotask.h>

#include "zt_database/daos/base_dao.h"

namespace zt_database {

// A download that replaces a whole table without ever showing it half
// written. Its pages go into a staging copy of the table, and until the
// ending the table keeps every row it had: a page that fails, or a download
// given up or killed, leaves it whole (`discard`, or simply the next `open`,
// removes what was staged). Generic over the table: the caller gives each
// record's columns. One staging copy per table at a time.
//
// Where the copy lives follows the ending the download means to take:
// - `Ending::swap` (a download that replaces the table): a table of the file
//   with the table's own declaration and key but no other index, and
//   `swapIn` makes it the table, in one transaction: the old table dropped,
//   the copy renamed to its name, the old table's indices and triggers made
//   again on it from their stored statements. Each row is written once; a
//   copy a killed download left in the file is dropped by the next `open`.
// - `Ending::merge` (a download that writes over by key): a TEMP table of the
//   connection with the same columns, key and indices, so the file's schema
//   does not change and SQLite copies the staged rows over as stored.
// Either copy takes either ending; the other one is only slower.
class StagedTable {
public:
    enum class Ending { swap, merge };

    // `target` must not declare references (the copy refers to nothing).
    StagedTable(std::shared_ptr<AppDatabase> database, const TableInfo& target, Ending ending = Ending::swap);

    const QString& targetName() const { return targetName_; }
    QString stagingName() const { return staging_->actualTableName(); }
    // "main" or "temp": the schema the staging copy is made in.
    QString stagingSchema() const;

    // A new, empty staging copy (any copy an earlier download left is dropped).
    QCoro::Task<void> open();

    // One page: every record's columns, made on the worker by `columns`,
    // upserted into the staging copy on the table's key, in one transaction
    // and `BaseDao`'s chunks of worker jobs. A record twice in the download
    // ends as one row, as the upserting download did. Returns the records
    // written.
    template <typename Item>
    QCoro::Task<qint64> stage(std::vector<Item> items, std::function<ColumnMap(const Item&)> columns) {
        auto shared = std::make_shared<const std::vector<Item>>(std::move(items));
        return stageEach(shared->size(), [shared, columns = std::move(columns)](SQLite::Database& db,
                                                                               const TableInfo& staging, std::size_t i) {
            upsertColumns(db, staging, columns((*shared)[i]), stagedRecordText);
            return true;
        });
    }
    // The same with each record given as its typed row of the table
    // (entities/row_support.h), the bulk writers' path: each row is tried as
    // a plain insert into the fresh copy, the upsert only for a key staged
    // before.
    //
    // Given `idOf`, a record that the table's write check refuses (a name
    // left empty, a text over its column's bound) is skipped instead of
    // failing the page: its id goes to `refused` and the rest of the page is
    // written. The check runs before any statement, so a refused record
    // leaves nothing behind. Returns the records written.
    template <typename Row, typename Item>
    QCoro::Task<qint64> stageRows(std::vector<Item> items, std::function<Row(const Item&)> row,
                                  std::function<QString(const Item&)> idOf = {},
                                  std::shared_ptr<QStringList> refused = {}) {
        auto shared = std::make_shared<const std::vector<Item>>(std::move(items));
        return stageEach(shared->size(), [shared, row = std::move(row), idOf = std::move(idOf), refused](
                                             SQLite::Database& db, const TableInfo& staging, std::size_t i) -> bool {
            const Row typed = row((*shared)[i]);
            RowSource source = rowSource(typed);
            source.text = [](const void*) { return stagedRecordText(); };
            if (!idOf) {
                upsertNewRowSource(db, staging, source);
                return true;
            }
            try {
                upsertNewRowSource(db, staging, source);
                return true;
            } catch (const InvalidDataException&) {
                if (refused) refused->append(idOf((*shared)[i]));
                return false;
            }
        });
    }

    // The same with the records given as their columns in place: `records`
    // has size() and source(i) (a RowSource valid while it lives), the rows
    // of a page read straight into the values the write binds. A refused
    // record is named by `idOf(i)`; without `idOf` a refusal fails the page,
    // as it does there.
    template <typename Records>
    QCoro::Task<qint64> stageSources(std::shared_ptr<const Records> records, std::function<QString(std::size_t)> idOf,
                                     std::shared_ptr<QStringList> refused) {
        const std::size_t count = records->size();
        return stageEach(count, [records, idOf = std::move(idOf), refused](SQLite::Database& db,
                                                                           const TableInfo& staging, std::size_t i) -> bool {
            RowSource source = records->source(i);
            source.text = [](const void*) { return stagedRecordText(); };
            try {
                upsertNewRowSource(db, staging, source);
                return true;
            } catch (const InvalidDataException&) {
                if (!idOf) throw;
                if (refused) refused->append(idOf(i));
                return false;
            }
        });
    }

    // In one transaction: the staged rows become the table (renamed into its
    // place, or for a TEMP copy the table emptied and the rows copied in),
    // with the table's name, indices and triggers, and its watchers told.
    // A failure undoes all of it. Returns the rows the table then holds.
    QCoro::Task<qint64> swapIn();
    // The same for a download that writes over by key and removes nothing:
    // in one transaction each staged row replaces the table's row of its key
    // (or is added), the other rows stay, the staging copy is dropped.
    // Returns the rows brought in.
    QCoro::Task<qint64> mergeIn();
    // Drops the staging copy; the table is not touched.
    QCoro::Task<void> discard();

    static constexpr std::size_t kChunkRows = 2000;

private:
    static QString stagedRecordText() { return QStringLiteral("<staged record>"); }
    // Writes records 0 .. count-1 with `write` (on the worker; false for a
    // record it skipped), in one transaction and chunks of kChunkRows per
    // worker job. Returns the records written.
    QCoro::Task<qint64> stageEach(std::size_t count,
                                  std::function<bool(SQLite::Database&, const TableInfo&, std::size_t)> write);
    QCoro::Task<qint64> runJobs(std::vector<std::function<qint64(SQLite::Database&)>> jobs);
    QCoro::Task<qint64> runJobsInTransaction(std::shared_ptr<std::vector<std::function<qint64(SQLite::Database&)>>> jobs);
    QCoro::Task<qint64> swapJob(bool emptyFirst);
    QCoro::Task<qint64> renameJob();

    std::shared_ptr<AppDatabase> database_;
    QString targetName_;
    QString columnList_;
    QStringList columnNames_;  // the declared SQL names, in order
    QString createStatement_;  // of the TEMP copy
    Ending ending_;
    std::shared_ptr<const TableInfo> staging_;
};

}  // namespace zt_database
