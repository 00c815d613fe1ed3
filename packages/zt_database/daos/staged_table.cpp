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

// The file's own CREATE TABLE of `target` under `staging`'s name: the
// renamed copy then declares exactly what the table declared (an upgraded
// file's column order included).
QString storedDeclarationUnder(SQLite::Database& db, const QString& target, const QString& staging) {
    const auto stored = selectRows(db, QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?"),
                                   {SqlValue(target)});
    if (stored.empty()) throw StateError("A staged download needs the table it replaces.");
    const QString sql = stored.front().value(QStringLiteral("sql")).toString();
    const qsizetype open = sql.indexOf(QLatin1Char('('));
    if (open < 0) throw StateError("A staged download cannot read the table's declaration.");
    return QStringLiteral("CREATE TABLE main.") + quoteIdentifier(staging) + QLatin1Char(' ') + sql.mid(open);
}

}  // namespace

StagedTable::StagedTable(std::shared_ptr<AppDatabase> database, const TableInfo& target, Ending ending)
    : database_(std::move(database)), targetName_(target.actualTableName()), ending_(ending) {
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

QString StagedTable::stagingSchema() const {
    return ending_ == Ending::swap ? QStringLiteral("main") : QStringLiteral("temp");
}

QCoro::Task<void> StagedTable::open() {
    // A copy of the other kind under the same name is dropped too: an
    // unqualified name finds the TEMP one first.
    const QString dropBoth = QStringLiteral("DROP TABLE IF EXISTS temp.") + quoteIdentifier(stagingName());
    const QString dropFile = QStringLiteral("DROP TABLE IF EXISTS main.") + quoteIdentifier(stagingName());
    const QString create = createStatement_;
    auto job = database_->run([dropBoth, dropFile, create, swap = ending_ == Ending::swap, target = targetName_,
                               staging = stagingName()](SQLite::Database& db) {
        execute(db, dropBoth);
        execute(db, dropFile);
        if (swap) {
            execute(db, storedDeclarationUnder(db, target, staging));
            return;
        }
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
    if (ending_ == Ending::swap) return database_->transaction<qint64>([this]() { return renameJob(); });
    return database_->transaction<qint64>([this]() { return swapJob(true); });
}

QCoro::Task<qint64> StagedTable::renameJob() {
    auto job = database_->run([target = targetName_, staging = stagingName()](SQLite::Database& db) {
        // What the old table carries besides its rows and key, in the order
        // it was made; the key's own index comes with the declaration.
        std::vector<QString> carried;
        for (const ResultRow& row : selectRows(db,
                                               QStringLiteral("SELECT sql FROM main.sqlite_master WHERE tbl_name = ? AND "
                                                              "type IN ('index', 'trigger') AND sql IS NOT NULL ORDER BY rowid"),
                                               {SqlValue(target)})) {
            carried.push_back(row.value(QStringLiteral("sql")).toString());
        }
        execute(db, QStringLiteral("DROP TABLE main.") + quoteIdentifier(target));
        // The legacy rename neither checks nor rewrites the other tables'
        // triggers and views: those that name the table keep naming it, and
        // the check would refuse them while the name is free.
        const int legacy = db.execAndGet("PRAGMA legacy_alter_table").getInt();
        db.exec("PRAGMA legacy_alter_table = ON");
        try {
            execute(db, QStringLiteral("ALTER TABLE main.") + quoteIdentifier(staging) + QStringLiteral(" RENAME TO ") +
                            quoteIdentifier(target));
        } catch (...) {
            if (!legacy) db.exec("PRAGMA legacy_alter_table = OFF");
            throw;
        }
        if (!legacy) db.exec("PRAGMA legacy_alter_table = OFF");
        for (const QString& sql : carried) execute(db, sql);
        if (ConnectionWorker* worker = ConnectionWorker::forDatabase(db)) worker->noteReplaced(target);
        return qint64(db.execAndGet("SELECT COUNT(*) FROM main." + quoteIdentifier(target).toStdString()).getInt64());
    });
    co_return co_await std::move(job);
}

QCoro::Task<qint64> StagedTable::mergeIn() {
    return database_->transaction<qint64>([this]() { return swapJob(false); });
}

QCoro::Task<qint64> StagedTable::swapJob(bool emptyFirst) {
    const QString target = QStringLiteral("main.") + quoteIdentifier(targetName_);
    const QString staged = stagingSchema() + QLatin1Char('.') + quoteIdentifier(stagingName());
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
    const QString drop = QStringLiteral("DROP TABLE IF EXISTS ") + stagingSchema() + QLatin1Char('.') +
                         quoteIdentifier(stagingName());
    auto job = database_->run([drop](SQLite::Database& db) { execute(db, drop); });
    co_await std::move(job);
}

}  // namespace zt_database
