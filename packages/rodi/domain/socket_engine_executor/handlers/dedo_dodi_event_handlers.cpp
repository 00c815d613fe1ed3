/*
 * Applies the events that arrive over the socket to this terminal's stored orders, tables and
 * tickets. Most run methods wrap their work in an action and pass it to execute, which gives the
 * executor a second step that deletes the queue row of the event's key; a failure inside an action
 * is thrown by handlerFailure. Several actions first ask isLocalEcho, so that a change made here
 * is not applied twice. The two ticket events share one path: map the payload, settle the ticket
 * number, store, then print.
 */
#include "rodi/domain/socket_engine_executor/handlers/dedo_dodi_event_handlers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "rodi/domain/common/online_order_socket_bus.h"
#include "rodi/domain/print_data_builder/kot_print_data_helper.h"
#include "rodi/domain/socket_engine_executor/models/kot_print_payload_mapper.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "rodi/domain/usecases/zeza_rovu/table_operations.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/models/order/answers/kot_dto.h"
#include "zt_core/models/order/answers/void_kot_item_dto.h"
#include "zt_core/models/order/requests/transfer_tables_data.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/models/restaurant/merge_table_data.h"
#include "zt_core/models/restaurant/split_bill_amount_snapshot.h"
#include "zt_core/models/restaurant/split_bill_save_request.h"
#include "zt_core/models/restaurant/split_table_data.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/order_creation/id_generator.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/dedo_dodi_order_repository.h"
#include "zt_data_source/repository/socket_repositories.h"
#include "zt_data_source/repository/table_repository.h"
#include "zt_data_source/repository/web_socket_sync_repository.h"
#include "zt_core/models/order/answers/sync_void_item_dto.h"
#include "zt_core/models/restaurant/dining_enums.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

