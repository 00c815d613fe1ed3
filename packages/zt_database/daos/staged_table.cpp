#include "zt_database/daos/staged_table.h"

#include <SQLiteCpp/Database.h>

namespace zt_database {

namespace {

QString stagedCopyName(const QString& target) { return QStringLiteral("zt_staged_") + target; }

}  // namespace

StagedTable::StagedTable(std::shared_ptr<AppDatabase> database, const TableInfo& target)
    : database_(std::move(database)), targetName_(target.actualTableName()) {
    QStringList columns;
    for (const Column& c : target.columns()) {
        if (c.spec().references) throw StateError("A staged download cannot copy a table with references.");
        columns << quoteIdentifier(c.sqlName());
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
    auto job = database_->run([drop, create](SQLite::Database& db) {
        execute(db, drop);
        execute(db, create);
    });
    co_await std::move(job);
}

QCoro::Task<qint64> StagedTable::stageEach(std::size_t count,
                                           std::function<void(SQLite::Database&, const TableInfo&, std::size_t)> write) {
    auto shared = std::make_shared<const std::function<void(SQLite::Database&, const TableInfo&, std::size_t)>>(
        std::move(write));
    std::shared_ptr<const TableInfo> staging = staging_;
    std::vector<std::function<qint64(SQLite::Database&)>> jobs;
    for (std::size_t start = 0; start < count; start += kChunkRows) {
        const std::size_t end = std::min(count, start + kChunkRows);
        jobs.push_back([shared, staging, start, end](SQLite::Database& db) {
            for (std::size_t i = start; i < end; ++i) (*shared)(db, *staging, i);
            return static_cast<qint64>(end - start);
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
    auto job = database_->run([target, staged, copy, name, emptyFirst](SQLite::Database& db) {
        if (emptyFirst) {
            execute(db, QStringLiteral("DELETE FROM ") + target);
            if (ConnectionWorker* worker = ConnectionWorker::forDatabase(db)) worker->noteEmptied(name);
        }
        const qint64 copied = execute(db, copy);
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
