#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QStringList>

#include <qcoro/qcorotask.h>

#include "zt_database/daos/dao_clock.h"
#include "zt_database/database/app_database.h"
#include "zt_database/database/watch_query.h"
#include "zt_database/entities/offline_work_rows.h"

namespace zt_database {

// The outbox of the background sync: one task per idempotency key, written
// by the order flow and the payment recovery, sent by the sync engine.
//
// Every write is one statement keyed by the idempotency key, so two writers
// (a second engine over the same file, the recovery dialog beside the
// engine) neither lose each other's change nor collide on a new key.
// Payloads hold whole orders with customer and payment details: they are
// never logged, never copied into last_error by this accessor, and a refused
// write's error shows the payload's length only. Callers pass error texts
// that describe the failure, not the request.
class SyncOutboxDao {
public:
    using Records = std::vector<SyncOutboxRecord>;

    explicit SyncOutboxDao(std::shared_ptr<AppDatabase> database, DaoClock clock = systemDaoClock());

    // The one accessor of a database while anyone holds it: the engine and
    // the screens share it. A new database gets a new one.
    static std::shared_ptr<SyncOutboxDao> forDatabase(std::shared_ptr<AppDatabase> database);

    SyncOutboxEntityTable& table() { return database_->syncOutboxEntity(); }
    AppDatabase& attachedDatabase() { return *database_; }

    // Inserts the task, or overwrites the task of that key: type, payload,
    // priority and the synced flag replaced, retry count 0, next time and
    // error cleared, id and created_at kept. The payload is written as
    // compact JSON text.
    QCoro::Task<void> upsertTask(QString taskType, QString idempotencyKey, zt_core::Json payload, int priority,
                                 bool isSynced = false);
    // Unsynced tasks due now (next_retry_at NULL or at most this second, not
    // stopped), by priority, then oldest first.
    QCoro::Task<Records> getPendingTasks();
    QCoro::Task<void> markSynced(QString idempotencyKey);
    // retry_count + 1 in the statement itself, error and next time set;
    // nothing for an unknown key.
    // A stopped task is left as it is.
    QCoro::Task<void> markAttemptFailed(QString error, QString idempotencyKey, QDateTime nextRetryAt);
    // Refused for a reason no resend can change: kept unsynced (counted as
    // waiting) with the reason as its error, never due again by itself; a
    // new write of the key (upsertTask, forceReenqueueTask) or a retry asked
    // by hand (resetRetry, once the back office is mended) sends it again.
    QCoro::Task<void> markStopped(QString error, QString idempotencyKey);
    static constexpr int kStoppedRetryCount = -1;
    static bool isStopped(const SyncOutboxRecord& record) { return record.retryCount < 0; }
    QCoro::Task<std::optional<SyncOutboxRecord>> getByIdempotencyKey(QString idempotencyKey);
    // Whether an unsynced "refund_order" task voids exactly this order with
    // a cancelled status. A blank id is false without a query.
    QCoro::Task<bool> hasPendingCancelledRefundForOrderId(QString orderId);
    // Unsynced tasks (of one type when one is given); no order.
    std::unique_ptr<WatchQuery> watchUnsyncedTasks(std::function<void(const Records&)> onData,
                                                   QString taskType = {});
    QCoro::Task<int> getPendingCount();
    // The earliest next attempt among the unsynced tasks of these types; a
    // task without a time counts as due now. None when no such task is left
    // (or no type is given). The excluded keys and stopped tasks do not count.
    QCoro::Task<std::optional<QDateTime>> getEarliestRetryAt(QStringList taskTypes, QStringList excludedKeys = {});
    // By priority, newest first within one; every task when includeSynced.
    std::unique_ptr<WatchQuery> watchAllTasks(bool includeSynced, std::function<void(const Records&)> onData);
    // The outbox's size and how much of it is sent, counted in one query
    // rather than read task by task: the backup badge redraws on every
    // change of a table that may hold a hundred thousand tasks.
    struct TaskCounts {
        int total = 0;
        int synced = 0;
        bool operator==(const TaskCounts&) const = default;
    };
    std::unique_ptr<WatchQuery> watchTaskCounts(std::function<void(const TaskCounts&)> onData);
    // Due at once again; retry count and synced flag kept. A stopped task
    // is no longer stopped: its count starts again from 0.
    QCoro::Task<void> resetRetry(QString idempotencyKey);
    QCoro::Task<int> deleteByIdempotencyKey(QString idempotencyKey);
    // The task with the new payload, unsynced and due at once, retry count 0;
    // type, priority and created_at kept. Returns the rows changed: 0, and
    // nothing created, for an unknown key.
    QCoro::Task<int> forceReenqueueTask(QString idempotencyKey, zt_core::Json payload);

    // The task of oldKey moved to newKey with the new payload, unsynced and
    // due at once, in one statement (a refund renumbered after its id was
    // taken must never exist under both keys). Returns the rows changed.
    QCoro::Task<int> rekeyTask(QString oldKey, QString newKey, zt_core::Json payload);
    // The payload of an unsynced task replaced, its tries and times left as
    // they are. Returns the rows changed (0: no such unsynced task).
    QCoro::Task<int> setPayload(QString idempotencyKey, zt_core::Json payload);
    // Whether an unsynced "refund_order" task refunds this order, whatever
    // its status. A blank id is false without a query.
    QCoro::Task<bool> hasPendingRefundForOrderId(QString orderId);

    // Whether an unsynced "order" task is the sale of this proforma invoice
    // (an online order billed on this till whose post has not gone through).
    // A blank id is false without a query.
    QCoro::Task<bool> hasPendingSaleOfProformaInvoice(QString proformaInvoiceId);

    // The LIKE pattern that narrows the refund rows: the member "orderID"
    // with the id as the JSON encoder writes it, with %, _ and \ escaped
    // (used with ESCAPE '\').
    static QString refundOrderIdPattern(const QString& orderId);

private:
    std::shared_ptr<AppDatabase> database_;
    DaoClock clock_;
};

}  // namespace zt_database
