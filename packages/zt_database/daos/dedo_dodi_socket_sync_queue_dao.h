#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "zt_core/json/json.h"
#include "zt_database/database/app_database.h"
#include "zt_database/database/watch_query.h"
#include "zt_database/entities/dining_rows.h"

namespace zt_database {

// The queue of fine-dining events this terminal still has to tell the other
// devices of its store, one row per idempotency key, kept until the send
// succeeded or the server echoed the key back. Every write is one statement
// by key, so two writers at once neither collide on a new key nor lose a
// failure count. The frames carry customer details: this accessor never logs
// them, and a refused write's error shows the frame's length only.
class DedoDodiSocketSyncQueueDao {
public:
    using Records = std::vector<DedoDodiSocketSyncQueueRecord>;

    explicit DedoDodiSocketSyncQueueDao(std::shared_ptr<AppDatabase> database) : database_(std::move(database)) {}

    DedoDodiSocketSyncQueueEntityTable& table() { return database_->dedoDodiSocketSyncQueueEntity(); }

    // What a rewrite of a queued key does with the error of its last send.
    enum class LastErrorOnRewrite { cleared, kept };

    // Inserts the event, or overwrites the event of that key in place: the
    // row keeps its id, every other column is the new one, retry count 0 and
    // the error cleared, or kept when asked (the repository keeps it, so the
    // reason an event failed before stays readable after it is queued again).
    // The frame is stored as compact JSON text.
    QCoro::Task<void> upsertTask(qint64 createdAtMillis, QString eventIdempotencyKey, QString eventName, int priority,
                                 zt_core::Json frame, std::optional<QString> tableId,
                                 LastErrorOnRewrite lastError = LastErrorOnRewrite::cleared);
    // Every row, lower priority first, then oldest first.
    QCoro::Task<Records> getPendingTasks();
    // retry_count + 1 in the statement itself and the error kept; nothing for
    // an unknown key.
    QCoro::Task<void> markAttemptFailed(QString error, QString eventIdempotencyKey);
    QCoro::Task<void> deleteByIdempotencyKey(QString eventIdempotencyKey);
    // The rows of those tables; an empty list runs no statement.
    QCoro::Task<void> deleteTasksByTableIds(QStringList tableIds);
    QCoro::Task<std::optional<DedoDodiSocketSyncQueueRecord>> getByIdempotencyKey(QString eventIdempotencyKey);
    // The table ids of the queued rows (NULL and empty left out, "-1" kept),
    // now and after every committed change of the queue.
    std::unique_ptr<WatchQuery> watchPendingTableIds(std::function<void(const QSet<QString>&)> onData);

private:
    std::shared_ptr<AppDatabase> database_;
};

}  // namespace zt_database
