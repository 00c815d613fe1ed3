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
#include "zt_core/models/online_order/online_order_requests.h"
#include "zt_core/models/online_order/update_online_order_status_response.h"
#include "zt_database/entities/dining_rows.h"

namespace zt_core {
class RealtimeUpdateListener;
}
namespace zt_database {
class WatchQuery;
}

namespace zt_data_source {

// The only way to the queue of fine-dining events this terminal still has to
// tell the other terminals of its store: each event is queued here before it
// is sent and deleted once it is acknowledged.
class DedoDodiSocketSyncRepository {
public:
    virtual ~DedoDodiSocketSyncRepository() = default;

    // Inserts the event, or rewrites the row of its key with these values and
    // retry count 0; a rewritten row keeps the error of its last failed send.
    virtual QCoro::Task<void> upsertTask(qint64 createdAtMillis, QString eventIdempotencyKey, QString eventName,
                                         int priority, zt_core::Json request, std::optional<QString> tableId) = 0;
    // Every queued row, lower priority first, then oldest first.
    virtual QCoro::Task<std::vector<zt_database::DedoDodiSocketSyncQueueRecord>> getPendingTasks() = 0;
    virtual QCoro::Task<std::optional<zt_database::DedoDodiSocketSyncQueueRecord>> getByIdempotencyKey(
        QString eventIdempotencyKey) = 0;
    // Retry count + 1 and the error kept; nothing for a key without a row.
    virtual QCoro::Task<void> markAttemptFailed(QString error, QString eventIdempotencyKey) = 0;
    virtual QCoro::Task<void> deleteByIdempotencyKey(QString eventIdempotencyKey) = 0;
    // The rows of those tables; nothing for an empty list.
    virtual QCoro::Task<void> deleteTasksByTableIds(QStringList tableIds) = 0;
    // The non-empty table ids of the queued rows, now and after every change
    // of the queue.
    virtual std::unique_ptr<zt_database::WatchQuery> observePendingTableIds(
        std::function<void(const QSet<QString>&)> onData) = 0;

    // The record of the event keys seen here, which outlives the queue rows:
    // "sent" for this terminal's own events, "applied" for a peer's event
    // carried out here. A key keeps the kind it was first recorded with.
    virtual QCoro::Task<void> recordEventKey(QString eventKey, QString eventName, QString kind, qint64 atMillis) = 0;
    virtual QCoro::Task<std::optional<QString>> eventKeyKind(QString eventKey) = 0;
    // The recorded keys starting with the text, oldest first.
    virtual QCoro::Task<QStringList> eventKeysWithPrefix(QString prefix) = 0;
    virtual QCoro::Task<void> forgetEventKeysBefore(qint64 millis) = 0;
};

// The online-order channel of the main websocket for the store, its messages
// read as realtime updates.
class RealtimeRepository {
public:
    virtual ~RealtimeRepository() = default;

    // Starts connecting with "deviceID", "chainID" and "storeID" and returns
    // at once; how it went shows on the channel's status stream.
    virtual void connect(QString chainId, QString deviceId, QString storeId) = 0;
    // A manual disconnect: the channel does not reconnect by itself.
    virtual void disconnect() = 0;
    // The updates stream (its `updates` signal): one result per message read,
    // one error per message that was not.
    virtual zt_core::RealtimeUpdateListener& updates() = 0;
};

// The status of an aggregator's order at the back office.
class ThirdPartyOrderRepository {
public:
    virtual ~ThirdPartyOrderRepository() = default;

    virtual QCoro::Task<zt_core::UpdateOnlineOrderStatusResponse> updateOnlineOrderStatus(
        qint64 chainId, zt_core::OnlineOrderStatusRequest request) = 0;
};

}  // namespace zt_data_source