namespace {

// Throwing leaves the action at once, so nothing after the call is applied. As it never returns,
// callers may dereference an optional right after testing it this way.
[[noreturn]] void handlerFailure(const QString& message) { throw std::runtime_error(("Exception: " + message).toStdString()); }

// The whole text must be a number: "12" gives 12, while "12a" and an empty text give none. "-1" is
// read as a valid id, which the bill printing relies on.
std::optional<qint64> parsedId(const QString& text) {
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

// Splits a comma-separated column into its distinct, non-blank entries in their order. With
// trimming, "4, 5,,4" gives 4 and 5; without it the second entry keeps its leading space. A
// missing text gives an empty list.
QStringList listOf(const std::optional<QString>& text, bool trimmed) {
    QStringList out;
    for (const QString& piece : text.value_or(QString()).split(QLatin1Char(','))) {
        const QString p = trimmed ? piece.trimmed() : piece;
        if (!p.trimmed().isEmpty() && !out.contains(p)) out << p;
    }
    return out;
}

// Compares the exact text, so an entry stored with a stray space would count as a different one.
void addOnce(QStringList& list, const QString& value) {
    if (!value.trimmed().isEmpty() && !list.contains(value)) list << value;
}

// A frame that removes or undoes something is named in the log: event, key
// and tables, never its customer or order details.
void logDestructive(const QString& eventName, const std::optional<QString>& key, const QString& tables) {
    zt_logging::LogEngine::instance().info(
        QStringLiteral("Socket %1 applied: key=%2 tables=%3").arg(eventName, key.value_or(QString()), tables),
        QStringLiteral("Socket"));
}

}  // namespace

// Answers whether this terminal sent the event itself. Without a key nothing can be traced, so the
// event counts as foreign and is applied.
QCoro::Task<bool> DedoDodiHandlerBase::isLocalEcho(std::optional<QString> key) const {
    if (!key || key->isEmpty()) co_return false;
    const auto queue = parts_.queue;
    auto reading = queue->getByIdempotencyKey(*key);
    const auto row = co_await std::move(reading);
    // A row still in the queue under this key is proof enough; the recorded kind is asked only
    // when the row is gone.
    if (row) co_return true;
    // The row goes with the first echo; a frame of ours delivered again is
    // still ours.
    auto recorded = queue->eventKeyKind(*key);
    const std::optional<QString> kind = co_await std::move(recorded);
    co_return kind == QStringLiteral("sent");
}

// Deletes the queue row that the event answers. An event without a key answers no row, so nothing
// is deleted.
QCoro::Task<void> DedoDodiHandlerBase::acknowledge(std::optional<QString> key) const {
    if (!key || key->isEmpty()) co_return;
    const auto queue = parts_.queue;
    auto deleting = queue->deleteByIdempotencyKey(*key);
    co_await std::move(deleting);
}

// Packs the deletion as a step for later. The key is copied into the lambda, but the handler is
// held by a bare this and must outlive the step.
zt_core::SocketEventExecutor::Action DedoDodiHandlerBase::acknowledgement(std::optional<QString> key) const {
    return [this, key]() -> QCoro::Task<void> {
        auto step = acknowledge(key);
        co_await std::move(step);
    };
}

// Runs an action with the deletion of the key's row as its success step. Passing no key turns that
// step into a no-op, which is how a handler keeps an event from acknowledging anything.
QCoro::Task<zt_core::SocketResult> DedoDodiHandlerBase::execute(QString eventName,
                                                                zt_core::SocketEventExecutor::Action action,
                                                                std::optional<QString> key) const {
    zt_core::SocketEventExecutor::Action onSuccess = acknowledgement(std::move(key));
    auto running = executor_.run(std::move(eventName), std::move(action), std::move(onSuccess));
    co_return co_await std::move(running);
}

// Empties each listed table: the lines of its active order are voided first, then the table is
// reset. There is no echo check, so a frame of this terminal's own is applied as well.
QCoro::Task<zt_core::SocketResult> HandleOpenTableEvent::run(std::shared_ptr<OpenTableSocketEvent> event) {
    zt_core::SocketEventExecutor::Action action = [this, event]() -> QCoro::Task<void> {
        logDestructive(event->eventName, event->eventIdempotencyKey, event->tableIDs.join(QLatin1Char(',')));
        const auto orders = parts_.orders;
        for (const QString& text : event->tableIDs) {
            // Ids are checked one by one as the loop reaches them, so with "3,x" table 3 is
            // already reset when "x" fails.
            const auto id = parsedId(text);
            if (!id) handlerFailure("Invalid tableID: " + text);
            auto readOrder = orders->getActiveOrderByTableId(*id);
            const std::optional<zt_core::OrderDTO> order = co_await std::move(readOrder);
            if (order) {
                // The lines must be read before the reset below, as the void records are built
                // from them.
                auto readLines = orders->getItemsByOrderId(order->orderID);
                const std::vector<zt_core::CartItem> lines = co_await std::move(readLines);
                QString refId = order->orderRefID.value_or(QString());
                // The void records carry the order's reference id. An order without one gets a
                // generated id, and only then is the generator needed.
                if (refId.isEmpty()) {
                    if (!parts_.ids) handlerFailure(QStringLiteral("No order id generator"));
                    refId = parts_.ids->generateOrderID(true);
                }
                auto voids = EmptyTablesUseCase::voidLines(lines, order->orderID, refId);
                // An order with no lines left to void skips the call and goes straight to the
                // reset.
                if (!voids.empty()) {
                    auto voiding = orders->voidKotItems(std::move(voids), std::nullopt, false);
                    co_await std::move(voiding);
                }
            }
            // Also runs for a table without an active order, so its own state is reset in either
            // case.
            auto resetting = orders->resetTable(*id);
            co_await std::move(resetting);
        }
    };
    auto step = execute(event->eventName, std::move(action), event->eventIdempotencyKey);
    co_return co_await std::move(step);
}

QCoro::Task<zt_core::SocketResult> HandleReserveTableEvent::run(std::shared_ptr<ReserveTableSocketEvent> event) {
    zt_core::SocketEventExecutor::Action action = [this, event]() -> QCoro::Task<void> {
        // An unreadable id does not fail here; the call goes out with -1 as the table.
        const qint64 id = parsedId(event->payload.tableID).value_or(-1);
        const auto tables = parts_.tables;
        auto reserving = tables->reserveTable(event->payload.orderStartTime, event->payload.currentTableStatus, id);
        co_await std::move(reserving);
    };
    auto step = execute(event->eventName, std::move(action), event->eventIdempotencyKey);
    co_return co_await std::move(step);
}

// Extends the parent table's merged ids, names and seats by the tables in the event and writes
// them in one call. Every table is read before that write, so an unknown one fails with nothing
// merged.
QCoro::Task<zt_core::SocketResult> HandleMergeTableEvent::run(std::shared_ptr<MergeTableSocketEvent> event) {
    zt_core::SocketEventExecutor::Action action = [this, event]() -> QCoro::Task<void> {
        const auto parentId = parsedId(event->tableID);
        if (!parentId) handlerFailure("Invalid tableID: " + event->tableID);
        const auto tables = parts_.tables;
        // Takes the place of an echo check: it compares with the stored tables, so a merge that is
        // already in place is left alone whoever sent it. Returning here is a normal end, not a
        // failure.
        auto checking = tables->isMergeAlreadyApplied(event->mergeTableIDs, *parentId);
        if (co_await std::move(checking)) co_return;
        auto readParent = tables->getTableByTableId(*parentId);
        const auto parent = co_await std::move(readParent);
        if (!parent) handlerFailure("Parent table not found for tableID: " + event->tableID);
        // Starts from what is merged already, so that a second merge adds to the first instead of
        // replacing it.
        QStringList ids = listOf(parent->mergedTableIds, false);
        QStringList names = listOf(parent->mergedTableNames, false);
        // The parent's name joins the list of names, while its id is not added to the ids: those
        // hold the tables merged into it.
        addOnce(names, parent->name);
        qint64 seats = parent->seatCountMax;
        for (const QString& text : event->mergeTableIDs) {
            const auto id = parsedId(text);
            if (!id) handlerFailure("Invalid merge tableID: " + text);
            auto readRow = tables->getTableByTableId(*id);
            const auto row = co_await std::move(readRow);
            if (!row) handlerFailure("Merge table not found for tableID: " + text);
            addOnce(ids, QString::number(row->tableID));
            addOnce(names, row->name);
            // A parent with 4 seats that takes in tables of 2 and 6 ends with 12.
            seats += row->seatCountMax;
        }
        zt_core::MergeTableData data;
        data.mergeParentTableID = *parentId;
        data.mergedTableIds = ids.join(QLatin1Char(','));
        data.mergedTableNames = names.join(QLatin1Char(','));
        data.seatCountMax = seats;
        auto merging = tables->mergeTables(data);
        co_await std::move(merging);
    };
    auto step = execute(event->eventName, std::move(action), event->eventIdempotencyKey);
    co_return co_await std::move(step);
}

// Cuts one or more new tables out of a parent, writing each part before the next one is looked at.
QCoro::Task<zt_core::SocketResult> HandleSplitTableEvent::run(std::shared_ptr<SplitTableSocketEvent> event) {
    zt_core::SocketEventExecutor::Action action = [this, event]() -> QCoro::Task<void> {
        // Must come before the loop: for a split already stored by this terminal, the new tables
        // exist and the test below would report them as an error.
        auto echo = isLocalEcho(event->eventIdempotencyKey);
        if (co_await std::move(echo)) co_return;
        const auto tables = parts_.tables;
        const QString parentText = QString::number(event->tableID);
        for (const SplitTablePayloadItem& item : event->splitTables) {
            // Read again for each part, so that each builds on the one before.
            auto readParent = tables->getTableByTableId(event->tableID);
            const auto parent = co_await std::move(readParent);
            if (!parent) handlerFailure("Parent table not found for tableID: " + parentText);
            auto readExisting = tables->getTableByTableId(item.tableID);
            const auto existing = co_await std::move(readExisting);
            if (existing) handlerFailure(QStringLiteral("Table with ID %1 already exists. Cannot split.").arg(item.tableID));
            // Read with trimming, so ids stored as "7, 8" are recognised and not added a second
            // time.
            QStringList split = listOf(parent->splitTableIDs, true);
            addOnce(split, QString::number(item.tableID));
            zt_core::SplitTableData data;
            data.parentTableID = event->tableID;
            data.splitTableIDs = split.join(QLatin1Char(','));
            data.splitTableName = item.tableName;
            data.splitTableID = item.tableID;
            data.seatCount = item.seatCountMax;
            // From a parent with 10 seats a part of 4 leaves 6. The parent is read again for the
            // next part, so a further part of 3 is taken from the count stored then.
            data.remainingSeatCount = parent->seatCountMax - item.seatCountMax;
            auto splitting = tables->splitTables(data);
            // The repository answers -1 when the split was not stored; that becomes a failure, so
            // the remaining parts are not attempted.
            if (co_await std::move(splitting) == -1) {
                handlerFailure(QStringLiteral("Error splitting table locally for %1").arg(item.tableID));
            }
        }
    };
    auto step = execute(event->eventName, std::move(action), event->eventIdempotencyKey);
    co_return co_await std::move(step);
}

// Moves what is on one table to another. The ids are checked before the echo, so an unreadable
// payload fails even when the event is this terminal's own.
QCoro::Task<zt_core::SocketResult> HandleChangeTableEvent::run(std::shared_ptr<ChangeTableSocketEvent> event) {
    zt_core::SocketEventExecutor::Action action = [this, event]() -> QCoro::Task<void> {
        const auto from = parsedId(event->currentTableID);
        const auto to = parsedId(event->newTableID);
        if (!from || !to) handlerFailure("Invalid transfer payload: " + event->currentTableID + " -> " + event->newTableID);
        auto echo = isLocalEcho(event->eventIdempotencyKey);
        // A repeated transfer would act on tables that have already changed, so an own event ends
        // here.
        if (co_await std::move(echo)) co_return;
        const auto tables = parts_.tables;
        auto moving = tables->transferTables(zt_core::TransferTablesData{*from, *to});
        // The move answers with a bool; false is raised as a failure rather than passed over.
        if (!co_await std::move(moving)) {
            handlerFailure(QStringLiteral("Error transferring table locally for %1 -> %2").arg(*from).arg(*to));
        }
    };
    auto step = execute(event->eventName, std::move(action), event->eventIdempotencyKey);
    co_return co_await std::move(step);
}

// Reopens the bill of one table. The event is applied whether or not it came from here, as no echo
// is looked up.
QCoro::Task<zt_core::SocketResult> HandleReOpenTableEvent::run(std::shared_ptr<ReOpenTableSocketEvent> event) {
    zt_core::SocketEventExecutor::Action action = [this, event]() -> QCoro::Task<void> {
        const auto id = parsedId(event->tableID);
        if (!id) handlerFailure("Invalid tableID: " + event->tableID);
        const auto orders = parts_.orders;
        auto reopening = orders->reOpenBill(*id);
        co_await std::move(reopening);
    };
    auto step = execute(event->eventName, std::move(action), event->eventIdempotencyKey);
    co_return co_await std::move(step);
}

// Does not go through execute, since there is nothing to apply. The queue row is deleted although
// the result is an error, so the refused event does not stay queued, and the server's error is
// handed on as the result.
QCoro::Task<zt_core::SocketResult> HandleServerErrorEvent::run(std::shared_ptr<ServerErrorSocketEvent> event) {
    logDestructive(event->eventName, event->eventIdempotencyKey, QString());
    auto deleting = acknowledge(event->eventIdempotencyKey);
    co_await std::move(deleting);
    co_return zt_core::SocketResult::fromError(event->error);
}

namespace {

// Sets one status on all the ticket lines the event names. The event is held by a shared pointer
// in the coroutine's frame, so its sub-ids stay valid across the waits.
QCoro::Task<void> setLineStatuses(std::shared_ptr<zt_data_source::DedoDodiOrderRepository> orders,
                                  std::shared_ptr<KotStatusSocketEvent> event, QString status) {
    // One after the other, so that the ticket's status after the last one
    // reflects all its lines.
    for (qint64 sub : event->kotSubIDs) {
        auto updating = orders->updateItemStatusByKotSubId(event->kotNumber, sub, event->orderID, status);
        co_await std::move(updating);
    }
}

}  // namespace

// Marks the named lines as prepared, unless this terminal reported it and so has the status
// already.
QCoro::Task<zt_core::SocketResult> HandleKotPreparedEvent::run(std::shared_ptr<KotPreparedSocketEvent> event) {
    zt_core::SocketEventExecutor::Action action = [this, event]() -> QCoro::Task<void> {
        auto echo = isLocalEcho(event->eventIdempotencyKey);
        if (co_await std::move(echo)) co_return;
        auto updating = setLineStatuses(parts_.orders, event, QStringLiteral("PREPARED"));
        co_await std::move(updating);
    };
    auto step = execute(event->eventName, std::move(action), event->eventIdempotencyKey);
    co_return co_await std::move(step);
}

// The same path as for prepared lines, with DELIVERED as the status.
QCoro::Task<zt_core::SocketResult> HandleKotDeliveredEvent::run(std::shared_ptr<KotDeliveredSocketEvent> event) {
    zt_core::SocketEventExecutor::Action action = [this, event]() -> QCoro::Task<void> {
        auto echo = isLocalEcho(event->eventIdempotencyKey);
        if (co_await std::move(echo)) co_return;
        auto updating = setLineStatuses(parts_.orders, event, QStringLiteral("DELIVERED"));
        co_await std::move(updating);
    };
    auto step = execute(event->eventName, std::move(action), event->eventIdempotencyKey);
    co_return co_await std::move(step);
}

// Turns the event's voided items into void records based on the lines held here, and writes them
// together.
QCoro::Task<zt_core::SocketResult> HandleKotVoidEvent::run(std::shared_ptr<KotVoidSocketEvent> event) {
    zt_core::SocketEventExecutor::Action action = [this, event]() -> QCoro::Task<void> {
        auto echo = isLocalEcho(event->eventIdempotencyKey);
        if (co_await std::move(echo)) co_return;
        // Placed after the echo check, so only voids that came from elsewhere are logged.
        logDestructive(event->eventName, event->eventIdempotencyKey, event->tableID);
        const auto orders = parts_.orders;
        auto readLines = orders->getItemsByOrderId(event->voidKotSummary.orderID);
        const std::vector<zt_core::CartItem> lines = co_await std::move(readLines);
        std::vector<zt_core::VoidKotItemDTO> records;
        for (const VoidKotItemPayload& element : event->voidKotItems) {
            // A held line without a ticket number counts as 0 and one without a sub-id as 1. A
            // line of ticket 5 with no sub-id therefore matches the payload's ticket 5, sub-id 1.
            const auto line = std::find_if(lines.begin(), lines.end(), [&element](const zt_core::CartItem& l) {
                return l.kotId.value_or(0) == element.kotNumber && l.kotSubId.value_or(1) == element.kotSubID;
            });
            // An item with no line held here is passed over; the others are still voided.
            if (line == lines.end()) continue;
            // Checked inside the loop, so a missing reference id fails only when there is a line
            // to void.
            if (!event->orderRefID) handlerFailure(QStringLiteral("Missing orderRefID for a voided line"));
            // The record starts from the held line, with the quantity to void taken from the event
            // and not from the line.
            zt_core::VoidKotItemDTO v =
                zt_core::VoidKotItemDTO::fromCartLine(*line, element.qty, element.orderID, *event->orderRefID);
            // The event's numbers replace those of the line, which may have been missing and only
            // assumed in the match above.
            v.kotID = element.kotNumber;
            v.kotSubId = element.kotSubID;
            v.voidBy = element.voidBy;
            v.voidTimeLocal = element.voidTimeLocal;
            v.batchVariantId = element.batchVariantID;
            records.push_back(std::move(v));
        }
        // When no item matched, the repository is not called with an empty list.
        if (!records.empty()) {
            auto voiding = orders->voidKotItems(std::move(records), std::nullopt, false);
            co_await std::move(voiding);
        }
    };
    auto step = execute(event->eventName, std::move(action), event->eventIdempotencyKey);
    co_return co_await std::move(step);
}

// Records a printed bill for a table or a takeaway order, then takes over the customer and billing
// details from the event's summary.
QCoro::Task<zt_core::SocketResult> HandleBillPrintEvent::run(std::shared_ptr<BillPrintSocketEvent> event) {
    zt_core::SocketEventExecutor::Action action = [this, event]() -> QCoro::Task<void> {
        const auto tableId = parsedId(event->tableID);
        if (!tableId) handlerFailure("Invalid tableID: " + event->tableID);
        const auto orders = parts_.orders;
        auto readOrder = orders->getActiveOrderByOrderId(event->orderID);
        const auto order = co_await std::move(readOrder);
        // The order must be known here; without it there is neither a bill to mark nor a total to
        // fall back on.
        if (!order) handlerFailure("Active order not found for orderID: " + event->orderID);
        std::optional<zt_core::AmountDetail> amount;
        // Without a summary the amount stays empty, and the total of the stored order is used
        // further down.
        if (const auto& s = event->orderSummary) {
            zt_core::AmountDetail::Fields f;
            f.subtotal = s->subTotal;
            // The summary has one figure before tax and discount, so it fills both the subtotal
            // and the base price.
            f.basePrice = s->subTotal;
            f.totalTax = s->taxAmount;
            f.totalDiscount = s->discountAmount;
            // Rounded to two decimals, halves away from zero: 99.996 becomes 9999.6, then 10000,
            // then 100.00.
            f.total = std::round(s->totalAmount * 100.0) / 100.0;
            amount = zt_core::AmountDetail(f);
        }
        zt_data_source::BillDetails details;
        details.amountDetail = amount;
        details.discountDetails = event->discountDetails;
        details.chargesDetails = event->chargesDetails;
        // An id of -1 marks a takeaway, which has no table; its bill is found by the order id
        // instead.
        if (*tableId != -1) {
            const double billAmount = amount ? amount->total() : order->totalAmount;
            auto printing = orders->printBill(*tableId, billAmount, details);
            co_await std::move(printing);
        } else {
            auto printing = orders->printTakeawayBill(event->orderID, details);
            co_await std::move(printing);
        }
        // The details are written only when a summary came, so a bare event leaves the stored
        // customer and billing data as they are.
        if (const auto& s = event->orderSummary) {
            auto customer = orders->updateCustomerDetails(s->customerDetails, event->orderID);
            co_await std::move(customer);
            auto billing = orders->updateBillingPaxDetails(s->billingUserId, s->billingUserName, event->orderID,
                                                           s->paxSize);
            co_await std::move(billing);
        }
    };
    auto step = execute(event->eventName, std::move(action), event->eventIdempotencyKey);
    co_return co_await std::move(step);
}

// Closes a takeaway order. No echo is looked up, so closing is requested again for an own event.
QCoro::Task<zt_core::SocketResult> HandleCompleteOrderEvent::run(std::shared_ptr<CompleteOrderSocketEvent> event) {
    zt_core::SocketEventExecutor::Action action = [this, event]() -> QCoro::Task<void> {
        // A split order is closed by its own id when the event names one; an empty id counts as
        // none and closes the main order.
        const QString closing =
            event->splitOrderID && !event->splitOrderID->isEmpty() ? *event->splitOrderID : event->orderID;
        logDestructive(event->eventName, event->eventIdempotencyKey, QStringLiteral("-1"));
        const auto orders = parts_.orders;
        auto closingOrder = orders->closeTakeawayOrder(closing);
        co_await std::move(closingOrder);
    };
    auto step = execute(event->eventName, std::move(action), event->eventIdempotencyKey);
    co_return co_await std::move(step);
}

namespace {

// The time stamp a ticket key ends with ("kot_<order>_<number>_<stamp>").
qint64 keyStampOf(const QString& key) {
    // Takes the part after the last underscore, so underscores inside the order id do no harm:
    // "kot_A_1_5_1700" gives 1700. An unreadable stamp becomes the largest number, which makes its
    // key lose to any key with a smaller stamp.
    bool ok = false;
    const qint64 stamp = key.section(QLatin1Char('_'), -1).toLongLong(&ok);
    return ok ? stamp : std::numeric_limits<qint64>::max();
}

// Which of two tickets that drew one number keeps it: the earlier key, on
// equal stamps the smaller key, so every terminal settles it alike.
bool keepsTheNumber(const QString& key, const QString& otherKey) {
    const qint64 a = keyStampOf(key);
    const qint64 b = keyStampOf(otherKey);
    // Stamps 1700 and 1705 leave the number with 1700. Two unreadable stamps are equal as well and
    // fall to the text comparison, so of two different keys exactly one wins.
    return a != b ? a < b : key < otherKey;
}

// Whether a received ticket's lines are those held under its number: the
// same sub-ids, each of the same product and creation time, the held
// quantity no more than the received one (a void since lowers it). Another
// terminal's ticket that drew the number has lines of its own.
bool sameTicketLines(const std::vector<zt_core::OrderItemDTO>& held, const std::vector<zt_core::OrderItemDTO>& received,
                     qint64 number) {
    // Only the lines of this ticket number are compared; the command may carry others.
    std::vector<const zt_core::OrderItemDTO*> incoming;
    for (const zt_core::OrderItemDTO& line : received) {
        if (line.kotNumber == number) incoming.push_back(&line);
    }
    // With no incoming lines there is nothing to prove the tickets equal, so the answer is no. A
    // different count also means a different ticket.
    if (incoming.empty() || incoming.size() != held.size()) return false;
    // If 3 were ordered and 1 voided since, the held 2 still matches the received 3. The small
    // margin absorbs rounding in the floating-point quantities. Missing creation times compare as
    // empty texts.
    return std::all_of(incoming.begin(), incoming.end(), [&held](const zt_core::OrderItemDTO* line) {
        return std::any_of(held.begin(), held.end(), [line](const zt_core::OrderItemDTO& h) {
            return h.kotSubId == line->kotSubId && h.productID == line->productID &&
                   h.creationDateLocal.value_or(QString()) == line->creationDateLocal.value_or(QString()) &&
                   h.qty <= line->qty + 1e-9;
        });
    });
}

}  // namespace

// Answers the number under which a received ticket is to be stored, or none when the ticket is
// held already and must not be stored again. A true clash is settled by the two keys. Say the
// order holds tickets 5, 6 and 7 and another ticket 5 arrives: the loser goes to 8, which is
// either the arriving ticket (answer 8) or the held one (moved, answer 5).
QCoro::Task<std::optional<qint64>> DedoDodiHandlerBase::settleTicketNumber(QString prefix,
                                                                          zt_core::CreateKotCommand command,
                                                                          QString key, bool own) const {
    const auto orders = parts_.orders;
    const QString orderId = command.order.orderID;
    const qint64 number = command.kot.kotNumber;
    auto reading = orders->getKotsByOrderId(orderId);
    const std::vector<zt_core::KotDTO> kots = co_await std::move(reading);
    const bool held = std::any_of(kots.begin(), kots.end(), [number](const zt_core::KotDTO& k) { return k.kotNumber == number; });
    // A number that is still free on this order is the usual case and is used as it is. Numbers
    // count per order, so the same number on another order is no clash.
    if (!held) co_return number;
    if (own || key.isEmpty()) co_return std::nullopt;  // this ticket, stored already
    // A ticket stored from a snapshot (a connect, a table fetch) carries no
    // key here; when its sender sends it again it is the same ticket, not a
    // clash: its lines are those already held.
    auto readingLines = orders->getOrderItemDTOsByKot(number, orderId);
    const std::vector<zt_core::OrderItemDTO> heldLines = co_await std::move(readingLines);
    // Asked before the keys are compared, since a held ticket without a recorded key could not be
    // told from a clash by its key.
    if (sameTicketLines(heldLines, command.orderItems, number)) co_return std::nullopt;
    // The search covers all tickets of the order, so the number after the highest is free on it.
    qint64 highest = number;
    for (const zt_core::KotDTO& k : kots) highest = std::max(highest, k.kotNumber);
    const auto queue = parts_.queue;
    // The closing underscore keeps numbers apart: the prefix for ticket 1 does not match the keys
    // of ticket 12.
    auto finding = queue->eventKeysWithPrefix(prefix + orderId + QLatin1Char('_') + QString::number(number) + QLatin1Char('_'));
    QStringList storedKeys = co_await std::move(finding);
    // The arriving ticket's own key may be recorded by now. Left in the list, it could be taken
    // for the key of the held ticket and compared with itself.
    storedKeys.removeAll(key);
    // Without a key of the stored ticket it stays where it is.
    const bool incomingKeeps = !storedKeys.isEmpty() && keepsTheNumber(key, storedKeys.front());
    const QString storedKey = storedKeys.isEmpty() ? QStringLiteral("unknown") : storedKeys.front();
    zt_logging::LogEngine::instance().info(
        QStringLiteral("Socket ticket number clash: order=%1 number=%2 kept by key=%3, moved to %4: key=%5")
            .arg(orderId, QString::number(number), incomingKeeps ? key : storedKey, QString::number(highest + 1),
                 incomingKeeps ? storedKey : key),
        QStringLiteral("Socket"));
    // The held ticket stays, and the arriving one takes the new number. Nothing is written here;
    // the caller stores it.
    if (!incomingKeeps) co_return highest + 1;
    // Has to finish before the caller stores the arriving ticket, as both would otherwise share
    // the number.
    auto moving = orders->moveKotToNumber(orderId, number, highest + 1);
    co_await std::move(moving);
    co_return number;
}

// Builds the print data of one ticket and sends it to the printers, answering whether the print
// succeeded. It does not change the ticket's print status; the callers do that.
QCoro::Task<bool> DedoDodiHandlerBase::printTicket(zt_core::CreateKotCommand command) const {
    const zt_core::KotPrintData data =
        KotPrintDataHelper().getDedoDodiKotPrintData(command.order, command.kot, command.orderItems);
    // A printer list of its own per ticket, loaded by the job.
    GetPrinterCubit printers(zt_core::CoreDependencyInjection::inject<PrinterUseCase>(),
                             zt_core::CoreDependencyInjection::inject<ReceiptSettingUseCase>());
    // Declared after the printer list it uses, so it is destroyed before it. Both live in the
    // coroutine's frame until the job has been awaited.
    PrintHelper helper(printers, parts_.kotPrintOptions);
    auto job = helper.printKot(data);
    const GenericPrintResponse printed = co_await std::move(job);
    co_return printed.success;
}

// Prints a ticket that came from another terminal and marks it as printed. The caller must have
// stored it first, because the status is read from and written to the stored ticket.
QCoro::Task<void> DedoDodiHandlerBase::printReceivedTicket(zt_core::CreateKotCommand command) const {
    // Both must agree: the ticket asks for paper and this terminal has ticket printing switched
    // on.
    if (!command.kot.printKotReceipt || !zt_core::SettingHelper::isKotPrintEnabled()) co_return;
    const auto orders = parts_.orders;
    // The order id and number are copied out here because the command is moved into the print job,
    // while both are still needed afterwards.
    const QString orderId = command.order.orderID;
    const qint64 number = command.kot.kotNumber;
    auto reading = orders->getKotsByOrderId(orderId);
    const std::vector<zt_core::KotDTO> kots = co_await std::move(reading);
    const auto stored = std::find_if(kots.begin(), kots.end(), [number](const zt_core::KotDTO& k) { return k.kotNumber == number; });
    // A ticket heard again after it went to paper here is not printed twice.
    if (stored != kots.end() && stored->printStatus == u"PRINTED") co_return;
    auto job = printTicket(std::move(command));
    const bool printed = co_await std::move(job);
    if (!printed) co_return;  // left as received
    // Written only after a successful print, under the number the ticket has here. This is what
    // the check above finds when the same ticket is heard again.
    auto marking = orders->updateKotPrintStatus(number, orderId, QStringLiteral("PRINTED"));
    co_await std::move(marking);
}

namespace {

// The received ticket under the number it settled on.
zt_core::CreateKotCommand renumbered(zt_core::CreateKotCommand command, qint64 number) {
    // Changes the number on the ticket and on each of its lines, which must agree for the lines to
    // be found by ticket. The command's own kotNumber is left alone; it is what the storing step
    // compares with -1.
    if (command.kot.kotNumber == number) return command;
    command.kot.kotNumber = number;
    for (zt_core::OrderItemDTO& line : command.orderItems) line.kotNumber = number;
    return command;
}

}  // namespace

// Stores a ticket received for a table or a takeaway order and prints it if it came from another
// terminal. An own ticket passes through the same steps without the detail updates and without the
// printing.
QCoro::Task<zt_core::SocketResult> HandleKotPrintEvent::run(std::shared_ptr<KotPrintSocketEvent> event) {
    zt_core::SocketEventExecutor::Action action = [this, event]() -> QCoro::Task<void> {
        const zt_core::CreateKotCommand command = KotPrintPayloadToCreateKotCommandMapper().map(event->payload);
        const auto orders = parts_.orders;
        auto echo = isLocalEcho(event->eventIdempotencyKey);
        const bool own = co_await std::move(echo);
        // Runs before the number is settled, so a ticket that turns out to be held already still
        // brings its newer customer, charge and discount details.
        if (!own) {
            auto customer = orders->updateCustomerDetails(command.order.customerDetails, command.order.orderID);
            co_await std::move(customer);
            auto adjustments = orders->updateAdjustmentDetails(command.order.chargesDetails, command.order.discountDetails,
                                                               command.order.orderID);
            co_await std::move(adjustments);
        }
        auto settling = settleTicketNumber(QStringLiteral("kot_"), command, event->eventIdempotencyKey, own);
        const std::optional<qint64> number = co_await std::move(settling);
        // No number means the ticket is stored already. Only the running status is set, and a
        // foreign ticket may still need its paper.
        if (!number) {
            const auto tables = parts_.tables;
            auto marking = tables->updateTableStatus(command.kotNumber, QStringLiteral("ORDER_RUNNING"));
            co_await std::move(marking);
            if (own) co_return;
            // The command goes on unchanged, because the held ticket has the number it arrived
            // with.
            auto printing = printReceivedTicket(command);
            co_await std::move(printing);
            co_return;
        }
        // From here on only the renumbered copy is used; storing the original could overwrite the
        // other ticket of that number.
        const zt_core::CreateKotCommand stored = renumbered(command, *number);
        const QString type = stored.order.orderType.toUpper();
        // Either sign is enough for the takeaway path: the marker -1 or the order type, compared
        // in upper case so that its spelling in the payload does not matter.
        if (stored.kotNumber == -1 || type == u"TAKE_AWAY" || type == u"HOME_DELIVERY") {
            auto saving = orders->printTakeaway(stored);
            co_await std::move(saving);
        } else {
            auto saving = orders->printKot(stored);
            co_await std::move(saving);
        }
        if (own) co_return;
        // Uses the same renumbered command as the storing step, so paper and stored ticket show
        // one number.
        auto printing = printReceivedTicket(stored);
        co_await std::move(printing);
    };
    auto step = execute(event->eventName, std::move(action), event->eventIdempotencyKey);
    co_return co_await std::move(step);
}

// The takeaway counterpart of the ticket event. It always stores through the takeaway path and
// leaves charges and discounts to the stored command.
QCoro::Task<zt_core::SocketResult> HandleTakeAwayOrderEvent::run(std::shared_ptr<TakeAwayOrderSocketEvent> event) {
    zt_core::SocketEventExecutor::Action action = [this, event]() -> QCoro::Task<void> {
        const zt_core::CreateKotCommand command = KotPrintPayloadToCreateKotCommandMapper().map(event->payload);
        const auto orders = parts_.orders;
        auto echo = isLocalEcho(event->eventIdempotencyKey);
        const bool own = co_await std::move(echo);
        if (!own) {
            auto customer = orders->updateCustomerDetails(command.order.customerDetails, command.order.orderID);
            co_await std::move(customer);
        }
        // The prefix must be the one takeaway keys begin with, as the key of the held ticket is
        // looked up by it.
        auto settling = settleTicketNumber(QStringLiteral("takeaway_"), command, event->eventIdempotencyKey, own);
        const std::optional<qint64> number = co_await std::move(settling);
        // A ticket that is held already is not stored again, but the printing below is still
        // considered.
        if (number) {
            auto saving = orders->printTakeaway(renumbered(command, *number));
            co_await std::move(saving);
        }
        if (own) co_return;
        // Prints under the settled number, or under the original one when the ticket was held
        // before.
        auto printing = printReceivedTicket(number ? renumbered(command, *number) : command);
        co_await std::move(printing);
    };
    auto step = execute(event->eventName, std::move(action), event->eventIdempotencyKey);
    co_return co_await std::move(step);
}

// Brings a known order up to date in steps: customer, billing, adjustments, amounts, then the
// price of each line. No echo is looked up; the steps set values from the event.
QCoro::Task<zt_core::SocketResult> HandleUpdateOrderEvent::run(std::shared_ptr<UpdateOrderSocketEvent> event) {
    zt_core::SocketEventExecutor::Action action = [this, event]() -> QCoro::Task<void> {
        const auto orders = parts_.orders;
        const QString orderId = event->orderID;
        auto reading = orders->getActiveOrderByOrderId(orderId);
        const auto order = co_await std::move(reading);
        // Tested first, so an unknown order fails before any of the updates below is made.
        if (!order) handlerFailure("Active order not found for orderID: " + orderId);
        const OrderSummarySocketDTO& s = event->orderSummary;
        auto customer = orders->updateCustomerDetails(s.customerDetails, orderId);
        co_await std::move(customer);
        auto billing = orders->updateBillingPaxDetails(s.billingUserId, s.billingUserName, orderId, s.paxSize);
        co_await std::move(billing);
        auto adjustments = orders->updateAdjustmentDetails(s.chargesDetails, s.discountDetails, orderId);
        co_await std::move(adjustments);
        auto amounts = orders->updateAmounts(orderId, s.discountAmount, s.subTotal, s.taxAmount, s.totalAmount);
        co_await std::move(amounts);
        for (const OrderItemSocketDTO& line : event->orderItems) {
            // Prices are set by ticket number and sub-id, so a line without a sub-id cannot be
            // addressed and keeps its price.
            if (!line.kotSubID) continue;
            auto pricing = orders->updateItemPriceByKotSubId(line.kotNumber, *line.kotSubID, orderId, line.productID,
                                                             line.price);
            co_await std::move(pricing);
        }
    };
    auto step = execute(event->eventName, std::move(action), event->eventIdempotencyKey);
    co_return co_await std::move(step);
}

// Rebuilds a bill split from the event and applies it as one request, with a target for each new
// order and an amount for the one that remains.
QCoro::Task<zt_core::SocketResult> HandleSplitOrderEvent::run(std::shared_ptr<SplitOrderSocketEvent> event) {
    zt_core::SocketEventExecutor::Action action = [this, event]() -> QCoro::Task<void> {
        auto echo = isLocalEcho(event->eventIdempotencyKey);
        if (co_await std::move(echo)) co_return;
        const auto orders = parts_.orders;
        auto readLines = orders->getItemsByOrderId(event->orderID);
        // Read once, before anything is split, so each target is matched against the undivided
        // order.
        const std::vector<zt_core::CartItem> lines = co_await std::move(readLines);
        zt_core::SplitBillSaveRequest request;
        request.sourceOrderId = event->orderID;
        for (const SplitOrderDetail& detail : event->splitOrderDetails) {
            // Each detail may carry the main order's reference id; the last one that is not empty
            // is used.
            if (detail.orderRefID && !detail.orderRefID->isEmpty()) request.mainOrderRefId = detail.orderRefID;
            // The detail whose split id is the source order itself describes the bill that stays.
            // It gives the remaining amount and never becomes a target.
            if (detail.splitOrderID == event->orderID) {
                request.mainBillAmount = zt_core::SplitBillAmountSnapshot::fromEventText(detail.splitDetails.value_or(QString()));
                continue;
            }
            zt_core::SplitBillOrderTarget target;
            for (const SplitOrderProduct& product : detail.productsList) {
                for (const zt_core::CartItem& line : lines) {
                    // The same defaults as for voids: a missing ticket number counts as 0 and a
                    // missing sub-id as 1.
                    if (line.kotId.value_or(0) != product.kotNumber || line.kotSubId.value_or(1) != product.kotSubID) continue;
                    // The line moves with its whole held quantity; the product entry only says
                    // which line is meant.
                    target.items.push_back(zt_core::SplitBillItem{product.kotNumber, line.productId, product.kotSubID,
                                                                  line.batchVariantId, line.qty, std::nullopt});
                }
            }
            // A split with no line held here would be an empty order, so it is left out. This also
            // comes before the id generator is needed.
            if (target.items.empty()) continue;
            target.amount = zt_core::SplitBillAmountSnapshot::fromEventText(detail.splitDetails.value_or(QString()));
            if (!parts_.ids) handlerFailure(QStringLiteral("No order id generator"));
            // Runs for each target, also when the event supplies the reference id, and before one
            // may be generated below.
            parts_.ids->updateLastTempOrderId();
            target.orderId = detail.splitOrderID;
            // The sender's reference id is preferred, so that the split order has the same one on
            // both terminals.
            target.orderRefId = detail.splitOrderRefID && !detail.splitOrderRefID->isEmpty()
                                    ? *detail.splitOrderRefID
                                    : parts_.ids->generateOrderID(true);
            request.targets.push_back(std::move(target));
        }
        auto splitting = orders->splitBill(std::move(request));
        co_await std::move(splitting);
    };
    auto step = execute(event->eventName, std::move(action), event->eventIdempotencyKey);
    co_return co_await std::move(step);
}

namespace {

// One split order as read from the summary. The discount and charge texts are filled only from the
// array form; the plain id list has no place for them.
struct TableDetailsSplit {
    QString id;
    std::optional<QString> refId;
    std::optional<QString> discountDetails;
    std::optional<QString> chargesDetails;
};

// The unpaid split orders of the summary, in first-insertion order (a
// repeated id keeps its first place and takes the later values).
std::vector<TableDetailsSplit> tableDetailsSplitsOf(const OrderSummarySocketDTO& s) {
    std::vector<TableDetailsSplit> splits;
    // Replaces the whole entry when the id is known, so the ids A, B, A give A with its later
    // values, then B.
    const auto put = [&splits](TableDetailsSplit split) {
        for (auto& existing : splits) {
            if (existing.id == split.id) {
                existing = std::move(split);
                return;
            }
        }
        splits.push_back(std::move(split));
    };
    // The ids come in two shapes: an array of objects with details, read here, or a plain text
    // list, read further down.
    if (s.splitOrderIDs.is_array()) {
        for (const zt_core::Json& element : s.splitOrderIDs) {
            if (!element.is_object()) continue;
            // A paid split is finished and is not put back on the table.
            if (socket_read::textForm(element, "paymentStatus") == u"PAID") continue;
            const QString id = socket_read::textForm(element, "splitOrderID");
            if (id.isEmpty()) continue;
            TableDetailsSplit split{id, socket_read::textOrNull(element, "splitOrderRefID"), std::nullopt, std::nullopt};
            const zt_core::Json details =
                zt_core::parseJsonTextOrLog(socket_read::textForm(element, "splitDetails").toStdString(),
                                            QStringLiteral("A split's details"), QStringLiteral("TableDetailsHandler"));
            // Details that do not parse to an object leave both texts empty, but the split itself
            // is still kept.
            if (details.is_object()) {
                split.discountDetails = socket_read::textOrNull(details, "discountDetails");
                split.chargesDetails = socket_read::textOrNull(details, "chargesDetails");
            }
            put(std::move(split));
        }
        return splits;
    }
    // Brings the other shapes to one text: null becomes empty, a string is taken as it is, and
    // anything else, such as a bare number, is written out as JSON.
    const QString idsText = s.splitOrderIDs.is_null() ? QString()
                            : s.splitOrderIDs.is_string()
                                ? QString::fromStdString(s.splitOrderIDs.get<std::string>())
                                : QString::fromStdString(s.splitOrderIDs.dump());
    const QStringList ids = socket_read::parseSplitIds(idsText);
    const QStringList refs = socket_read::parseSplitIds(s.splitOrderRefIDs);
    // Ids and reference ids belong together by position. With ids 7 and 8 and the single reference
    // R7, order 8 gets none.
    for (qsizetype i = 0; i < ids.size(); ++i) {
        put({ids[i], i < refs.size() ? std::optional<QString>(refs[i]) : std::nullopt, std::nullopt, std::nullopt});
    }
    return splits;
}

}  // namespace

// Replaces what is stored for a table with the details in the event. The orders, tickets, lines
// and voids are all prepared in memory first and then handed over in a single sync call.
QCoro::Task<zt_core::SocketResult> HandleTableDetailsEvent::run(std::shared_ptr<TableDetailsSocketEvent> event) {
    zt_core::SocketEventExecutor::Action action = [this, event]() -> QCoro::Task<void> {
        const auto tableId = parsedId(event->tableID);
        if (!tableId) handlerFailure("Invalid tableID: " + event->tableID);
        const auto orders = parts_.orders;
        // Details without a summary mean that the table has no order, so its stored orders are
        // reset.
        if (!event->orderSummary) {
            logDestructive(event->eventName, event->eventIdempotencyKey, event->tableID);
            auto resetting = orders->resetOrders(*tableId);
            co_await std::move(resetting);
            co_return;
        }
        const OrderSummarySocketDTO& s = *event->orderSummary;
        // A delivered order is finished: it is closed and none of its details are stored.
        if (s.orderStatus == u"DELIVERED") {
            logDestructive(event->eventName, event->eventIdempotencyKey, event->tableID);
            auto closing = orders->closeTakeawayOrder(s.orderID);
            co_await std::move(closing);
            co_return;
        }
        zt_core::OrderDTO main = KotPrintPayloadToCreateKotCommandMapper::orderOf(s);
        // The summary's own table id is preferred; the event's id steps in when that one cannot be
        // read.
        main.tableID = parsedId(s.tableID).value_or(*tableId);
        // The two sides name the running state differently, so PREPARING is translated while other
        // statuses pass unchanged.
        main.orderStatus = s.orderStatus == u"PREPARING" ? QStringLiteral("ORDER_RUNNING") : s.orderStatus;

        std::vector<zt_core::OrderDTO> splitOrders;
        for (const TableDetailsSplit& split : tableDetailsSplitsOf(s)) {
            // A split order inherits table, customer, payment status, staff and guests from the
            // main order. Only its ids, discount and charges are its own; its amounts are added up
            // from its lines below.
            zt_core::OrderDTO o;
            o.orderID = split.id;
            o.orderRefID = split.refId;
            o.parentOrderID = s.orderID;
            o.tableID = main.tableID;
            o.orderType = main.orderType;
            o.tableName = main.tableName;
            o.customerDetails = main.customerDetails;
            o.paymentStatus = main.paymentStatus;
            o.createdBy = main.createdBy;
            o.creationTimeLocal = main.creationTimeLocal;
            o.paxSize = main.paxSize;
            o.billingUserId = main.billingUserId;
            o.billingUserName = main.billingUserName;
            o.discountDetails = split.discountDetails;
            o.chargesDetails = split.chargesDetails;
            // Split orders are stored with their bill printed once, whatever the status of the
            // main order.
            o.orderStatus = QStringLiteral("BILL_PRINTED");
            o.numReceiptPrints = 1;
            splitOrders.push_back(std::move(o));
        }

        std::vector<zt_core::KotDTO> kots;
        for (const KotSummaryDTO& k : event->kotSummary) {
            // The event may carry tickets of other orders; these are dropped, as are foreign lines
            // and voids further down.
            if (k.orderID != s.orderID) continue;
            zt_core::KotDTO kot = KotPrintPayloadToCreateKotCommandMapper::kotOf(k);
            kot.tableNumber = parsedId(k.tableID).value_or(*tableId);
            kots.push_back(std::move(kot));
        }

        std::vector<zt_core::OrderItemDTO> lines;
        for (const OrderItemSocketDTO& l : event->orderItems) {
            if (l.orderID != s.orderID) continue;
            zt_core::OrderItemDTO line = KotPrintPayloadToCreateKotCommandMapper::orderLineOf(l, l.kotNumber);
            // A line that names a split order is stored under that one, which is how the totals
            // and tickets below find their order.
            line.orderID = l.splitOrderID.isEmpty() ? l.orderID : l.splitOrderID;
            line.voidQty = l.voidQty;
            if (l.bundleKotSubIds) line.bundleKotSubIds = zt_core::Json(l.bundleKotSubIds->toStdString());
            line.bundleId = l.bundleID;
            line.bundleName = l.bundleName;
            // An empty modifier text is stored as none, so that a line without modifiers has one
            // form only.
            if (line.modifiers && line.modifiers->isEmpty()) line.modifiers.reset();
            for (zt_core::OrderDTO& split : splitOrders) {
                if (split.orderID != line.orderID) continue;
                // Two pieces at 50 and one at 30 give a split order 130, in both the subtotal and
                // the total.
                split.subTotal += l.price * l.qty;
                split.totalAmount += l.price * l.qty;
            }
            lines.push_back(std::move(line));
        }

        // A ticket goes under every order that holds lines of it.
        const std::size_t mainKots = kots.size();
        // Runs to the count taken beforehand, because the loop appends to the same vector and
        // would otherwise go through its own copies.
        for (std::size_t i = 0; i < mainKots; ++i) {
            QStringList holders;
            for (const zt_core::OrderItemDTO& line : lines) {
                if (line.kotNumber == kots[i].kotNumber && !holders.contains(line.orderID)) holders << line.orderID;
            }
            // A ticket without any lines in the event is filed under the main order.
            if (holders.isEmpty()) holders << s.orderID;
            for (const QString& holder : holders) {
                // Copied before the append: growing the vector may move its elements, and a
                // reference to kots[i] would then be invalid.
                zt_core::KotDTO copy = kots[i];
                copy.orderID = holder;
                kots.push_back(std::move(copy));
            }
        }

        // The main order stands first, followed by its splits in the order they were read.
        std::vector<zt_core::OrderDTO> all{main};
        for (zt_core::OrderDTO& split : splitOrders) all.push_back(std::move(split));

        std::vector<zt_core::SyncVoidItemDTO> voids;
        for (const TableDetailsVoidKotItemPayload& v : event->voidKotItems) {
            if (v.orderID != s.orderID) continue;
            voids.push_back({v.orderID, v.kotNumber, v.kotSubID, v.productID, v.qty, v.voidBy, v.voidTimeLocal});
        }
        // The sync repository may be absent in the parts, and without it these details have
        // nowhere to go.
        const auto sync = parts_.sync;
        if (!sync) handlerFailure(QStringLiteral("No table sync repository"));
        auto writing = sync->syncTableDetails(std::move(lines), std::move(kots), std::move(all), *tableId, std::move(voids));
        co_await std::move(writing);
        // Comes after the sync, since the bill can only be marked on an order that is stored.
        if (zt_core::tableStatusFromValue(s.orderStatus) == zt_core::TableStatus::billPrinted) {
            auto billing = orders->printBill(*tableId, s.totalAmount);
            co_await std::move(billing);
        }
    };
    // Only this terminal's own table fetch is answered by these details.
    std::optional<QString> acknowledged;
    // For any other key the value stays empty, so the event is applied but no queue row is
    // deleted.
    if (event->eventIdempotencyKey && event->eventIdempotencyKey->startsWith(u"fetch_table_"))
        acknowledged = event->eventIdempotencyKey;
    auto step = execute(event->eventName, std::move(action), acknowledged);
    co_return co_await std::move(step);
}

// Changes no stored data and only wakes the listeners of the online order bus, so it needs neither
// the executor nor a key.
QCoro::Task<zt_core::SocketResult> HandleSyncIntegrationEvent::run(std::shared_ptr<SyncIntegrationSocketEvent>) {
    OnlineOrderSocketBus::notify();
    co_return zt_core::SocketResult::success();
}

// Stores the full snapshot sent on connecting, then prints the tickets that are still waiting for
// paper.
QCoro::Task<zt_core::SocketResult> HandleDeviceConnectionEvent::run(std::shared_ptr<DeviceConnectionSocketEvent> event) {
    zt_core::SocketEventExecutor::Action action = [this, event]() -> QCoro::Task<void> {
        const auto sync = parts_.sync;
        if (!sync) handlerFailure(QStringLiteral("No table sync repository"));
        zt_data_source::DeviceConnectionSnapshot snapshot;
        snapshot.floors = event->floors;
        snapshot.rooms = event->rooms;
        snapshot.tables = event->tables;
        snapshot.orders = event->orders;
        snapshot.orderItems = event->orderItems;
        snapshot.kots = event->kots;
        // These flags go along because an empty list alone cannot tell whether a section was sent
        // empty or not sent at all.
        snapshot.kotSummaryMissing = event->kotSummaryMissing;
        snapshot.orderItemsMissing = event->orderItemsMissing;
        snapshot.orderSummaryMissing = event->orderSummaryMissing;
        auto storing = sync->syncDeviceConnectionData(std::move(snapshot));
        co_await std::move(storing);
        // Must follow the storing, as the pending tickets are read back from the store and include
        // those the snapshot brought.
        if (zt_core::SettingHelper::isKotPrintEnabled()) {
            auto printing = printPendingKots();
            co_await std::move(printing);
        }
    };
    // Passes no key, so a snapshot never removes a row from the queue.
    auto step = execute(event->eventName, std::move(action), std::nullopt);
    co_return co_await std::move(step);
}

// Works through the waiting tickets one by one. A ticket that cannot be printed is skipped and
// does not hold up the ones after it.
QCoro::Task<void> HandleDeviceConnectionEvent::printPendingKots() const {
    const auto orders = parts_.orders;
    auto reading = orders->getPendingPrintKots();
    const std::vector<zt_core::KotDTO> pending = co_await std::move(reading);
    for (const zt_core::KotDTO& kot : pending) {
        // A ticket saved without paper stays without: printing it here would
        // put it in the kitchen once for every terminal that connects.
        if (!kot.printKotReceipt) continue;
        auto readOrder = orders->getActiveOrderByOrderId(kot.orderID);
        const std::optional<zt_core::OrderDTO> order = co_await std::move(readOrder);
        // A ticket of a closed or moved order is left for nobody to print.
        if (!order) continue;
        // The lines are read by ticket number and order together, because a number is unique only
        // within its order.
        auto readLines = orders->getOrderItemDTOsByKot(kot.kotNumber, kot.orderID);
        std::vector<zt_core::OrderItemDTO> lines = co_await std::move(readLines);
        auto job = printTicket(zt_core::CreateKotCommand{order->tableID, *order, kot, std::move(lines)});
        const bool printed = co_await std::move(job);
        if (!printed) continue;  // still pending: tried at the next connection
        // Marks the ticket right after its own print, so a failure later in the list does not
        // bring this one out again.
        auto marking = orders->updateKotPrintStatus(kot.kotNumber, kot.orderID, QStringLiteral("PRINTED"));
        co_await std::move(marking);
    }
}

}  // namespace rodi
