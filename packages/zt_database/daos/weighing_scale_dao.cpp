/*
 * Stores the saved weighing scales and keeps track of which one is the default. Single reads and
 * edits are one statement each, while changes of the default run two statements in one worker job
 * inside a transaction. Lists, whether watched or read once, share one query and so one order.
 */
#include "zt_database/daos/weighing_scale_dao.h"

#include <SQLiteCpp/Database.h>

namespace zt_database {

namespace {

// Descending order on the flag puts 1 before 0: with B as default and A and C not, the list is B,
// A, C.
const QString kSelectScales = QStringLiteral(
    "SELECT * FROM \"weighing_scale_entity\" ORDER BY \"is_default\" DESC, \"display_name\" ASC, \"system_name\" ASC");

// Only the flag changes: the scale that loses it keeps its updated_at.
int clearDefaultScale(SQLite::Database& db) {
    // The WHERE keeps rows that are already 0 untouched, so with no default set nothing is written
    // and no row change is reported.
    return execute(db, QStringLiteral("UPDATE \"weighing_scale_entity\" SET \"is_default\" = 0 WHERE \"is_default\" = 1"));
}

}  // namespace

std::unique_ptr<WatchQuery> WeighingScaleDao::watchAll(std::function<void(const Rows&)> onData,
                                                      WatchQuery::ErrorHandler onError) {
    return watchTables<Rows>(
        &attachedDatabase().connection(), {QStringLiteral("weighing_scale_entity")},
        [](SQLite::Database& db) { return readAll<SavedWeighingScale>(db, kSelectScales); }, std::move(onData),
        std::move(onError));
}

QCoro::Task<WeighingScaleDao::Rows> WeighingScaleDao::getAll() {
    auto statement =
        attachedDatabase().run([](SQLite::Database& db) { return readAll<SavedWeighingScale>(db, kSelectScales); });
    co_return co_await std::move(statement);
}

QCoro::Task<std::optional<SavedWeighingScale>> WeighingScaleDao::getByScaleId(QString id) {
    auto statement = attachedDatabase().run([id](SQLite::Database& db) -> std::optional<SavedWeighingScale> {
        auto rows = readAll<SavedWeighingScale>(
            db, QStringLiteral("SELECT * FROM \"weighing_scale_entity\" WHERE \"id\" = ?"), {SqlValue(id)});
        // An unknown id is an empty result, not an error.
        if (rows.empty()) return std::nullopt;
        return std::move(rows.front());
    });
    co_return co_await std::move(statement);
}

QCoro::Task<void> WeighingScaleDao::saveScale(SavedWeighingScale row) {
    table();
    AppDatabase* database = &attachedDatabase();
    auto work = database->transaction<void>([database, row = std::move(row)]() -> QCoro::Task<void> {
        auto both = database->run([row](SQLite::Database& db) {
            // Clearing must come before the upsert, or it would wipe the flag just saved. With A
            // as default, saving B as default leaves A at 0 and B at 1. Saving a row that is not
            // the default skips the clearing, so another scale's flag stays.
            if (row.isDefault) clearDefaultScale(db);
            upsertRow<WeighingScaleEntityTable>(db, row);
        });
        co_await std::move(both);
    });
    co_await std::move(work);
}

QCoro::Task<void> WeighingScaleDao::setDefaultScale(QString id) {
    // Taken before the work is queued, so updated_at is the time of the call even when the write
    // waits behind another transaction.
    const qint64 now = nowMillis();
    AppDatabase* database = &attachedDatabase();
    auto work = database->transaction<void>([database, id = std::move(id), now]() -> QCoro::Task<void> {
        auto both = database->run([id, now](SQLite::Database& db) {
            // A scale that is already the default is cleared and set again, which still renews its
            // updated_at.
            clearDefaultScale(db);
            execute(db,
                    QStringLiteral(
                        "UPDATE \"weighing_scale_entity\" SET \"is_default\" = 1, \"updated_at\" = ? WHERE \"id\" = ?"),
                    {SqlValue(now), SqlValue(id)});
        });
        co_await std::move(both);
    });
    co_await std::move(work);
}

// Gives the number of rows changed, so 0 tells the caller that the id is unknown.
QCoro::Task<int> WeighingScaleDao::updateDisplayName(QString id, QString displayName) {
    const qint64 now = nowMillis();
    auto statement = attachedDatabase().run([id, displayName, now](SQLite::Database& db) {
        return execute(
            db,
            QStringLiteral("UPDATE \"weighing_scale_entity\" SET \"display_name\" = ?, \"updated_at\" = ? WHERE \"id\" = ?"),
            {SqlValue(displayName), SqlValue(now), SqlValue(id)});
    });
    co_return co_await std::move(statement);
}

// Deleting the default scale does not promote another: the list then has no default until one is
// set.
QCoro::Task<int> WeighingScaleDao::deleteById(QString id) {
    auto statement = attachedDatabase().run([id](SQLite::Database& db) {
        return execute(db, QStringLiteral("DELETE FROM \"weighing_scale_entity\" WHERE \"id\" = ?"), {SqlValue(id)});
    });
    co_return co_await std::move(statement);
}

}  // namespace zt_database
