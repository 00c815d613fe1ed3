/*
 * Stores each local change as a keyed frame in the outgoing queue and sends it when the socket
 * allows. The sync methods differ in key, event name, payload and table, and then all meet in one
 * method that stores, records and sends. An event goes out directly only when no flush runs and no
 * older row of its table waits; otherwise a flush sends it in an order that keeps each table's
 * events in sequence. A sent row is not deleted here but stays until its key is answered. The
 * flush flags and the connection number are shared between the direct path and the flush, and they
 * can change at each await.
 */
#include "rodi/domain/socket_engine_executor/services/dedo_dodi_socket_sync_service_impl.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <map>
#include <utility>

#include "zt_core/preference/setting_helper.h"
#include "zt_core/json/json_parse.h"
#include "zt_data_source/repository/dedo_dodi_order_repository.h"
#include "zt_data_source/repository/socket_repositories.h"

namespace rodi {

using zt_core::Json;

namespace {

// Gives the ids as one text, for example "4,7"; an empty list gives an empty text.
QString joinedIds(const std::vector<qint64>& ids) {
    QStringList out;
    for (qint64 id : ids) out << QString::number(id);
    return out.join(QLatin1Char(','));
}

// Builds the key as prefix, ids joined with "_", then a time stamp. A merge of tables 4 and 7 into
// 3 gives "merge_3_4,7_" and the stamp. The stamp makes a repeat of the same operation a new event
// with its own key, so it does not fall together with the earlier row.
QString keyOf(const QString& prefix, const QStringList& ids) {
    return prefix + ids.join(QLatin1Char('_')) + QLatin1Char('_') +
           QString::number(DedoDodiSocketSyncServiceImpl::keyStamp());
}

// Keeps the recorded reason from being blank when the result brings no text of its own.
QString sendFailure(const zt_core::SocketResult& result, const char* fallback) {
    const QString message = result.errorMessage();
    return message.isEmpty() ? QString::fromLatin1(fallback) : message;
}

// The frame a row keeps; one that does not read (or nests too deep) is the
// discarded value, and names no table of its own.
Json queuedRequestOf(const zt_database::DedoDodiSocketSyncQueueRecord& row) {
    return zt_core::parseJsonTextOrLog(row.requestJson.toStdString(), QStringLiteral("A queued socket frame"),
                                       QStringLiteral("DedoDodiSocketSync"));
}

// The tables a queued frame concerns: its row's table and, for a transfer,
// the table the order moves to. "-1" is no table.
QStringList tablesOf(const zt_database::DedoDodiSocketSyncQueueRecord& row, const Json& frame) {
    QStringList out;
    const auto add = [&out](const QString& id) {
        if (!id.isEmpty() && id != u"-1" && !out.contains(id)) out << id;
    };
    add(row.tableId.value_or(QString()));
    if (row.eventName == u"CHANGE_TABLE" && frame.is_object()) {
        const auto payload = frame.find("payload");
        if (payload != frame.end() && payload->is_object()) {
            const auto to = payload->find("newTableID");
            if (to != payload->end() && to->is_number_integer()) add(QString::number(to->get<qint64>()));
        }
    }
    return out;
}

}  // namespace

Json DedoDodiSocketSyncTask::toJson() const {
    return Json{{"eventName", eventName},
                {"eventIdempotencyKey", eventIdempotencyKey},
                {"request", request},
                {"createdAtMillis", createdAtMillis}};
}

DedoDodiSocketSyncServiceImpl::DedoDodiSocketSyncServiceImpl(Parts parts) : parts_(std::move(parts)) {}

// The number is stored with the row and gives the order a flush starts from. A name that is not
// listed, such as "COMPLETE_ORDER", gets 100, which is above all listed numbers.
int DedoDodiSocketSyncServiceImpl::priorityForEvent(const QString& eventName) {
    static const std::pair<const char*, int> kPriorities[] = {
        {"RESERVE_TABLE", 10}, {"MERGE_TABLE", 15},  {"SPLIT_TABLE", 16},   {"KOT_PRINT", 20},
        {"TAKE_AWAY_AND_QSR_ORDER", 21}, {"CHANGE_TABLE", 22}, {"KOT_DELIVERED", 23}, {"KOT_PREPARED", 24},
        {"KOT_VOID", 25},      {"UPDATE_ORDER", 29}, {"BILL_PRINT", 30},    {"SPLIT_ORDER", 31},
        {"RE_OPEN_TABLE", 35}, {"OPEN_TABLE", 40},
    };
    for (const auto& [name, priority] : kPriorities) {
        if (eventName == QLatin1String(name)) return priority;
    }
    return 100;
}

// Microseconds of the system clock, used in the keys. The queue's creation time is the same clock
// divided by 1000, so two rows can share a creation time and still have different keys.
qint64 DedoDodiSocketSyncServiceImpl::keyStamp() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Say the input is C (table 9, created 300), B (table 4, created 200), A (table 4, created 100). C
// goes first, as nothing older shares its table. B is then held back by A, so A goes next and B
// last: C, A, B. Rows without a table neither wait nor hold others back.
std::vector<DedoDodiSocketSyncTask> DedoDodiSocketSyncServiceImpl::flushOrder(
    std::vector<DedoDodiSocketSyncTask> tasks) {
    // `tasks` come in priority order. A row may go once no older row (by
    // creation, then by queue position) of one of its tables is still
    // waiting; the oldest waiting row always may, so every row goes.
    const std::size_t n = tasks.size();
    // Marks rows already placed in the result; nothing has gone over the socket at this point.
    std::vector<bool> sent(n, false);
    std::vector<DedoDodiSocketSyncTask> out;
    out.reserve(n);
    // Equal creation times are settled by position, so of two rows exactly one is the older.
    // Without that rule, rows of the same millisecond would have no defined sequence between them.
    const auto olderOf = [&tasks](std::size_t a, std::size_t b) {
        return tasks[a].createdAtMillis < tasks[b].createdAtMillis ||
               (tasks[a].createdAtMillis == tasks[b].createdAtMillis && a < b);
    };
    // Each round places one row. The oldest row still waiting cannot be blocked, so a round always
    // finds one and the loop ends.
    while (out.size() < n) {
        for (std::size_t i = 0; i < n; ++i) {
            if (sent[i]) continue;
            bool blocked = false;
            for (std::size_t j = 0; j < n && !blocked; ++j) {
                if (j == i || sent[j] || !olderOf(j, i)) continue;
                for (const QString& t : tasks[i].tables) {
                    if (tasks[j].tables.contains(t)) {
                        blocked = true;
                        break;
                    }
                }
            }
            if (blocked) continue;
            sent[i] = true;
            out.push_back(tasks[i]);
            // The search starts again from the front after each pick, so a row of better priority
            // that has just become free is taken before the later ones.
            break;
        }
    }
    return out;
}

// A function given in the parts takes the place of the stored setting.
bool DedoDodiSocketSyncServiceImpl::captainApp() const {
    return parts_.captainAppEnabled ? parts_.captainAppEnabled() : zt_core::SettingHelper::isCaptainAppEnabled();
}

// Counts by reading the pending rows. Rows that were sent but not yet answered are still in the
// queue and are counted too.
QCoro::Task<qint64> DedoDodiSocketSyncServiceImpl::pendingCount() {
    const auto queue = parts_.queue;
    auto read = queue->getPendingTasks();
    const auto rows = co_await std::move(read);
    co_return static_cast<qint64>(rows.size());
}

// Closes an operation: the count is read here, after the queue work is done, so it includes the
// row just stored.
QCoro::Task<DedoDodiSocketSyncService::Result> DedoDodiSocketSyncServiceImpl::counted(bool queued,
                                                                                       std::optional<QString> message) {
    auto counting = pendingCount();
    const qint64 count = co_await std::move(counting);
    co_return Result{queued, count, std::move(message)};
}

// The common path of the queued events. The row is stored before any send is tried, so a missing
// connection or a failed send leaves the event in the queue for a later flush. Errors of the queue
// itself are not caught here and reach the caller.
QCoro::Task<DedoDodiSocketSyncService::Result> DedoDodiSocketSyncServiceImpl::queueAndDispatch(QString key,
                                                                                                QString eventName,
                                                                                                Json payload,
                                                                                                QString tableId) {
    // With the setting off this returns before anything is stored, recorded or sent.
    if (!captainApp()) {
        auto result = counted(false);
        co_return co_await std::move(result);
    }
    const int priority = priorityForEvent(eventName);
    Json frame = Json::object();
    frame["eventName"] = eventName;
    frame["eventIdempotencyKey"] = key;
    frame["payload"] = std::move(payload);
    // In milliseconds, the unit in which rows are compared for age. It is taken once, so the row
    // and its key record carry the same time.
    const qint64 createdAt = keyStamp() / 1000;
    const auto queue = parts_.queue;
    const auto adapter = parts_.adapter;
    auto storing = queue->upsertTask(createdAt, key, eventName, priority, frame, tableId);
    co_await std::move(storing);
    // Recorded before the send: the echo can come back before the send's own
    // answer, and it must be known as ours even after its row is gone.
    auto recording = queue->recordEventKey(key, eventName, QStringLiteral("sent"), createdAt);
    co_await std::move(recording);
    bool queued = true;
    // A new event must not overtake the older rows of its table: while a
    // flush runs, or rows of the table still wait, it goes out behind them,
    // in the flush's order.
    bool behind = flushing_;
    // Without a connection nothing would be sent anyway, so the rows are not read. Table "-1"
    // stands for no table, so such an event has no older rows to wait for, though it still goes
    // behind a running flush.
    if (!behind && adapter->isConnected() && tableId != u"-1") {
        auto reading = queue->getPendingTasks();
        const auto rows = co_await std::move(reading);
        // The row just stored is in this list as well and must be left out, or each event would
        // find itself waiting. The tables of a transfer include its target, so a new event of
        // table 9 also waits behind a queued transfer from 4 to 9.
        behind = std::any_of(rows.begin(), rows.end(), [&key, &tableId](const auto& row) {
            return row.eventIdempotencyKey != key && tablesOf(row, queuedRequestOf(row)).contains(tableId);
        });
    }
    if (behind) {
        // Looked at again because a flush may have started during the read above. A running flush
        // is only asked for another round, since its current round may have read the queue before
        // this row was stored. Otherwise a flush is started here, and it finds the row already in
        // the queue.
        if (flushing_) {
            flushAgain_ = true;
        } else {
            auto flushing = flushPending();
            co_await std::move(flushing);
        }
    } else if (adapter->isConnected()) {
        // Reached only with nothing to wait for. Success clears `queued`, but the row is left in
        // place until its key is answered.
        auto sending = adapter->safeSend(QString::fromStdString(frame.dump()));
        const zt_core::SocketResult sent = co_await std::move(sending);
        if (sent.succeeded) {
            queued = false;
        } else {
            // A failed send becomes a note on the row and not an exception; the event remains
            // queued.
            auto marking = queue->markAttemptFailed(sendFailure(sent, "WebSocket send failed"), key);
            co_await std::move(marking);
        }
    }
    auto result = counted(queued);
    co_return co_await std::move(result);
}

// Builds the ticket for both the table and the takeaway case. The payload is mapped before the
// setting is looked at, so bundle text that cannot be read gives the message even with the setting
// off.
QCoro::Task<DedoDodiSocketSyncService::Result> DedoDodiSocketSyncServiceImpl::queueTicket(
    zt_core::CreateKotCommand command, bool takeAway) {
    Json payload;
    // A coroutine cannot await inside a catch block, so the failure is kept in this flag and
    // answered after it.
    bool built = true;
    try {
        payload = kotPrint_.map(command);
    } catch (const std::exception&) {
        built = false;
    }
    if (!built) {
        auto result = counted(false, takeAway ? QStringLiteral("Failed to sync Takeaway Order: Invalid bundle data")
                                              : QStringLiteral("Failed to sync KOT: Invalid bundle data"));
        co_return co_await std::move(result);
    }
    QString tableId = QString::number(command.order.tableID);
    // A takeaway ticket belongs to no table, whatever the order holds. The payload, its summary
    // and the queue row all get -1, so they agree and the ticket is not held back by events of a
    // table.
    if (takeAway) {
        payload["tableID"] = -1;
        if (payload["orderSummary"].is_object()) payload["orderSummary"]["tableID"] = -1;
        tableId = QStringLiteral("-1");
    }
    // The KOT number is part of the key, so two tickets of one order can be told apart by more
    // than their time.
    const QString key = keyOf(takeAway ? QStringLiteral("takeaway_") : QStringLiteral("kot_"),
                              {command.order.orderID, QString::number(command.kot.kotNumber)});
    auto result = queueAndDispatch(key, takeAway ? QStringLiteral("TAKE_AWAY_AND_QSR_ORDER") : QStringLiteral("KOT_PRINT"),
                                   std::move(payload), tableId);
    co_return co_await std::move(result);
}

QCoro::Task<DedoDodiSocketSyncService::Result> DedoDodiSocketSyncServiceImpl::syncKotPrint(
    zt_core::CreateKotCommand command) {
    auto result = queueTicket(std::move(command), false);
    co_return co_await std::move(result);
}

QCoro::Task<DedoDodiSocketSyncService::Result> DedoDodiSocketSyncServiceImpl::syncTakeAwayOrder(
    zt_core::CreateKotCommand command) {
    auto result = queueTicket(std::move(command), true);
    co_return co_await std::move(result);
}

QCoro::Task<DedoDodiSocketSyncService::Result> DedoDodiSocketSyncServiceImpl::syncBillPrint(
    std::optional<qint64> billingUserId, std::optional<QString> billingUserName, std::optional<QString> chargesDetails,
    std::optional<QString> customerDetails, std::optional<QString> discountDetails, double discountAmount,
    double subTotal, double taxAmount, double totalAmount, QString orderId, std::optional<QString> orderRefId,
    std::optional<qint64> numberOfGuests, qint64 tableId) {
    // The members are set by name because the four amounts are all doubles, and a swapped pair
    // would compile unnoticed. The guest count becomes `paxSize`.
    BillPrintSocketRequest::Args args;
    args.orderID = orderId;
    args.orderRefID = std::move(orderRefId);
    args.tableID = tableId;
    args.customerDetails = std::move(customerDetails);
    args.billingUserId = billingUserId;
    args.billingUserName = std::move(billingUserName);
    args.paxSize = numberOfGuests;
    args.subTotal = subTotal;
    args.taxAmount = taxAmount;
    args.discountAmount = discountAmount;
    args.totalAmount = totalAmount;
    args.chargesDetails = std::move(chargesDetails);
    args.discountDetails = std::move(discountDetails);
    auto result = queueAndDispatch(keyOf(QStringLiteral("bill_"), {orderId}), QStringLiteral("BILL_PRINT"),
                                   billPrint_.map(args), QString::number(tableId));
    co_return co_await std::move(result);
}

// The items may be empty; the payload then holds the summary alone, without "orderItems".
QCoro::Task<DedoDodiSocketSyncService::Result> DedoDodiSocketSyncServiceImpl::syncUpdateOrder(
    zt_core::OrderDTO order, std::vector<zt_core::OrderItemDTO> items) {
    const QString key = keyOf(QStringLiteral("update_order_"), {order.orderID});
    auto result = queueAndDispatch(key, QStringLiteral("UPDATE_ORDER"), updateOrder_.map(order, items),
                                   QString::number(order.tableID));
    co_return co_await std::move(result);
}

// The main bill's items and amount are handed over apart from the targets, and the mapper puts
// them last among the details. The row is filed under the main order's table.
QCoro::Task<DedoDodiSocketSyncService::Result> DedoDodiSocketSyncServiceImpl::syncSplitOrder(
    std::optional<zt_core::SplitBillAmountSnapshot> mainBillAmount, std::vector<zt_core::SplitBillItem> mainBillItems,
    QString orderId, std::optional<QString> orderRefId, qint64 tableId,
    std::vector<zt_core::SplitBillOrderTarget> targets) {
    Json payload = splitOrder_.map(orderId, orderRefId, tableId, targets, mainBillItems, mainBillAmount);
    auto result = queueAndDispatch(keyOf(QStringLiteral("split_order_"), {orderId}), QStringLiteral("SPLIT_ORDER"),
                                   std::move(payload), QString::number(tableId));
    co_return co_await std::move(result);
}

QCoro::Task<DedoDodiSocketSyncService::Result> DedoDodiSocketSyncServiceImpl::syncReserveTable(QString tableStatus,
                                                                                                QString orderStartTime,
                                                                                                qint64 tableId) {
    auto result = queueAndDispatch(keyOf(QStringLiteral("reserve_"), {QString::number(tableId)}),
                                   QStringLiteral("RESERVE_TABLE"),
                                   reserveTable_.map(tableId, tableStatus, orderStartTime), QString::number(tableId));
    co_return co_await std::move(result);
}

// The row is filed under the parent table. The merged ids are joined with commas inside the key,
// so they form one part of it.
QCoro::Task<DedoDodiSocketSyncService::Result> DedoDodiSocketSyncServiceImpl::syncMergeTable(
    std::vector<qint64> mergedTableIds, qint64 parentTableId) {
    const QString key = keyOf(QStringLiteral("merge_"), {QString::number(parentTableId), joinedIds(mergedTableIds)});
    auto result = queueAndDispatch(key, QStringLiteral("MERGE_TABLE"), mergeTable_.map(parentTableId, mergedTableIds),
                                   QString::number(parentTableId));
    co_return co_await std::move(result);
}

QCoro::Task<DedoDodiSocketSyncService::Result> DedoDodiSocketSyncServiceImpl::syncSplitTable(
    std::vector<SplitTableItem> newTables, qint64 splitTableId) {
    auto result = queueAndDispatch(keyOf(QStringLiteral("split_"), {QString::number(splitTableId)}),
                                   QStringLiteral("SPLIT_TABLE"), splitTable_.map(splitTableId, newTables),
                                   QString::number(splitTableId));
    co_return co_await std::move(result);
}

// The row is filed under the table the order leaves. The target table is read back from the
// frame's "newTableID" when rows are ordered, so renaming that member would break the sequence for
// the target table.
QCoro::Task<DedoDodiSocketSyncService::Result> DedoDodiSocketSyncServiceImpl::syncTransferTable(
    TransferTableSyncData data) {
    const QString key = keyOf(QStringLiteral("transfer_"),
                              {QString::number(data.currentTableID), QString::number(data.newTableID)});
    auto result = queueAndDispatch(key, QStringLiteral("CHANGE_TABLE"), transferTable_.map(data),
                                   QString::number(data.currentTableID));
    co_return co_await std::move(result);
}

// The void's key holds the order id and the KOT number. Its table is the one named in the data,
// which also decides which queued rows it has to wait behind.
QCoro::Task<DedoDodiSocketSyncService::Result> DedoDodiSocketSyncServiceImpl::syncVoidKot(VoidKotSyncData data) {
    const QString key = keyOf(QStringLiteral("void_kot_"), {data.orderID, QString::number(data.kotNumber)});
    auto result = queueAndDispatch(key, QStringLiteral("KOT_VOID"), voidKot_.map(data), QString::number(data.tableID));
    co_return co_await std::move(result);
}

QCoro::Task<DedoDodiSocketSyncService::Result> DedoDodiSocketSyncServiceImpl::syncKotDelivered(
    qint64 kotNumber, QString orderId, std::vector<qint64> kotSubIds, qint64 tableId) {
    const QString key = keyOf(QStringLiteral("kot_delivered_"), {orderId, QString::number(kotNumber)});
    auto result = queueAndDispatch(key, QStringLiteral("KOT_DELIVERED"),
                                   kotDelivered_.map(kotNumber, orderId, kotSubIds, tableId), QString::number(tableId));
    co_return co_await std::move(result);
}

// Same shape as the delivered event, but with its own prefix and event name, so the two keep
// separate keys for the same KOT.
QCoro::Task<DedoDodiSocketSyncService::Result> DedoDodiSocketSyncServiceImpl::syncKotPrepared(
    qint64 kotNumber, QString orderId, std::vector<qint64> kotSubIds, qint64 tableId) {
    const QString key = keyOf(QStringLiteral("kot_prepared_"), {orderId, QString::number(kotNumber)});
    auto result = queueAndDispatch(key, QStringLiteral("KOT_PREPARED"),
                                   kotPrepared_.map(kotNumber, orderId, kotSubIds, tableId), QString::number(tableId));
    co_return co_await std::move(result);
}

// For a split order S1 of parent P1 the payload has "orderID" P1 and "splitOrderID" S1. Without a
// parent, or with an empty one, S1 itself is the "orderID" and "splitOrderID" is null. The key
// uses S1 in both cases.
QCoro::Task<DedoDodiSocketSyncService::Result> DedoDodiSocketSyncServiceImpl::syncCompleteOrder(
    QString orderId, std::optional<QString> parentOrderId) {
    const bool split = parentOrderId && !parentOrderId->isEmpty();
    Json payload = Json::object();
    payload["orderID"] = split ? *parentOrderId : orderId;
    payload["splitOrderID"] = split ? Json(orderId) : Json(nullptr);
    // Filed under "-1", so no table's rows hold it back, and clearing a table by its id does not
    // match this row.
    auto result = queueAndDispatch(keyOf(QStringLiteral("complete_order_"), {orderId}),
                                   QStringLiteral("COMPLETE_ORDER"), std::move(payload), QStringLiteral("-1"));
    co_return co_await std::move(result);
}

QCoro::Task<DedoDodiSocketSyncService::Result> DedoDodiSocketSyncServiceImpl::syncReOpenBill(qint64 tableId) {
    auto result = queueAndDispatch(keyOf(QStringLiteral("reopen_"), {QString::number(tableId)}),
                                   QStringLiteral("RE_OPEN_TABLE"), reOpenBill_.map(tableId), QString::number(tableId));
    co_return co_await std::move(result);
}

QCoro::Task<DedoDodiSocketSyncService::Result> DedoDodiSocketSyncServiceImpl::syncEmptyTable(
    std::vector<qint64> tableIds) {
    // A queue row has one table, so it is filed under the first of the list; the payload still
    // names all of them. The check for an empty list also guards `front()`, which must not be
    // called then.
    const QString first = tableIds.empty() ? QStringLiteral("-1") : QString::number(tableIds.front());
    auto result = queueAndDispatch(keyOf(QStringLiteral("empty_"), {joinedIds(tableIds)}), QStringLiteral("OPEN_TABLE"),
                                   emptyTable_.map(tableIds), first);
    co_return co_await std::move(result);
}

// Sends directly and stores nothing, so a fetch that fails is not repeated by a flush; the caller
// gets the result and decides.
QCoro::Task<zt_core::SocketResult> DedoDodiSocketSyncServiceImpl::sendFetchTable(FetchTableSyncData data) {
    QString device = parts_.deviceId ? parts_.deviceId() : QString();
    // The device id is part of the key, so terminals fetching the same table use different keys. A
    // missing id is replaced by a word, so the key keeps its parts.
    if (device.isEmpty()) device = QStringLiteral("unknown");
    Json frame = Json::object();
    frame["eventName"] = "TABLE_DETAILS";
    frame["eventIdempotencyKey"] = keyOf(QStringLiteral("fetch_table_"), {device, QString::number(data.tableID)});
    frame["payload"] = fetchTable_.map(data);
    const auto adapter = parts_.adapter;
    auto sending = adapter->safeSend(QString::fromStdString(frame.dump()));
    co_return co_await std::move(sending);
}

QCoro::Task<void> DedoDodiSocketSyncServiceImpl::clearPendingEventsForTables(QStringList tableIds) {
    const auto queue = parts_.queue;
    auto deleting = queue->deleteTasksByTableIds(std::move(tableIds));
    co_await std::move(deleting);
}

// Only one flush runs at a time. A caller that comes while one runs, or without a connection, gets
// the present count at once and does not wait for the rows to go.
QCoro::Task<qint64> DedoDodiSocketSyncServiceImpl::flushPending() {
    if (flushing_ || !parts_.adapter->isConnected()) {
        // Asked while one runs: the socket came back (its connected state
        // flushes), so the running flush goes round again on the new
        // connection, which heard nothing it sent before.
        if (flushing_ && parts_.adapter->isConnected()) {
            // A new number makes the notes of earlier sends outdated. A key noted under 3 no
            // longer matches once the number is 4, so its row is sent again.
            ++connection_;
            flushAgain_ = true;
        }
        auto counting = pendingCount();
        co_return co_await std::move(counting);
    }
    // There is no await between the check above and this line, so two callers cannot both get past
    // it. It has to be reset on each way out, or later flushes would only count.
    flushing_ = true;
    try {
        qint64 left = 0;
        // A round asked for by an event queued meanwhile sends what the
        // rounds before did not on the same connection: a row stays until
        // its answer, and sent again at once the other side would hear the
        // frame twice.
        std::map<QString, int> sent;
        do {
            // Cleared before the round and not after it, so a request that arrives while the round
            // is sending is kept and leads to another round.
            flushAgain_ = false;
            auto flushing = flushQueued(&sent);
            left = co_await std::move(flushing);
        } while (flushAgain_ && parts_.adapter->isConnected());
        // No await lies between the loop's last look at `flushAgain_` and this line, so a request
        // cannot slip in between and be lost.
        flushing_ = false;
        co_return left;
    } catch (...) {
        // An error of the queue ends the flush. The flag is released before the error goes on to
        // the caller, so a later flush can start.
        flushing_ = false;
        throw;
    }
}

// One round over the queue. `sentBefore` belongs to the waiting `flushPending`, which outlives
// this call, and carries the notes from one round to the next.
QCoro::Task<qint64> DedoDodiSocketSyncServiceImpl::flushQueued(std::map<QString, int>* sentBefore) {
    const auto queue = parts_.queue;
    const auto adapter = parts_.adapter;
    auto reading = queue->getPendingTasks();
    const auto rows = co_await std::move(reading);
    std::vector<DedoDodiSocketSyncTask> tasks;
    tasks.reserve(rows.size());
    for (const auto& row : rows) {
        // Rows already sent on this connection are left out before the ordering, so while they
        // wait for their answer they do not hold back younger rows of their table.
        if (const auto was = sentBefore->find(row.eventIdempotencyKey);
            was != sentBefore->end() && was->second == connection_)
            continue;
        DedoDodiSocketSyncTask task;
        task.eventName = row.eventName;
        task.eventIdempotencyKey = row.eventIdempotencyKey;
        task.request = queuedRequestOf(row);
        task.createdAtMillis = row.createdAtMillis;
        task.tables = tablesOf(row, task.request);
        tasks.push_back(std::move(task));
    }
    // The list was read once at the start. A row stored while this loop waits is not in it and
    // depends on the further round that its sender asks for.
    for (const auto& task : flushOrder(std::move(tasks))) {
        // Checked before each row, as the socket can drop during the await of the one before. The
        // remaining rows stay queued without a failed attempt noted.
        if (!adapter->isConnected()) break;
        // The row stays until the other side answers its key.
        const int on = connection_;
        // The connection number was taken before the await. If the socket drops and returns during
        // the send, the note carries the old number, and the next round sends the row again on the
        // new connection.
        auto sending = adapter->safeSend(QString::fromStdString(task.request.dump()));
        const zt_core::SocketResult sent = co_await std::move(sending);
        if (!sent.succeeded) {
            // The round goes on after a failed send. The key is not noted as sent, so a further
            // round of this flush may try the row again.
            auto marking =
                queue->markAttemptFailed(sendFailure(sent, "WebSocket send failed during flush"), task.eventIdempotencyKey);
            co_await std::move(marking);
        } else {
            (*sentBefore)[task.eventIdempotencyKey] = on;
        }
    }
    // Counted again and not worked out from the sends, because answers and new events can change
    // the queue while the round runs.
    auto counting = pendingCount();
    co_return co_await std::move(counting);
}

QCoro::Task<std::optional<QString>> DedoDodiSocketSyncServiceImpl::getOrderRefId(QString orderId) {
    const auto orders = parts_.orders;
    auto reading = orders->getOrderRefId(std::move(orderId));
    co_return co_await std::move(reading);
}

}  // namespace rodi
