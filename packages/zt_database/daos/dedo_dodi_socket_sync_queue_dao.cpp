#include "zt_database/daos/dedo_dodi_socket_sync_queue_dao.h"

#include <SQLiteCpp/Database.h>

#include "zt_database/daos/base_dao.h"
#include "zt_database/daos/value_list_query.h"

namespace zt_database {

namespace {

const QString kQueueTable = QStringLiteral("zeza_rovu_socket_sync_queue_entity");
const QString kSelectQueue = QStringLiteral("SELECT * FROM \"zeza_rovu_socket_sync_queue_entity\"");

}  // namespace

QCoro::Task<void> DedoDodiSocketSyncQueueDao::upsertTask(qint64 createdAtMillis, QString eventIdempotencyKey,
                                                         QString eventName, int priority, zt_core::Json frame,
                                                         std::optional<QString> tableId,
                                                         LastErrorOnRewrite lastError) {
    DedoDodiSocketSyncQueueEntityCompanion c;
    c.set(QStringLiteral("event_name"), eventName);
    c.set(QStringLiteral("event_idempotency_key"), eventIdempotencyKey);
    c.set(QStringLiteral("request_json"), QString::fromStdString(frame.dump()));
    c.set(QStringLiteral("table_id"), optionalValue(tableId));
    c.set(QStringLiteral("priority"), priority);
    c.set(QStringLiteral("created_at_millis"), createdAtMillis);
    c.set(QStringLiteral("retry_count"), 0);
    // Left out of the statement, a new row takes NULL and a rewritten one keeps its error.
    if (lastError == LastErrorOnRewrite::cleared) c.set(QStringLiteral("last_error"), SqlValue());
    declarationOf<DedoDodiSocketSyncQueueEntityTable>().validateIntegrity(
        c.toColumns(), true, [&c] { return c.redactedText({QStringLiteral("request_json")}); });
    const ColumnMap columns = c.toColumns();
    auto statement = database_->run([columns](SQLite::Database& db) {
        upsertOnUniqueColumn(db, kQueueTable, columns, QStringLiteral("event_idempotency_key"));
    });
    co_await std::move(statement);
}

QCoro::Task<DedoDodiSocketSyncQueueDao::Records> DedoDodiSocketSyncQueueDao::getPendingTasks() {
    auto statement = database_->run([](SQLite::Database& db) {
        return readAll<DedoDodiSocketSyncQueueRecord>(
            db, kSelectQueue + QStringLiteral(" ORDER BY \"priority\" ASC, \"created_at_millis\" ASC"));
    });
    co_return co_await std::move(statement);
}

QCoro::Task<void> DedoDodiSocketSyncQueueDao::markAttemptFailed(QString error, QString eventIdempotencyKey) {
    auto statement = database_->run([error, eventIdempotencyKey](SQLite::Database& db) {
        execute(db,
                QStringLiteral("UPDATE \"zeza_rovu_socket_sync_queue_entity\" SET \"retry_count\" = \"retry_count\" + 1, "
                               "\"last_error\" = ? WHERE \"event_idempotency_key\" = ?"),
                {error, eventIdempotencyKey});
    });
    co_await std::move(statement);
}

QCoro::Task<void> DedoDodiSocketSyncQueueDao::deleteByIdempotencyKey(QString eventIdempotencyKey) {
    auto statement = database_->run([eventIdempotencyKey](SQLite::Database& db) {
        execute(db, QStringLiteral("DELETE FROM \"zeza_rovu_socket_sync_queue_entity\" WHERE \"event_idempotency_key\" = ?"),
                {eventIdempotencyKey});
    });
    co_await std::move(statement);
}

QCoro::Task<void> DedoDodiSocketSyncQueueDao::deleteTasksByTableIds(QStringList tableIds) {
    if (tableIds.isEmpty()) co_return;
    std::vector<QString> ids(tableIds.begin(), tableIds.end());
    auto statement = database_->run([ids = std::move(ids)](SQLite::Database& db) {
        executeWhereIn(db, QStringLiteral("DELETE FROM \"zeza_rovu_socket_sync_queue_entity\" WHERE \"table_id\" IN "), {},
                       ids);
    });
    co_await std::move(statement);
}

QCoro::Task<std::optional<DedoDodiSocketSyncQueueRecord>> DedoDodiSocketSyncQueueDao::getByIdempotencyKey(
    QString eventIdempotencyKey) {
    auto statement = database_->run(
        [eventIdempotencyKey](SQLite::Database& db) -> std::optional<DedoDodiSocketSyncQueueRecord> {
            auto rows = readAll<DedoDodiSocketSyncQueueRecord>(
                db, kSelectQueue + QStringLiteral(" WHERE \"event_idempotency_key\" = ? LIMIT 1"), {eventIdempotencyKey});
            if (rows.empty()) return std::nullopt;
            return std::move(rows.front());
        });
    co_return co_await std::move(statement);
}

std::unique_ptr<WatchQuery> DedoDodiSocketSyncQueueDao::watchPendingTableIds(
    std::function<void(const QSet<QString>&)> onData) {
    return watchTables<QSet<QString>>(
        &database_->connection(), {kQueueTable},
        [](SQLite::Database& db) {
            QSet<QString> ids;
            for (const ResultRow& row : selectRows(db, QStringLiteral("SELECT DISTINCT \"table_id\" FROM "
                                                                       "\"zeza_rovu_socket_sync_queue_entity\" WHERE "
                                                                       "\"table_id\" IS NOT NULL AND \"table_id\" <> ''"))) {
                ids.insert(row.value(QStringLiteral("table_id")).toString());
            }
            return ids;
        },
        std::move(onData));
}

}  // namespace zt_database
