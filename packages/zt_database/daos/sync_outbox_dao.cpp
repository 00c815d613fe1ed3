/*
 * Stores the tasks of the background sync and answers what is due, what is waiting and whether an
 * order already has a refund or sale on its way. The state of a task lies in three columns:
 * is_synced, retry_count (below 0 means stopped) and next_retry_at (NULL means due now). The
 * methods move a task between these states with single statements, and getPendingTasks and
 * getEarliestRetryAt read them back by the same rules, so a change to one rule must reach both.
 * Questions about payloads go in two steps: a LIKE pattern narrows the rows, then the parsed JSON
 * decides.
 */
#include "zt_database/daos/sync_outbox_dao.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "zt_core/json/json_parse.h"
#include "zt_database/daos/base_dao.h"

namespace zt_database {

namespace {

// Named to the watches as the table they depend on, so it must stay equal to the name written out
// in the SQL below.
const QString kOutboxTable = QStringLiteral("sync_outbox_entity");
const QString kRefundTaskType = QStringLiteral("refund_order");
const QString kOrderTaskType = QStringLiteral("order");

// dump() without an indent puts no space after a colon. The LIKE patterns below look for
// "orderID":"..." in just this form, so payloads written with indentation would no longer be
// found.
QString compactText(const zt_core::Json& payload) { return QString::fromStdString(payload.dump()); }

// The refused write's error names the columns; the payload shows only its length.
void validateOutbox(const SyncOutboxEntityCompanion& c, bool isInserting) {
    declarationOf<SyncOutboxEntityTable>().validateIntegrity(c.toColumns(), isInserting,
                                                             c.redactedText({QStringLiteral("payload_json")}));
}

// The payloads of the unsynced tasks of one type whose text matches the
// pattern (a LIKE with ESCAPE '\'), read as JSON.
std::vector<zt_core::Json> unsyncedPayloadsLike(SQLite::Database& db, const QString& taskType, const QString& pattern) {
    // Synced tasks are left out, stopped ones are not: a refund that was refused still counts as
    // pending here.
    const auto rows = selectRows(db,
                                 QStringLiteral("SELECT \"payload_json\" FROM \"sync_outbox_entity\" WHERE "
                                                "\"is_synced\" = 0 AND \"task_type\" = ? AND "
                                                "\"payload_json\" LIKE ? ESCAPE '\\'"),
                                 {taskType, pattern});
    std::vector<zt_core::Json> payloads;
    for (const ResultRow& row : rows) {
        payloads.push_back(zt_core::parseJsonText(row.value(QStringLiteral("payload_json")).toString().toStdString()));
    }
    return payloads;
}

// A refund task of this order, of any status unless cancelledOnly.
bool isOutboxRefundOf(const zt_core::Json& payload, const std::string& orderId, bool cancelledOnly) {
    // Walks down to request.orderID and answers false as soon as a level is missing or of another
    // type. LIKE also ignores the case of ASCII letters in SQLite by default, so a row for "a1"
    // can pass the pattern for "A1"; the exact comparison here turns it away.
    if (!payload.is_object()) return false;
    const auto request = payload.find("request");
    if (request == payload.end() || !request->is_object()) return false;
    // The pattern only narrows: the order id must be the request's own.
    const auto id = request->find("orderID");
    if (id == request->end() || !id->is_string() || id->get<std::string>() != orderId) return false;
    if (!cancelledOnly) return true;
    const auto status = request->find("Status");
    if (status == request->end() || status->is_null()) return false;
    // Both spellings count, in any case and with blanks around them: " cancelled " becomes
    // "CANCELLED". A status that is not a string is compared by its JSON text, so a number simply
    // does not match.
    const QString text =
        QString::fromStdString(status->is_string() ? status->get<std::string>() : status->dump()).toUpper().trimmed();
    return text == QLatin1String("CANCELLED") || text == QLatin1String("CANCELED");
}

}  // namespace

SyncOutboxDao::SyncOutboxDao(std::shared_ptr<AppDatabase> database, DaoClock clock)
    : database_(std::move(database)), clock_(std::move(clock)) {}

std::shared_ptr<SyncOutboxDao> SyncOutboxDao::forDatabase(std::shared_ptr<AppDatabase> database) {
    // A weak pointer, so this function alone keeps neither the accessor nor its database alive.
    // Once the last holder lets go, the next call builds a new accessor.
    static std::weak_ptr<SyncOutboxDao> current;
    auto dao = current.lock();
    // Only the latest database is remembered. Asking for another one replaces the entry, while
    // holders of the earlier accessor keep using theirs.
    if (!dao || dao->database_ != database) {
        dao = std::make_shared<SyncOutboxDao>(std::move(database));
        current = dao;
    }
    return dao;
}

// The columns are checked before the job is queued, so a refused task throws from here and no
// statement runs.
QCoro::Task<void> SyncOutboxDao::upsertTask(QString taskType, QString idempotencyKey, zt_core::Json payload,
                                            int priority, bool isSynced) {
    SyncOutboxEntityCompanion c;
    c.set(QStringLiteral("task_type"), taskType);
    c.set(QStringLiteral("idempotency_key"), idempotencyKey);
    c.set(QStringLiteral("payload_json"), compactText(payload));
    c.set(QStringLiteral("priority"), priority);
    c.set(QStringLiteral("retry_count"), 0);
    // The NULLs are set explicitly because the overwrite touches only the columns named here. Left
    // out, an earlier failure's time and error would stay on the renewed task.
    c.set(QStringLiteral("next_retry_at"), SqlValue());
    c.set(QStringLiteral("last_error"), SqlValue());
    c.set(QStringLiteral("is_synced"), isSynced);
    validateOutbox(c, true);
    // One statement: a known key is overwritten in place (id and created_at
    // stay), and two first writers of one key end as one row without error.
    const ColumnMap columns = c.toColumns();
    auto statement = database_->run([columns](SQLite::Database& db) {
        upsertOnUniqueColumn(db, kOutboxTable, columns, QStringLiteral("idempotency_key"));
    });
    co_await std::move(statement);
}

// The clock is read once, before the job is queued, and the limit is inclusive: at second 1000 a
// task set for 1000 is due and one set for 1001 is not. The test on retry_count keeps stopped
// tasks out, whose next_retry_at is NULL and would otherwise read as due.
QCoro::Task<SyncOutboxDao::Records> SyncOutboxDao::getPendingTasks() {
    const qint64 now = toUnixSeconds(clock_());
    const QString sql = QStringLiteral(
        "SELECT * FROM \"sync_outbox_entity\" WHERE \"is_synced\" = 0 AND \"retry_count\" >= 0 AND "
        "(\"next_retry_at\" IS NULL OR \"next_retry_at\" <= ?) ORDER BY \"priority\" ASC, \"created_at\" ASC");
    auto statement = database_->run([sql, now](SQLite::Database& db) { return readAll<SyncOutboxRecord>(db, sql, {now}); });
    co_return co_await std::move(statement);
}

// Sets the flag alone; retry count, last error and next time stay as the last attempt left them.
// An unknown key changes nothing and raises no error.
QCoro::Task<void> SyncOutboxDao::markSynced(QString idempotencyKey) {
    auto statement = database_->run([idempotencyKey](SQLite::Database& db) {
        execute(db, QStringLiteral("UPDATE \"sync_outbox_entity\" SET \"is_synced\" = 1 WHERE \"idempotency_key\" = ?"),
                {idempotencyKey});
    });
    co_await std::move(statement);
}

// The condition on retry_count protects the stop mark: without it a late failure would raise -1 to
// 0 and the stopped task would be sent again at nextRetryAt.
QCoro::Task<void> SyncOutboxDao::markAttemptFailed(QString error, QString idempotencyKey, QDateTime nextRetryAt) {
    const qint64 next = toUnixSeconds(nextRetryAt);
    // The count is raised by the statement, so two failures recorded at once
    // both count.
    auto statement = database_->run([error, idempotencyKey, next](SQLite::Database& db) {
        execute(db,
                QStringLiteral("UPDATE \"sync_outbox_entity\" SET \"retry_count\" = \"retry_count\" + 1, "
                               "\"last_error\" = ?, \"next_retry_at\" = ? WHERE \"idempotency_key\" = ? AND "
                               "\"retry_count\" >= 0"),
                {error, next, idempotencyKey});
    });
    co_await std::move(statement);
}

// Only an unsynced task can be stopped, so a refusal that arrives after the task was marked as
// sent changes nothing. The count is overwritten with -1, and the number of earlier tries is lost
// with it.
QCoro::Task<void> SyncOutboxDao::markStopped(QString error, QString idempotencyKey) {
    auto statement = database_->run([error, idempotencyKey](SQLite::Database& db) {
        execute(db,
                QStringLiteral("UPDATE \"sync_outbox_entity\" SET \"retry_count\" = ?, \"last_error\" = ?, "
                               "\"next_retry_at\" = NULL WHERE \"idempotency_key\" = ? AND \"is_synced\" = 0"),
                {kStoppedRetryCount, error, idempotencyKey});
    });
    co_await std::move(statement);
}

// Finds the task in any state, synced and stopped ones included; callers that care must look at
// the record.
QCoro::Task<std::optional<SyncOutboxRecord>> SyncOutboxDao::getByIdempotencyKey(QString idempotencyKey) {
    auto statement = database_->run([idempotencyKey](SQLite::Database& db) -> std::optional<SyncOutboxRecord> {
        auto records = readAll<SyncOutboxRecord>(
            db, QStringLiteral("SELECT * FROM \"sync_outbox_entity\" WHERE \"idempotency_key\" = ? LIMIT 1"),
            {idempotencyKey});
        if (records.empty()) return std::nullopt;
        return std::move(records.front());
    });
    co_return co_await std::move(statement);
}

// The id passes through the JSON encoder first, so quotes and backslashes in it look as they do in
// the stored payload, and only then is it escaped for LIKE. The closing quote belongs to the
// pattern: "12" does not match a payload whose order id is "123".
QString SyncOutboxDao::refundOrderIdPattern(const QString& orderId) {
    const QString member = QStringLiteral("\"orderID\":") + QString::fromStdString(zt_core::Json(orderId.toStdString()).dump());
    return likeContainsPattern(member);
}

namespace {

// The shared pointer is taken by value, so the database lives until the suspended task ends,
// whatever happens to the accessor that started it. Payloads are read and parsed inside the job
// and only the answer comes back.
QCoro::Task<bool> pendingRefundOf(std::shared_ptr<AppDatabase> database, QString orderId, bool cancelledOnly) {
    // Trimming serves this test only. A non-blank id is searched and compared as given, blanks
    // included.
    if (orderId.trimmed().isEmpty()) co_return false;
    const QString pattern = SyncOutboxDao::refundOrderIdPattern(orderId);
    const std::string id = orderId.toStdString();
    auto statement = database->run([pattern, id, cancelledOnly](SQLite::Database& db) {
        for (const zt_core::Json& payload : unsyncedPayloadsLike(db, kRefundTaskType, pattern)) {
            if (isOutboxRefundOf(payload, id, cancelledOnly)) return true;
        }
        return false;
    });
    co_return co_await std::move(statement);
}

}  // namespace

// Not a coroutine itself: it hands on the task of pendingRefundOf, which holds the database and
// not this accessor.
QCoro::Task<bool> SyncOutboxDao::hasPendingCancelledRefundForOrderId(QString orderId) {
    return pendingRefundOf(database_, std::move(orderId), true);
}

QCoro::Task<bool> SyncOutboxDao::hasPendingRefundForOrderId(QString orderId) {
    return pendingRefundOf(database_, std::move(orderId), false);
}

// Works like the refund check, but on "order" tasks and with PINumber at the top level of the
// payload instead of inside request. The id is searched as a quoted string, so a payload that
// holds the number as a JSON number does not count.
QCoro::Task<bool> SyncOutboxDao::hasPendingSaleOfProformaInvoice(QString proformaInvoiceId) {
    if (proformaInvoiceId.trimmed().isEmpty()) co_return false;
    const std::string id = proformaInvoiceId.toStdString();
    const QString pattern = likeContainsPattern(QStringLiteral("\"PINumber\":") + QString::fromStdString(zt_core::Json(id).dump()));
    auto statement = database_->run([pattern, id](SQLite::Database& db) {
        // The pattern only narrows: the number must be the sale's own.
        for (const zt_core::Json& payload : unsyncedPayloadsLike(db, kOrderTaskType, pattern)) {
            if (!payload.is_object()) continue;
            const auto number = payload.find("PINumber");
            if (number != payload.end() && number->is_string() && number->get<std::string>() == id) return true;
        }
        return false;
    });
    co_return co_await std::move(statement);
}

// The row itself is kept, with its id, type, priority and created_at; a synced or stopped task
// becomes due as well. The key is unique, so moving onto a key that another task holds fails with
// an error and leaves both rows as they were.
QCoro::Task<int> SyncOutboxDao::rekeyTask(QString oldKey, QString newKey, zt_core::Json payload) {
    const QString text = compactText(payload);
    auto statement = database_->run([oldKey, newKey, text](SQLite::Database& db) {
        return execute(db,
                       QStringLiteral("UPDATE \"sync_outbox_entity\" SET \"idempotency_key\" = ?, \"payload_json\" = ?, "
                                      "\"retry_count\" = 0, \"next_retry_at\" = NULL, \"last_error\" = NULL, "
                                      "\"is_synced\" = 0 WHERE \"idempotency_key\" = ?"),
                       {newKey, text, oldKey});
    });
    co_return co_await std::move(statement);
}

// The test on is_synced sits in the statement, so a task marked as sent since the caller read it
// keeps the payload that was sent. A stopped task gets the new payload but stays stopped.
QCoro::Task<int> SyncOutboxDao::setPayload(QString idempotencyKey, zt_core::Json payload) {
    const QString text = compactText(payload);
    auto statement = database_->run([idempotencyKey, text](SQLite::Database& db) {
        return execute(db,
                       QStringLiteral("UPDATE \"sync_outbox_entity\" SET \"payload_json\" = ? "
                                      "WHERE \"idempotency_key\" = ? AND \"is_synced\" = 0"),
                       {text, idempotencyKey});
    });
    co_return co_await std::move(statement);
}

// The SQL and its values are captured by copy because the query runs again after this call has
// returned, whenever the outbox table changes. An empty type means no filter, not tasks with an
// empty type.
std::unique_ptr<WatchQuery> SyncOutboxDao::watchUnsyncedTasks(std::function<void(const Records&)> onData,
                                                              QString taskType) {
    QString sql = QStringLiteral("SELECT * FROM \"sync_outbox_entity\" WHERE \"is_synced\" = 0");
    std::vector<SqlValue> values;
    if (!taskType.isEmpty()) {
        sql += QStringLiteral(" AND \"task_type\" = ?");
        values.push_back(taskType);
    }
    return watchTables<Records>(
        &database_->connection(), {kOutboxTable},
        [sql, values](SQLite::Database& db) { return readAll<SyncOutboxRecord>(db, sql, values); }, std::move(onData));
}

// Counts every unsynced task, including stopped ones and those whose next time has not come, so it
// can be above 0 while getPendingTasks returns nothing.
QCoro::Task<int> SyncOutboxDao::getPendingCount() {
    auto statement = database_->run([](SQLite::Database& db) {
        return selectCount(db, QStringLiteral("SELECT COUNT(\"id\") AS c FROM \"sync_outbox_entity\" WHERE \"is_synced\" = 0"));
    });
    co_return co_await std::move(statement);
}

// COALESCE puts the present time in place of NULL: at second 1000, tasks with NULL and 1500 give
// 1000. A time already past is returned as stored, so the result can lie before now and the caller
// must expect a wait of zero or less.
QCoro::Task<std::optional<QDateTime>> SyncOutboxDao::getEarliestRetryAt(QStringList taskTypes, QStringList excludedKeys) {
    if (taskTypes.isEmpty()) co_return std::nullopt;
    // A task without a time (its first send was cut off, or it was never
    // tried) is due now, not never.
    QString sql = QStringLiteral("SELECT MIN(COALESCE(\"next_retry_at\", ?)) AS t FROM \"sync_outbox_entity\" "
                                 "WHERE \"is_synced\" = 0 AND \"retry_count\" >= 0 AND \"task_type\" IN (");
    // The present time has to be the first value, because its "?" stands in the SELECT list ahead
    // of those in the WHERE clause.
    std::vector<SqlValue> values{SqlValue(toUnixSeconds(clock_()))};
    for (const QString& type : taskTypes) {
        // The size is 1 while only the time is in the list, which marks the first type; each later
        // one gets a comma.
        sql += values.size() == 1 ? QStringLiteral("?") : QStringLiteral(", ?");
        values.push_back(type);
    }
    sql += QLatin1Char(')');
    // Added only when there are keys to exclude, each bound in the order its mark is written.
    if (!excludedKeys.isEmpty()) {
        sql += QStringLiteral(" AND \"idempotency_key\" NOT IN (");
        for (int i = 0; i < excludedKeys.size(); ++i) {
            sql += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
            values.push_back(excludedKeys[i]);
        }
        sql += QLatin1Char(')');
    }
    auto statement = database_->run([sql, values](SQLite::Database& db) -> std::optional<QDateTime> {
        const auto rows = selectRows(db, sql, values);
        if (rows.empty()) return std::nullopt;
        const SqlValue value = rows.front().value(QStringLiteral("t"));
        // MIN over no rows still returns one row, holding NULL. This is where "no such task is
        // left" is recognised, not at the empty result above.
        if (value.isNull() || !value.isValid()) return std::nullopt;
        return fromUnixSeconds(value.toLongLong());
    });
    co_return co_await std::move(statement);
}

// Sorts the newest first within a priority, the reverse of the sending order in getPendingTasks.
// Stopped tasks are listed in either mode.
std::unique_ptr<WatchQuery> SyncOutboxDao::watchAllTasks(bool includeSynced, std::function<void(const Records&)> onData) {
    const QString sql = QStringLiteral("SELECT * FROM \"sync_outbox_entity\"") +
                        (includeSynced ? QString() : QStringLiteral(" WHERE \"is_synced\" = 0")) +
                        QStringLiteral(" ORDER BY \"priority\" ASC, \"created_at\" DESC");
    return watchTables<Records>(
        &database_->connection(), {kOutboxTable}, [sql](SQLite::Database& db) { return readAll<SyncOutboxRecord>(db, sql, {}); },
        std::move(onData));
}

// With 100 tasks of which 3 are unsynced, the query returns 100 and 100 - 3 = 97. An empty table
// gives 0 and 0.
std::unique_ptr<WatchQuery> SyncOutboxDao::watchTaskCounts(std::function<void(const TaskCounts&)> onData) {
    return watchTables<TaskCounts>(
        &database_->connection(), {kOutboxTable},
        [](SQLite::Database& db) {
            // Both counts read the is_synced index: the total its entries, the
            // synced ones the total less the few still to send ("is_synced" holds 0 or 1).
            SQLite::Statement query(db,
                                    "SELECT count(*), count(*) - (SELECT count(*) FROM \"sync_outbox_entity\" "
                                    "WHERE \"is_synced\" = 0) FROM \"sync_outbox_entity\"");
            TaskCounts counts;
            if (query.executeStep()) {
                counts.total = query.getColumn(0).getInt();
                counts.synced = query.getColumn(1).getInt();
            }
            return counts;
        },
        std::move(onData));
}

// Works on one statement for both cases: MAX(-1, 0) lifts a stopped task to 0, MAX(3, 0) leaves
// three failed tries as 3. A synced task stays synced and is therefore not sent again by this.
QCoro::Task<void> SyncOutboxDao::resetRetry(QString idempotencyKey) {
    // A stopped task's count is only the stop's mark: lifted to 0, else the
    // task would lose its reason and still never be due.
    auto statement = database_->run([idempotencyKey](SQLite::Database& db) {
        execute(db,
                QStringLiteral("UPDATE \"sync_outbox_entity\" SET \"next_retry_at\" = NULL, \"last_error\" = NULL, "
                               "\"retry_count\" = MAX(\"retry_count\", 0) WHERE \"idempotency_key\" = ?"),
                {idempotencyKey});
    });
    co_await std::move(statement);
}

// Removes the task in whatever state it is, unsent ones too. The result is 1, or 0 for an unknown
// key.
QCoro::Task<int> SyncOutboxDao::deleteByIdempotencyKey(QString idempotencyKey) {
    auto statement = database_->run([idempotencyKey](SQLite::Database& db) {
        return execute(db, QStringLiteral("DELETE FROM \"sync_outbox_entity\" WHERE \"idempotency_key\" = ?"),
                       {idempotencyKey});
    });
    co_return co_await std::move(statement);
}

// Takes a task back from any state, synced and stopped included, which setPayload does not do.
QCoro::Task<int> SyncOutboxDao::forceReenqueueTask(QString idempotencyKey, zt_core::Json payload) {
    const QString text = compactText(payload);
    // An UPDATE by key: an unknown key creates nothing, and a change made by
    // another writer since the caller last read is not written back over.
    auto statement = database_->run([idempotencyKey, text](SQLite::Database& db) {
        return execute(db,
                       QStringLiteral("UPDATE \"sync_outbox_entity\" SET \"payload_json\" = ?, \"retry_count\" = 0, "
                                      "\"next_retry_at\" = NULL, \"last_error\" = NULL, \"is_synced\" = 0 "
                                      "WHERE \"idempotency_key\" = ?"),
                       {text, idempotencyKey});
    });
    co_return co_await std::move(statement);
}

}  // namespace zt_database
