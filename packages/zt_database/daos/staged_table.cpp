#include "zt_database/daos/staged_table.h"

#include <SQLiteCpp/Database.h>

namespace zt_database {

namespace {

QString stagedCopyName(const QString& target) { return QStringLiteral("zt_staged_") + target; }

// The target's own indices (those of a CREATE INDEX over plain columns) made
// again on the staging copy. With the same columns, defaults and indices, the
// swap's INSERT ... SELECT * into the emptied table is copied by SQLite as
// stored, rows and index entries in order, instead of written row by row.
void copyIndices(SQLite::Database& db, const QString& target, const QString& staging) {
    const auto indices =
        selectRows(db, QStringLiteral("PRAGMA main.index_list(%1)").arg(quoteIdentifier(target)));
    for (const ResultRow& index : indices) {
        if (index.value(QStringLiteral("origin")).toString() != QLatin1String("c") ||
            index.value(QStringLiteral("partial")).toLongLong() != 0) {
            continue;
        }
        const QString name = index.value(QStringLiteral("name")).toString();
        QStringList keys;
        for (const ResultRow& column :
             selectRows(db, QStringLiteral("PRAGMA main.index_xinfo(%1)").arg(quoteIdentifier(name)))) {
            if (column.value(QStringLiteral("key")).toLongLong() != 1) continue;
            if (column.value(QStringLiteral("cid")).toLongLong() < 0) {
                keys.clear();  // over an expression: left to the row-by-row copy
                break;
            }
            keys << quoteIdentifier(column.value(QStringLiteral("name")).toString()) + QStringLiteral(" COLLATE ") +
                        quoteIdentifier(column.value(QStringLiteral("coll")).toString()) +
                        (column.value(QStringLiteral("desc")).toLongLong() ? QStringLiteral(" DESC") : QString());
        }
        if (keys.isEmpty()) continue;
        execute(db, QStringLiteral("CREATE %1INDEX temp.%2 ON %3 (%4)")
                        .arg(index.value(QStringLiteral("unique")).toLongLong() ? QStringLiteral("UNIQUE ") : QString(),
                             quoteIdentifier(stagedCopyName(name)), quoteIdentifier(staging),
                             keys.join(QStringLiteral(", "))));
    }
}

// Whether the file's table has the declared columns in the declared order
// (a column added by an upgrade may stand elsewhere): only then is
// SELECT * of the staging copy the table's row.
bool hasDeclaredColumnOrder(SQLite::Database& db, const QString& target, const QStringList& declared) {
    QStringList stored;
    for (const ResultRow& column : selectRows(db, QStringLiteral("PRAGMA main.table_info(%1)").arg(quoteIdentifier(target)))) {
        stored << column.value(QStringLiteral("name")).toString();
    }
    return stored == declared;
}

}  // namespace

StagedTable::StagedTable(std::shared_ptr<AppDatabase> database, const TableInfo& target)
    : database_(std::move(database)), targetName_(target.actualTableName()) {
    QStringList columns;
    for (const Column& c : target.columns()) {
        if (c.spec().references) throw StateError("A staged download cannot copy a table with references.");
        columns << quoteIdentifier(c.sqlName());
        columnNames_ << c.sqlName();
    }
    columnList_ = columns.join(QStringLiteral(", "));
    staging_ = target.withActualName(stagedCopyName(targetName_));
    // The table's own declaration under the staging name, as a TEMP table:
    // the same key, so the staged upserts merge a record sent twice.
    createStatement_ = staging_->createStatement();
    createStatement_.replace(0, QStringLiteral("CREATE TABLE").size(), QStringLiteral("CREATE TEMP TABLE"));
}

QCoro::Task<void> StagedTable::open() {
    const QString drop = QStringLiteral("DROP TABLE IF EXISTS temp.") + quoteIdentifier(stagingName());
    const QString create = createStatement_;
    auto job = database_->run([drop, create, target = targetName_, staging = stagingName()](SQLite::Database& db) {
        execute(db, drop);
        execute(db, create);
        copyIndices(db, target, staging);
    });
    co_await std::move(job);
}

QCoro::Task<qint64> StagedTable::stageEach(std::size_t count,
                                           std::function<bool(SQLite::Database&, const TableInfo&, std::size_t)> write) {
    auto shared = std::make_shared<const std::function<bool(SQLite::Database&, const TableInfo&, std::size_t)>>(
        std::move(write));
    std::shared_ptr<const TableInfo> staging = staging_;
    std::vector<std::function<qint64(SQLite::Database&)>> jobs;
    for (std::size_t start = 0; start < count; start += kChunkRows) {
        const std::size_t end = std::min(count, start + kChunkRows);
        jobs.push_back([shared, staging, start, end](SQLite::Database& db) {
            qint64 written = 0;
            for (std::size_t i = start; i < end; ++i) written += (*shared)(db, *staging, i) ? 1 : 0;
            return written;
        });
    }
    return runJobs(std::move(jobs));
}

QCoro::Task<qint64> StagedTable::runJobs(std::vector<std::function<qint64(SQLite::Database&)>> jobs) {
    auto shared = std::make_shared<std::vector<std::function<qint64(SQLite::Database&)>>>(std::move(jobs));
    return database_->transaction<qint64>([this, shared]() { return runJobsInTransaction(shared); });
}

QCoro::Task<qint64> StagedTable::runJobsInTransaction(
    std::shared_ptr<std::vector<std::function<qint64(SQLite::Database&)>>> jobs) {
    qint64 sum = 0;
    for (auto& job : *jobs) {
        auto one = database_->run(job);
        sum += co_await std::move(one);
    }
    co_return sum;
}

QCoro::Task<qint64> StagedTable::swapIn() {
    return database_->transaction<qint64>([this]() { return swapJob(true); });
}

QCoro::Task<qint64> StagedTable::mergeIn() {
    return database_->transaction<qint64>([this]() { return swapJob(false); });
}

QCoro::Task<qint64> StagedTable::swapJob(bool emptyFirst) {
    const QString target = QStringLiteral("main.") + quoteIdentifier(targetName_);
    const QString staged = QStringLiteral("temp.") + quoteIdentifier(stagingName());
    const QString name = targetName_;
    const QString copy = QString::fromLatin1(emptyFirst ? "INSERT INTO " : "INSERT OR REPLACE INTO ") + target + QStringLiteral(" (") + columnList_ +
                         QStringLiteral(") SELECT ") + columnList_ + QStringLiteral(" FROM ") + staged;
    const QString wholeRows = QStringLiteral("INSERT INTO ") + target + QStringLiteral(" SELECT * FROM ") + staged;
    auto job = database_->run([target, staged, copy, wholeRows, name, emptyFirst, declared = columnNames_](SQLite::Database& db) {
        bool asStored = false;
        if (emptyFirst) {
            execute(db, QStringLiteral("DELETE FROM ") + target);
            if (ConnectionWorker* worker = ConnectionWorker::forDatabase(db)) worker->noteEmptied(name);
            asStored = hasDeclaredColumnOrder(db, name, declared);
        }
        const qint64 copied = execute(db, asStored ? wholeRows : copy);
        execute(db, QStringLiteral("DROP TABLE ") + staged);
        return copied;
    });
    co_return co_await std::move(job);
}

QCoro::Task<void> StagedTable::discard() {
    const QString drop = QStringLiteral("DROP TABLE IF EXISTS temp.") + quoteIdentifier(stagingName());
    auto job = database_->run([drop](SQLite::Database& db) { execute(db, drop); });
    co_await std::move(job);
}

}  // namespace zt_database
