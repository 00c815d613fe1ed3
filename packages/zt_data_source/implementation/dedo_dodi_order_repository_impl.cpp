/*
 * Keeps orders, their tickets, lines, voids and bills in the local database and reports voids to
 * the back office. Reads fetch rows through the accessors in `parts_` and map them to DTOs, and
 * the streams for a single order reuse the mapping functions of the matching reads. Multi-step
 * writes such as printKot and printBill live in `...Work` coroutines that run under inTransaction,
 * with shared pointers carrying input in and the stored ticket number out. A void is reported
 * first and remembered in AcceptedKotVoids until the local write succeeds, so a retry does not
 * report it twice.
 */
#include "zt_data_source/implementation/dedo_dodi_order_repository_impl.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "zt_core/models/order/answers/kot_dto.h"
#include "zt_core/models/order/answers/ongoing_order_dto.h"
#include "zt_core/models/order/answers/void_kot_detail_response.h"
#include "zt_core/models/order/answers/void_kot_item_dto.h"
#include "zt_core/models/order/requests/void_kot_detail_request.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/models/order/stored/order_item_dto.h"
#include "zt_core/models/restaurant/create_kot_command.h"
#include "zt_core/models/restaurant/dining_enums.h"
#include "zt_core/models/restaurant/kot_status.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/service_locator.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/dev_log.h"
#include "zt_data_source/extensions/local_order_row_mappers.h"
#include "zt_data_source/implementation/ongoing_orders_watch.h"
#include "zt_data_source/implementation/repository_calls.h"
#include "zt_database/daos/kot_dao.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_database/daos/table_dao.h"
#include "zt_database/daos/void_kot_item_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_logging/console/developer_console.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

namespace {

const QString kDedoDodiName = QStringLiteral("DedoDodiOrderRepository");
// Written both as a table status and as an order status by printBillWork, so a change here affects
// both columns.
const QString kDedoDodiBillPrinted = QStringLiteral("BILL_PRINTED");
const QString kDedoDodiOrderRunning = QStringLiteral("ORDER_RUNNING");

// Used by the one-time reads and, as a function pointer, by the streams, so both map a missing row
// to an empty optional.
std::optional<zt_core::OrderDTO> dedoDodiOrder(const std::optional<zt_database::Orders>& row) {
    if (!row) return std::nullopt;
    return OrderEntityMapper::toDto(*row);
}

// Throws JsonReadError for a line whose JSON columns do not read.
std::vector<zt_core::CartItem> dedoDodiCartLines(const std::vector<zt_database::OrderItems>& rows) {
    std::vector<zt_core::CartItem> out;
    out.reserve(rows.size());
    for (const zt_database::OrderItems& row : rows) {
        out.push_back(OrderItemDtoMapper::toCartItem(OrderItemsMapper::toDto(row)));
    }
    return out;
}

std::vector<zt_core::KotDTO> dedoDodiKots(const std::vector<zt_database::Kots>& rows) {
    std::vector<zt_core::KotDTO> out;
    out.reserve(rows.size());
    for (const zt_database::Kots& row : rows) out.push_back(KotEntityMapper::toDto(row));
    return out;
}

// "DELIVERED" is finished for the running-orders list only. The list reads
// OrderDao::getRunningOrders, whose condition leaves out these same statuses.
bool dedoDodiFinishedForList(const QString& status) {
    return status == QLatin1String("COMPLETED") || status == QLatin1String("CLOSED") ||
           status == QLatin1String("DELIVERED") || status == QLatin1String("ORST_DELIVERED");
}

// The comparison is exact and case-sensitive: "closed" in lower case would count as still active.
// A "DELIVERED" order is active here although the running list drops it.
bool dedoDodiFinished(const QString& status) {
    return status == QLatin1String("COMPLETED") || status == QLatin1String("CLOSED") ||
           status == QLatin1String("ORST_DELIVERED");
}

// Either sign is enough. An order with table -1 qualifies whatever its type, and "Home Delivery"
// on table 5 qualifies through its upper-cased type; table 0 with type "DINE_IN" does not.
bool dedoDodiTakeawayLike(const zt_core::OrderDTO& order) {
    const QString type = order.orderType.toUpper();
    return order.tableID == -1 || type.contains(QLatin1String("TAKE")) || type.contains(QLatin1String("DELIVERY"));
}

// True for an empty list as well, because std::all_of finds nothing that fails. getOngoingOrders
// depends on this for orders that have no lines.
bool dedoDodiAllDelivered(const std::vector<zt_core::OrderItemDTO>& items) {
    return std::all_of(items.begin(), items.end(), [](const zt_core::OrderItemDTO& item) {
        return item.itemStatus.toUpper() == QLatin1String("DELIVERED");
    });
}

// A stream over one accessor watch whose rows are mapped before they reach
// the subscriber; a mapping that throws is that round's error.
template <typename Rows, typename Out, typename Map>
std::function<void(const Rows&)> dedoDodiMapped(StreamData<Out> onData, StreamError onError, Map map) {
    // The closure owns both callbacks and the mapper, since it outlives this call and runs again
    // for later rounds of rows.
    return [onData = std::move(onData), onError = std::move(onError), map](const Rows& rows) {
        // An optional lets the mapped value survive the try block without Out needing a default
        // constructor.
        std::optional<Out> mapped;
        try {
            mapped.emplace(map(rows));
        } catch (...) {
            // With no error callback the failure goes to the log, so it is not lost silently.
            // Either way this round delivers no data, and the closure stays usable for the next
            // one.
            if (onError) {
                onError(std::current_exception());
            } else {
                zt_logging::LogEngine::instance().error(QStringLiteral("[DedoDodiOrderRepository] a watched row does not read"),
                                                        kDedoDodiName, zt_logging::LogContext::object(),
                                                        zt_logging::describeException(std::current_exception()));
            }
            return;
        }
        // Kept outside the try block so that an exception thrown by the subscriber itself is not
        // reported as a row that fails to read.
        onData(*mapped);
    };
}

}  // namespace

// --- AcceptedKotVoids ----------------------------------------------------------

namespace {
const QString kKotVoidTaskType = QStringLiteral("kot_void");
}  // namespace

// Builds one text key from the fields that identify a void. Order A7, ticket 3, sub id 1, product
// 42 and quantity 2 give "kot_void:A7|3|1|42|2". Twelve significant digits hide floating-point
// noise, so 0.1 + 0.2 is written as 0.3 and matches a plain 0.3. Two separate voids with equal
// fields share a key, which is why voidKotItems removes it after the local write.
QString AcceptedKotVoids::keyOf(const zt_core::VoidKotItemDTO& item) {
    return QStringLiteral("kot_void:%1|%2|%3|%4|%5")
        .arg(item.orderID)
        .arg(item.kotID)
        .arg(item.kotSubId)
        .arg(item.productId)
        .arg(QString::number(item.qty, 'g', 12));
}

QCoro::Task<bool> AcceptedKotVoids::contains(zt_core::VoidKotItemDTO item) {
    const QString key = keyOf(item);
    // The outbox is asked for on each call instead of being stored, so a database opened later is
    // picked up. With no provider, or when the provider returns null, the in-memory set takes
    // over, and that lasts only as long as this object.
    const auto outbox = outbox_ ? outbox_() : nullptr;
    if (!outbox) co_return keys_.count(key) > 0;
    auto reading = outbox->getByIdempotencyKey(key);
    const auto found = co_await std::move(reading);
    // The type is checked too, so an outbox row of another kind under the same key does not pass
    // for an accepted void.
    co_return found.has_value() && found->taskType == kKotVoidTaskType;
}

QCoro::Task<void> AcceptedKotVoids::add(zt_core::VoidKotItemDTO item) {
    const QString key = keyOf(item);
    // Picks the store the same way as contains and remove. The three must agree, or a void
    // remembered in one place would be looked up in the other.
    const auto outbox = outbox_ ? outbox_() : nullptr;
    if (!outbox) {
        keys_.insert(key);
        co_return;
    }
    zt_core::Json payload{{"orderID", item.orderID}, {"kotID", item.kotID}, {"kotSubId", item.kotSubId},
                          {"productId", item.productId}, {"qty", item.qty}};
    // Done from the start: the back office has it, nothing is ever sent.
    auto writing = outbox->upsertTask(kKotVoidTaskType, key, std::move(payload), 100, /*isSynced=*/true);
    co_await std::move(writing);
}

QCoro::Task<void> AcceptedKotVoids::remove(zt_core::VoidKotItemDTO item) {
    const QString key = keyOf(item);
    const auto outbox = outbox_ ? outbox_() : nullptr;
    if (!outbox) {
        keys_.erase(key);
        co_return;
    }
    // Uses the key alone, without the task type test that contains makes.
    auto deleting = outbox->deleteByIdempotencyKey(key);
    co_await std::move(deleting);
}

// --- the class -----------------------------------------------------------------

DedoDodiOrderRepositoryImpl::DedoDodiOrderRepositoryImpl(DedoDodiOrderParts parts) : parts_(std::move(parts)) {
    // Fills in a private AcceptedKotVoids when none was supplied, so voidKotItems can use it
    // without a null test. Copies of `parts_` taken later share this same object.
    if (!parts_.acceptedVoids) parts_.acceptedVoids = std::make_shared<AcceptedKotVoids>();
}

QCoro::Task<void> DedoDodiOrderRepositoryImpl::inTransaction(Parts p, std::function<QCoro::Task<void>()> work) {
    // A coroutine, so that the state error arrives where the caller awaits.
    if (!zt_database::DbHelper::instance().hasDatabase()) throw zt_database::StateError(zt_database::kNotInitializedMessage);
    // The transaction is opened on the database of the order accessor, so the other accessors in
    // `p` must work on that same database for their writes to be covered by it.
    auto transaction = p.order->attachedDatabase().transaction<void>(std::move(work));
    co_await std::move(transaction);
}

// Opens no transaction of its own. If a later delete fails, the earlier ones stay unless the
// caller runs this inside inTransaction.
QCoro::Task<void> DedoDodiOrderRepositoryImpl::deleteOrderRows(Parts p, QString orderId) {
    auto lines = p.orderItem->deleteByOrderId(orderId);
    co_await std::move(lines);
    auto row = p.order->deleteById(orderId);
    co_await std::move(row);
    auto tickets = p.kot->deleteByOrder(orderId);
    co_await std::move(tickets);
}

// Sends the status and the two clear requests in one update, so a freed table does not keep the
// bill amount or start time of the party that left.
QCoro::Task<int> DedoDodiOrderRepositoryImpl::openTableRow(Parts p, qint64 tableId) {
    zt_database::TableStatusChange change;
    change.clearBillAmount = true;
    change.clearOrderStartTime = true;
    return p.table->updateTableStatus(QStringLiteral("OPEN"), tableId, change);
}

// --- reads ---------------------------------------------------------------------

QCoro::Task<std::vector<zt_core::OngoingOrderDTO>> DedoDodiOrderRepositoryImpl::getOngoingOrders() {
    // A copy of the shared pointers held in the coroutine frame: the accessors stay alive across
    // the awaits even if this repository is released meanwhile. The other coroutines here do the
    // same.
    const Parts p = parts_;
    // The running rows alone (a till keeps every order it sold); the filter
    // below leaves out the same statuses.
    auto readOrders = p.order->getRunningOrders();
    const std::vector<zt_database::Orders> orderRows = co_await std::move(readOrders);
    // Holds pointers into `orderRows`, which is const and lives to the end of the coroutine, so
    // they stay valid across the awaits below.
    std::vector<const zt_database::Orders*> kept;
    for (const zt_database::Orders& row : orderRows) {
        if (!dedoDodiFinishedForList(row.orderStatus)) kept.push_back(&row);
    }
    if (kept.empty()) co_return std::vector<zt_core::OngoingOrderDTO>{};

    // The tables and the kept orders' lines in two reads, both sent at once;
    // grouped here, each order's in storage order, as a read per order would
    // give them.
    std::vector<QString> keptIds;
    keptIds.reserve(kept.size());
    for (const zt_database::Orders* row : kept) keptIds.push_back(row->orderID);
    auto readTables = p.table->getAll();
    auto readLines = p.orderItem->getItemsByOrderIds(std::move(keptIds));
    const std::vector<zt_database::Tables> tableRows = co_await std::move(readTables);
    const std::vector<zt_database::OrderItems> lineRows = co_await std::move(readLines);
    // Also points into a vector that outlives it. Should a table id occur twice, emplace keeps the
    // first row.
    std::map<qint64, const zt_database::Tables*> tableById;
    for (const zt_database::Tables& t : tableRows) tableById.emplace(t.tableID, &t);
    std::map<QString, std::vector<zt_core::OrderItemDTO>> linesByOrder;
    // Gives each kept order an entry before the lines arrive. An order without lines then has an
    // empty list, and a line whose order is not in the map is skipped.
    for (const zt_database::Orders* row : kept) linesByOrder.emplace(row->orderID, std::vector<zt_core::OrderItemDTO>{});
    for (const zt_database::OrderItems& line : lineRows) {
        const auto at = linesByOrder.find(line.orderID);
        if (at != linesByOrder.end()) at->second.push_back(OrderItemsMapper::toDto(line));
    }

    std::vector<zt_core::OngoingOrderDTO> out;
    out.reserve(kept.size());
    for (const zt_database::Orders* row : kept) {
        zt_core::OrderDTO order = OrderEntityMapper::toDto(*row);
        std::vector<zt_core::OrderItemDTO> items = linesByOrder[row->orderID];
        // An order with neither lines nor a real table has nothing to show. With a table id of 1
        // or more it passes on to the next test even when it has no lines.
        if (items.empty() && order.tableID < 1) continue;
        // Drops orders that are fully delivered and already carry a back-office reference. An
        // order without lines counts as delivered here: a dine-in order on table 4 with no lines
        // is listed while it has no reference, and left out once it has one.
        if (dedoDodiAllDelivered(items) && order.orderRefID && !order.orderRefID->isEmpty()) {
            // A take-away or delivery order with voided lines stays listed.
            bool stays = false;
            if (dedoDodiTakeawayLike(order)) {
                // The voids are read only for the few orders that get this far, one query each,
                // instead of for the whole list.
                auto readVoids = p.voidItem->getItemsByOrder(order.orderID);
                const std::vector<zt_database::VoidKotItems> voids = co_await std::move(readVoids);
                stays = !voids.empty();
            }
            if (!stays) continue;
        }
        // The table id is looked up before `order` is moved into join. An order whose table is not
        // stored is still listed, with an empty table.
        const auto table = tableById.find(order.tableID);
        std::optional<zt_core::TableDTO> stored;
        if (table != tableById.end()) stored = TableItemDtoMapper::toDto(*table->second);
        out.push_back(zt_core::OngoingOrderDTO::join(std::move(order), stored, std::move(items)));
    }
    co_return out;
}

StreamSubscription DedoDodiOrderRepositoryImpl::observeOngoingOrders(
    StreamData<std::vector<zt_core::OngoingOrderDTO>> onData, StreamError onError) {
    // The watch reloads through its own repository object, which shares the same accessors, so the
    // subscription keeps working after the repository it was requested from is gone.
    auto self = std::make_shared<DedoDodiOrderRepositoryImpl>(parts_);
    return OngoingOrdersWatch::overTables(*parts_.order, *parts_.orderItem, *parts_.table,
                                          [self] { return self->getOngoingOrders(); }, std::move(onData),
                                          std::move(onError));
}

QCoro::Task<std::vector<zt_core::OrderDTO>> DedoDodiOrderRepositoryImpl::getActiveOrdersByTableId(qint64 tableId) {
    const Parts p = parts_;
    auto read = p.order->getActiveOrdersByTable(tableId);
    const std::vector<zt_database::Orders> rows = co_await std::move(read);
    std::vector<zt_core::OrderDTO> out;
    for (const zt_database::Orders& row : rows) {
        // Filters again on top of the accessor's own selection, so an order with one of the
        // finished statuses cannot slip into the result.
        if (!dedoDodiFinished(row.orderStatus)) out.push_back(OrderEntityMapper::toDto(row));
    }
    co_return out;
}

QCoro::Task<QHash<qint64, double>> DedoDodiOrderRepositoryImpl::getActiveOrderTotalsByTable() {
    const Parts p = parts_;
    // The statuses dedoDodiFinished names, so the sums are those of the
    // orders getActiveOrdersByTableId lists.
    auto read = p.order->getTotalsByTable(
        {QStringLiteral("COMPLETED"), QStringLiteral("CLOSED"), QStringLiteral("ORST_DELIVERED")});
    const std::vector<std::pair<qint64, double>> totals = co_await std::move(read);
    QHash<qint64, double> out;
    // A table for which the query returns no total has no entry, so look it up with a default
    // instead of assuming that the key exists.
    for (const auto& [table, total] : totals) out.insert(table, total);
    co_return out;
}

QCoro::Task<std::optional<zt_core::OrderDTO>> DedoDodiOrderRepositoryImpl::getActiveOrderByTableId(qint64 tableId) {
    const Parts p = parts_;
    auto read = p.order->getActiveOrderByTable(tableId);
    const std::optional<zt_database::Orders> row = co_await std::move(read);
    // Applies no status filter of its own; which order counts as active is left to the accessor's
    // query.
    co_return dedoDodiOrder(row);
}

StreamSubscription DedoDodiOrderRepositoryImpl::watchActiveOrderByTableId(
    qint64 tableId, StreamData<std::optional<zt_core::OrderDTO>> onData, StreamError onError) {
    // The rows go through the same mapping as getActiveOrderByTableId, so a subscriber receives an
    // empty optional when there is no such order. The caller has to hold on to the returned
    // subscription to control the watch.
    return parts_.order->watchActiveOrderByTable(
        tableId, dedoDodiMapped<std::optional<zt_database::Orders>>(std::move(onData), std::move(onError), &dedoDodiOrder));
}

QCoro::Task<std::optional<zt_core::OrderDTO>> DedoDodiOrderRepositoryImpl::getActiveOrderByOrderId(QString orderId) {
    const Parts p = parts_;
    auto read = p.order->getActiveOrderByOrderId(std::move(orderId));
    const std::optional<zt_database::Orders> row = co_await std::move(read);
    co_return dedoDodiOrder(row);
}

StreamSubscription DedoDodiOrderRepositoryImpl::observeOrderByOrderId(QString orderId,
                                                                      StreamData<std::optional<zt_core::OrderDTO>> onData,
                                                                      StreamError onError) {
    return parts_.order->watchActiveOrderByOrderId(
        std::move(orderId),
        dedoDodiMapped<std::optional<zt_database::Orders>>(std::move(onData), std::move(onError), &dedoDodiOrder));
}

QCoro::Task<std::vector<zt_core::CartItem>> DedoDodiOrderRepositoryImpl::getItemsByOrderId(QString orderId) {
    const Parts p = parts_;
    auto read = p.orderItem->getItemsByOrderId(std::move(orderId));
    const std::vector<zt_database::OrderItems> rows = co_await std::move(read);
    // One line that cannot be read fails the whole call, so the caller gets an exception and never
    // a cart with lines silently missing.
    co_return dedoDodiCartLines(rows);
}

StreamSubscription DedoDodiOrderRepositoryImpl::observeItemsByOrderId(QString orderId,
                                                                      StreamData<std::vector<zt_core::CartItem>> onData,
                                                                      StreamError onError) {
    return parts_.orderItem->watchItemsByOrder(
        std::move(orderId), dedoDodiMapped<std::vector<zt_database::OrderItems>>(std::move(onData), std::move(onError),
                                                                                  &dedoDodiCartLines));
}

QCoro::Task<std::vector<zt_core::OrderItemDTO>> DedoDodiOrderRepositoryImpl::getOrderItemDTOsByKot(qint64 kotNumber,
                                                                                                   QString orderId) {
    const Parts p = parts_;
    // Loads all lines of the order and picks the ticket's lines afterwards. The order id is needed
    // because ticket numbers are counted per order, so two orders can both have a ticket 1.
    auto read = p.orderItem->getItemsByOrderId(std::move(orderId));
    const std::vector<zt_database::OrderItems> rows = co_await std::move(read);
    std::vector<zt_core::OrderItemDTO> out;
    for (const zt_database::OrderItems& row : rows) {
        if (row.kotID == kotNumber) out.push_back(OrderItemsMapper::toDto(row));
    }
    co_return out;
}

QCoro::Task<std::vector<zt_core::KotDTO>> DedoDodiOrderRepositoryImpl::getKotsByOrderId(QString orderId) {
    const Parts p = parts_;
    auto read = p.kot->getKotsByOrder(std::move(orderId));
    const std::vector<zt_database::Kots> rows = co_await std::move(read);
    co_return dedoDodiKots(rows);
}

QCoro::Task<void> DedoDodiOrderRepositoryImpl::moveKotToNumber(QString orderId, qint64 from, qint64 to) {
    const Parts p = parts_;
    auto moving = p.kot->moveTicketToNumber(std::move(orderId), from, to);
    co_await std::move(moving);
}

StreamSubscription DedoDodiOrderRepositoryImpl::observeKotsByOrderId(QString orderId,
                                                                     StreamData<std::vector<zt_core::KotDTO>> onData,
                                                                     StreamError onError) {
    return parts_.kot->watchKotsByOrder(
        std::move(orderId),
        dedoDodiMapped<std::vector<zt_database::Kots>>(std::move(onData), std::move(onError), &dedoDodiKots));
}

QCoro::Task<std::vector<zt_core::KotDTO>> DedoDodiOrderRepositoryImpl::getPendingPrintKots() {
    const Parts p = parts_;
    auto read = p.kot->getPendingPrintKots();
    const std::vector<zt_database::Kots> rows = co_await std::move(read);
    co_return dedoDodiKots(rows);
}

QCoro::Task<qint64> DedoDodiOrderRepositoryImpl::getLatestKotIdByOrderId(QString orderId) {
    // A number derived from this result is only a proposal, since another ticket may take it
    // before it is used. The ticket methods below check it again inside their transaction and
    // return the number actually stored.
    return accessorResult(parts_.kot, &zt_database::KotDao::getLatestKotIdByOrder, std::move(orderId));
}

QCoro::Task<QString> DedoDodiOrderRepositoryImpl::getTableStatus(qint64 tableId) {
    return accessorResult(parts_.table, &zt_database::TableDao::getTableState, tableId);
}

QCoro::Task<std::optional<QString>> DedoDodiOrderRepositoryImpl::getOrderRefId(QString orderId) {
    return accessorResult(parts_.order, &zt_database::OrderDao::getOrderRefId, std::move(orderId));
}

// --- tickets -------------------------------------------------------------------

QCoro::Task<qint64> DedoDodiOrderRepositoryImpl::printKot(zt_core::CreateKotCommand command) {
    // Stores a table order's ticket and gives back the number it was stored under. That can differ
    // from the number in `command`, so anything printed or shown afterwards should use the
    // returned one.
    const Parts p = parts_;
    // The transaction's work returns nothing, so the number travels back through this shared
    // value. It has to be read from the command before the next line moves the command away.
    auto stored = std::make_shared<qint64>(command.kot.kotNumber);
    auto shared = std::make_shared<const zt_core::CreateKotCommand>(std::move(command));
    auto transaction = inTransaction(p, [p, shared, stored] { return printKotWork(p, shared, stored); });
    co_await std::move(transaction);
    co_return *stored;
}

QCoro::Task<std::shared_ptr<const zt_core::CreateKotCommand>> DedoDodiOrderRepositoryImpl::withFreeKotNumber(
    Parts p, std::shared_ptr<const zt_core::CreateKotCommand> command) {
    // The number was read before the transaction: another terminal's ticket
    // may have been stored under it since. Storing over it would replace that
    // ticket, so this one moves to the next number, with its own lines.
    const QString orderId = command->kot.orderID;
    // Runs inside the caller's transaction, so the number found free here is used for the insert
    // in that same transaction.
    const qint64 asked = command->kot.kotNumber;
    auto find = p.kot->getKotByOrderAndKot(orderId, asked);
    const std::optional<zt_database::Kots> taken = co_await std::move(find);
    if (!taken) co_return command;
    auto latest = p.kot->getLatestKotIdByOrder(orderId);
    // The await binds tighter than the addition. If ticket 3 was asked for and is taken, and the
    // latest is 5, the ticket becomes 6, not 4.
    const qint64 next = co_await std::move(latest) + 1;
    // The shared command is const, so the changed number goes into a copy. When the number was
    // free, the original is passed on without copying.
    auto moved = std::make_shared<zt_core::CreateKotCommand>(*command);
    moved->kot.kotNumber = next;
    for (zt_core::OrderItemDTO& line : moved->orderItems) {
        // Only lines that carried the asked number in this order move along; a line belonging to
        // another ticket or another order keeps its number.
        if (line.kotNumber == asked && line.orderID == orderId) line.kotNumber = next;
    }
    zt_logging::developerLog({QStringLiteral("KOT %1 of order %2 was taken meanwhile; stored as KOT %3")
                                  .arg(asked)
                                  .arg(orderId)
                                  .arg(next),
                              kDedoDodiName});
    co_return moved;
}

QCoro::Task<void> DedoDodiOrderRepositoryImpl::printKotWork(Parts p,
                                                            std::shared_ptr<const zt_core::CreateKotCommand> asked,
                                                            std::shared_ptr<qint64> storedNumber) {
    // The reference stays valid because `asked` is held by value in this coroutine's frame.
    const zt_core::OrderDTO& order = asked->order;
    const qint64 tableId = order.tableID;
    auto readOrder = p.order->getActiveOrderByTable(tableId);
    const std::optional<zt_database::Orders> running = co_await std::move(readOrder);
    auto readState = p.table->getTableState(tableId);
    const QString state = co_await std::move(readState);

    // The ticket belongs to the order it names. Two terminals that seated one
    // free table at once each started an order there; the other's ticket is
    // its own order's, stored beside this one with its row from the ticket,
    // and never takes this order's amounts, user or adjustments.
    std::optional<zt_database::Orders> own = running;
    if (running && running->orderID != order.orderID) {
        auto readOwn = p.order->getActiveOrderByOrderId(order.orderID);
        own = co_await std::move(readOwn);
    }
    // Both conditions are needed. A table in BILL_PRINTED that still has its order is not running,
    // so a new ticket sets it back to ORDER_RUNNING, renews the start time and stores the order
    // row again.
    const bool tableRunning = running && zt_core::tableStatusFromValue(state) == zt_core::TableStatus::orderRunning;
    if (!tableRunning) {
        zt_database::TableStatusChange change;
        change.orderStartTime = zt_core::DateTimeUtils::getCurrentDate();
        auto opened = p.table->updateTableStatus(kDedoDodiOrderRunning, tableId, change);
        co_await std::move(opened);
    }
    // On a free table the order is inserted and nothing else is updated. On a running table with
    // its own order only user and pax are updated here. On a running table whose stored order
    // belongs to another terminal, the named order is inserted if it is not stored yet.
    if (!tableRunning || !own) {
        auto stored = p.order->insertDto(order);
        co_await std::move(stored);
    } else {
        auto pax = p.order->updateBillingPaxDetails(order.billingUserId, order.billingUserName, own->orderID,
                                                    order.paxSize);
        co_await std::move(pax);
    }
    // Depends on the state read before the insert above: an order inserted for the first time
    // already carries its amounts and adjustments, so only one that existed before needs these
    // updates.
    if (own) {
        auto adjustments = p.order->updateAdjustmentDetails(order.chargesDetails, order.discountDetails, own->orderID);
        co_await std::move(adjustments);
        auto amounts = p.order->updateAmounts(own->orderID, order.discountAmount, order.subTotal, order.taxAmount,
                                              order.totalAmount);
        co_await std::move(amounts);
    }
    // From here on `command` is used instead of `asked`, because ticket and lines must carry the
    // same number and that number may just have changed.
    auto free = withFreeKotNumber(p, asked);
    const std::shared_ptr<const zt_core::CreateKotCommand> command = co_await std::move(free);
    auto ticket = p.kot->insertDto(command->kot);
    co_await std::move(ticket);
    auto lines = storeItemRows(p, command);
    co_await std::move(lines);
    *storedNumber = command->kot.kotNumber;
}

QCoro::Task<void> DedoDodiOrderRepositoryImpl::storeItemRows(Parts p,
                                                             std::shared_ptr<const zt_core::CreateKotCommand> command) {
    // In list order; a line of quantity 0 or less removes its stored line.
    if (command->orderItems.empty()) co_return;
    // The rows go to the accessor in one call, which keeps the list order that the removal rule
    // relies on.
    auto lines = p.orderItem->insertFromNetwork(command->orderItems);
    co_await std::move(lines);
}

// Passes false, so the ticket's lines are stored even when the order already exists; a further
// ticket adds its lines to the order.
QCoro::Task<qint64> DedoDodiOrderRepositoryImpl::printTakeaway(zt_core::CreateKotCommand command) {
    return storeTicket(parts_, std::move(command), false);
}

// Passes true, so lines are stored only together with a new order row. For an order already in the
// database just the ticket is added, and its stored lines stay untouched.
QCoro::Task<qint64> DedoDodiOrderRepositoryImpl::printQsrOrder(zt_core::CreateKotCommand command) {
    return storeTicket(parts_, std::move(command), true);
}

// Shared path of printTakeaway and printQsrOrder. Like printKot, it returns the number under which
// the ticket was really stored, not necessarily the one asked for.
QCoro::Task<qint64> DedoDodiOrderRepositoryImpl::storeTicket(Parts p, zt_core::CreateKotCommand command,
                                                             bool linesOnlyWithNewOrder) {
    auto stored = std::make_shared<qint64>(command.kot.kotNumber);
    auto shared = std::make_shared<const zt_core::CreateKotCommand>(std::move(command));
    auto transaction = inTransaction(
        p, [p, shared, stored, linesOnlyWithNewOrder] { return storeTicketWork(p, shared, linesOnlyWithNewOrder, stored); });
    co_await std::move(transaction);
    co_return *stored;
}

QCoro::Task<void> DedoDodiOrderRepositoryImpl::storeTicketWork(Parts p,
                                                               std::shared_ptr<const zt_core::CreateKotCommand> asked,
                                                               bool linesOnlyWithNewOrder,
                                                               std::shared_ptr<qint64> storedNumber) {
    // Table status, amounts and adjustments stay as they are.
    auto find = p.order->getActiveOrderByOrderId(asked->order.orderID);
    const std::optional<zt_database::Orders> existing = co_await std::move(find);
    if (!existing) {
        auto stored = p.order->insertDto(asked->order);
        co_await std::move(stored);
    }
    auto free = withFreeKotNumber(p, asked);
    const std::shared_ptr<const zt_core::CreateKotCommand> command = co_await std::move(free);
    // For an existing order, false stores the lines and true skips them; for a new order both
    // values store them.
    if (!existing || !linesOnlyWithNewOrder) {
        auto lines = storeItemRows(p, command);
        co_await std::move(lines);
    }
    auto ticket = p.kot->insertDto(command->kot);
    co_await std::move(ticket);
    *storedNumber = command->kot.kotNumber;
}

QCoro::Task<int> DedoDodiOrderRepositoryImpl::updateKotPrintStatus(qint64 kotNumber, QString orderId, QString) {
    // The ticket table knows one printed state; callers pass "PRINTED".
    return accessorResult(parts_.kot, &zt_database::KotDao::updatePrintStatus, std::move(orderId), kotNumber);
}

QCoro::Task<void> DedoDodiOrderRepositoryImpl::updateItemStatusByKotSubId(qint64 kotNumber, qint64 kotSubId,
                                                                          QString orderId, QString status) {
    const Parts p = parts_;
    // The update has to finish before the lines are read back, because the ticket's status below
    // is worked out from the stored lines including this change.
    auto update = p.orderItem->updateItemStatusByKotSubId(kotNumber, kotSubId, orderId, status);
    const int changed = co_await std::move(update);
    auto read = p.orderItem->getItemsByOrderId(orderId);
    const std::vector<zt_database::OrderItems> rows = co_await std::move(read);
    std::vector<const zt_database::OrderItems*> ticketLines;
    for (const zt_database::OrderItems& row : rows) {
        if (row.kotID == kotNumber) ticketLines.push_back(&row);
    }
    // No match is logged with the sub ids and statuses that are stored, which shows why the lookup
    // missed. It is not treated as an error, and the ticket status is still worked out from the
    // lines as they are.
    if (changed == 0) {
        QStringList pairs;
        for (const zt_database::OrderItems* line : ticketLines) {
            const QString subId = line->kotSubId ? QString::number(*line->kotSubId) : QStringLiteral("null");
            pairs << QStringLiteral("(%1, %2)").arg(subId, line->itemStatus);
        }
        zt_core::DevLog::write(QStringLiteral("[KOT status] updateItemStatusByKotSubId matched 0 rows — orderID=") +
                                   orderId + QStringLiteral(" kotID=") + QString::number(kotNumber) +
                                   QStringLiteral(" kotSubId=") + QString::number(kotSubId) + QStringLiteral(" status=") +
                                   status + QStringLiteral(". Stored (kotSubId, itemStatus) for this KOT: [") +
                                   pairs.join(QStringLiteral(", ")) + QStringLiteral("]"),
                               kDedoDodiName);
    }
    // Without this return, a ticket with no lines would be rolled up to delivered, because
    // std::all_of is true for an empty list.
    if (ticketLines.empty()) co_return;
    const auto every = [&ticketLines](auto accepts) {
        return std::all_of(ticketLines.begin(), ticketLines.end(),
                           [&accepts](const zt_database::OrderItems* line) { return accepts(line->itemStatus); });
    };
    // The ticket is only as far along as its slowest line. DELIVERED and DELIVERED give delivered,
    // DELIVERED and PREPARED give prepared, and any other status among the lines gives preparing.
    // The stricter test comes first because lines that are all delivered would also pass the
    // second one.
    zt_core::KotStatus rolled = zt_core::KotStatus::preparing;
    if (every([](const QString& s) { return s == QLatin1String("DELIVERED"); })) {
        rolled = zt_core::KotStatus::delivered;
    } else if (every([](const QString& s) { return s == QLatin1String("PREPARED") || s == QLatin1String("DELIVERED"); })) {
        rolled = zt_core::KotStatus::prepared;
    }
    auto ticket = p.kot->updateKotStatus(orderId, kotNumber, zt_core::kotStatusKey(rolled));
    co_await std::move(ticket);
}

QCoro::Task<int> DedoDodiOrderRepositoryImpl::updateItemPriceByKotSubId(qint64 kotNumber, qint64 kotSubId,
                                                                        QString orderId, qint64 productId,
                                                                        double price) {
    return accessorResult(parts_.orderItem, &zt_database::OrderItemDao::updateItemPriceByKotSubId, kotNumber, kotSubId,
                          std::move(orderId), productId, price);
}

// --- voids ---------------------------------------------------------------------

zt_core::VoidKotDetailRequest DedoDodiOrderRepositoryImpl::buildVoidKotDetailRequest(
    const zt_core::AppPreference& preferences, const std::vector<zt_core::VoidKotItemDTO>& items) {
    // A missing user name is sent as empty text; it does not stop the void from being reported.
    const QString userName = preferences.getString(QStringLiteral("user_name")).value_or(QString());
    return zt_core::VoidKotDetailRequest::fromVoids(items, userName);
}

// Runs in a fixed order: report to the back office, remember the accepted voids, write locally,
// then forget them. If the report fails, nothing is written locally. If the local write fails, the
// voids stay remembered, and calling again with the same items goes straight to the local write.
QCoro::Task<void> DedoDodiOrderRepositoryImpl::voidKotItems(std::vector<zt_core::VoidKotItemDTO> items,
                                                            std::optional<zt_core::AmountDetail> amountDetail,
                                                            bool syncToNetwork) {
    if (items.empty()) co_return;
    const Parts p = parts_;
    if (syncToNetwork) {
        // Reported before the local write, and outside its transaction. A void
        // the back office already accepted (its local write failed before) is
        // not reported again.
        std::vector<zt_core::VoidKotItemDTO> toReport;
        // Each item is checked on its own: of three voids with one already accepted, two are
        // reported. All checks run before anything is added, so two equal items in one call are
        // both sent.
        for (const zt_core::VoidKotItemDTO& item : items) {
            auto checking = p.acceptedVoids->contains(item);
            if (!co_await std::move(checking)) toReport.push_back(item);
        }
        if (!toReport.empty()) {
            // The store id is needed only when something is left to report, so a retry in which
            // all voids were accepted works without it.
            const std::optional<qint64> storeId = p.preferences->getInt(QStringLiteral("store_id"));
            if (!storeId) throw std::runtime_error("Store ID not found for KOT void sync");
            zt_core::VoidKotDetailRequest request = buildVoidKotDetailRequest(*p.preferences, toReport);
            auto report = serverData(p.api, &zt_network::ApiService::voidKotDetail, *storeId, std::move(request));
            co_await std::move(report);
            // Reached only when the report did not throw, so a void is never remembered before the
            // back office has taken it.
            for (const zt_core::VoidKotItemDTO& item : toReport) {
                auto remembering = p.acceptedVoids->add(item);
                co_await std::move(remembering);
            }
        }
    }
    // The items are moved into shared storage because the transaction's work and the clean-up
    // after it both need them; `items` itself must not be used from here on.
    auto shared = std::make_shared<const std::vector<zt_core::VoidKotItemDTO>>(std::move(items));
    auto written = inTransaction(p, [p, shared, amountDetail] { return writeVoidsWork(p, shared, amountDetail); });
    co_await std::move(written);
    // Forgetting waits until the transaction has succeeded. If the keys were kept, a later void of
    // the same line and quantity would look already accepted and would not be reported.
    if (syncToNetwork) {
        for (const zt_core::VoidKotItemDTO& item : *shared) {
            auto forgetting = p.acceptedVoids->remove(item);
            co_await std::move(forgetting);
        }
    }
}

QCoro::Task<void> DedoDodiOrderRepositoryImpl::writeVoidsWork(
    Parts p, std::shared_ptr<const std::vector<zt_core::VoidKotItemDTO>> items,
    std::optional<zt_core::AmountDetail> amountDetail) {
    for (const zt_core::VoidKotItemDTO& item : *items) {
        auto row = p.voidItem->insertDto(item);
        co_await std::move(row);
    }
    // Applied to the whole list at once, after the void rows are stored. As both happen in one
    // transaction, a void row cannot remain without its line being lowered.
    auto lowered = p.orderItem->applyVoidItems(*items);
    co_await std::move(lowered);
    // Without amounts the order's totals are left as they are, and updating them is up to the
    // caller.
    if (!amountDetail) co_return;
    // Collects the distinct order ids in the order they first appear: items of A, A and B give A
    // and B, so each order row is updated once. Both then receive the same amounts.
    std::vector<QString> orderIds;
    for (const zt_core::VoidKotItemDTO& item : *items) {
        if (std::find(orderIds.begin(), orderIds.end(), item.orderID) == orderIds.end()) orderIds.push_back(item.orderID);
    }
    for (const QString& orderId : orderIds) {
        auto amounts = p.order->updateAmounts(orderId, amountDetail->totalDiscount(), amountDetail->subtotal(),
                                              amountDetail->totalTax(), amountDetail->total());
        co_await std::move(amounts);
    }
}

QCoro::Task<zt_core::VoidKotDetailResponse> DedoDodiOrderRepositoryImpl::voidKotDetail(
    qint64 storeId, zt_core::VoidKotDetailRequest request) {
    // Only sends the report. It neither consults nor fills the accepted voids and writes nothing
    // locally, which sets it apart from voidKotItems.
    return serverData(parts_.api, &zt_network::ApiService::voidKotDetail, storeId, std::move(request));
}

// --- order row updates ---------------------------------------------------------

QCoro::Task<int> DedoDodiOrderRepositoryImpl::updateAmounts(QString orderId, double discountAmount, double subTotal,
                                                            double taxAmount, double totalAmount) {
    return accessorResult(parts_.order, &zt_database::OrderDao::updateAmounts, std::move(orderId), discountAmount,
                          subTotal, taxAmount, totalAmount);
}

QCoro::Task<int> DedoDodiOrderRepositoryImpl::updateAdjustmentDetails(std::optional<QString> chargesDetails,
                                                                      std::optional<QString> discountDetails,
                                                                      QString orderId) {
    // Charges come before discounts, and both are optional text, so swapped arguments would
    // compile without a warning.
    return accessorResult(parts_.order, &zt_database::OrderDao::updateAdjustmentDetails, std::move(chargesDetails),
                          std::move(discountDetails), std::move(orderId));
}

QCoro::Task<int> DedoDodiOrderRepositoryImpl::updateBillingPaxDetails(qint64 billingUserId, QString billingUserName,
                                                                      QString orderId, std::optional<qint64> paxSize) {
    return accessorResult(parts_.order, &zt_database::OrderDao::updateBillingPaxDetails, billingUserId,
                          std::move(billingUserName), std::move(orderId), paxSize);
}

QCoro::Task<int> DedoDodiOrderRepositoryImpl::updateCustomerDetails(QString customerDetails, QString orderId) {
    // Here the order id comes last, while updateOrderRefId takes it first. All of these are
    // strings, so the compiler does not catch a mix-up.
    return accessorResult(parts_.order, &zt_database::OrderDao::updateCustomerDetails, std::move(customerDetails),
                          std::move(orderId));
}

QCoro::Task<int> DedoDodiOrderRepositoryImpl::updateOrderRefId(QString orderId, std::optional<QString> orderRefId) {
    return accessorResult(parts_.order, &zt_database::OrderDao::updateOrderRefId, std::move(orderId),
                          std::move(orderRefId));
}

QCoro::Task<int> DedoDodiOrderRepositoryImpl::updatePaymentStatus(QString orderId, std::optional<QString> orderRefId,
                                                                  QString status) {
    // The accessor expects the status before the reference, the reverse of this method's own
    // parameters. Both are passed as optional strings, so keep the order when editing.
    return accessorResult(parts_.order, &zt_database::OrderDao::updatePaymentStatus, std::move(orderId),
                          std::optional<QString>(std::move(status)), std::move(orderRefId));
}

// --- bills ---------------------------------------------------------------------

QCoro::Task<void> DedoDodiOrderRepositoryImpl::printBill(qint64 tableId, double billAmount, BillDetails details) {
    const Parts p = parts_;
    // Shared so that the transaction's work keeps the details alive; this function returns its
    // task before the work has necessarily finished.
    auto shared = std::make_shared<const BillDetails>(std::move(details));
    return inTransaction(p, [p, tableId, billAmount, shared] { return printBillWork(p, tableId, billAmount, shared); });
}

QCoro::Task<void> DedoDodiOrderRepositoryImpl::printBillWork(Parts p, qint64 tableId, double billAmount,
                                                             std::shared_ptr<const BillDetails> details) {
    zt_database::TableStatusChange change;
    change.billAmount = billAmount;
    auto table = p.table->updateTableStatus(kDedoDodiBillPrinted, tableId, change);
    co_await std::move(table);
    // Applies to the table's orders by table id, whereas the amounts, user and adjustments further
    // down go to the one active order found for the table.
    auto orders = p.order->updateOrderStatusByTable(kDedoDodiBillPrinted, tableId);
    co_await std::move(orders);

    const BillDetails& d = *details;
    if (!d.amountDetail && !d.discountDetails && !d.chargesDetails) co_return;
    auto find = p.order->getActiveOrderByTable(tableId);
    const std::optional<zt_database::Orders> first = co_await std::move(find);
    // With no active order the table still ends up as BILL_PRINTED with its amount; only the order
    // details are skipped.
    if (!first) co_return;
    if (d.amountDetail) {
        auto amounts = p.order->updateAmounts(first->orderID, d.amountDetail->totalDiscount(), d.amountDetail->subtotal(),
                                              d.amountDetail->totalTax(), d.amountDetail->total());
        co_await std::move(amounts);
    }
    if (d.billingUserID || d.billingUserName || d.paxSize) {
        // The update writes user id, name and pax together, so values that were not supplied are
        // filled from the stored row. With only a pax size of 4 given, the stored user id and name
        // are written back unchanged.
        auto pax = p.order->updateBillingPaxDetails(d.billingUserID.value_or(first->billingUserID),
                                                    d.billingUserName.value_or(first->billingUserName), first->orderID,
                                                    d.paxSize ? d.paxSize : first->paxSize);
        co_await std::move(pax);
    }
    if (d.discountDetails || d.chargesDetails) {
        auto adjustments = p.order->updateAdjustmentDetails(d.chargesDetails, d.discountDetails, first->orderID);
        co_await std::move(adjustments);
    }
}

QCoro::Task<void> DedoDodiOrderRepositoryImpl::printTakeawayBill(QString orderId, BillDetails details) {
    const Parts p = parts_;
    // Works by order id and touches no table row, unlike printBill. The updates are awaited one
    // after another and do not share a transaction.
    auto status = p.order->updateOrderStatus(orderId, kDedoDodiBillPrinted);
    co_await std::move(status);
    if (details.amountDetail) {
        const zt_core::AmountDetail& a = *details.amountDetail;
        auto amounts = p.order->updateAmounts(orderId, a.totalDiscount(), a.subtotal(), a.totalTax(), a.total());
        co_await std::move(amounts);
    }
    if (details.discountDetails || details.chargesDetails) {
        auto adjustments = p.order->updateAdjustmentDetails(details.chargesDetails, details.discountDetails, orderId);
        co_await std::move(adjustments);
    }
    if (details.billingUserID || details.billingUserName || details.paxSize) {
        auto find = p.order->getActiveOrderByOrderId(orderId);
        const std::optional<zt_database::Orders> row = co_await std::move(find);
        // A supplied value wins, then the stored row, then a neutral default. If the order is not
        // found and only a name is given, the update receives user id -1, that name and no pax
        // size.
        const qint64 userId = details.billingUserID.value_or(row ? row->billingUserID : -1);
        const QString userName = details.billingUserName.value_or(row ? row->billingUserName : QString());
        const std::optional<qint64> pax = details.paxSize ? details.paxSize : (row ? row->paxSize : std::nullopt);
        auto update = p.order->updateBillingPaxDetails(userId, userName, orderId, pax);
        co_await std::move(update);
    }
}

QCoro::Task<void> DedoDodiOrderRepositoryImpl::reOpenBill(qint64 tableId) {
    const Parts p = parts_;
    return inTransaction(p, [p, tableId] { return reOpenBillWork(p, tableId); });
}

// Turns back the two status changes of printBillWork, in the same order. Table and orders have to
// change together, since printKotWork decides by the table's status whether an order is still
// running. The amounts and adjustments stored with the bill are not undone here.
QCoro::Task<void> DedoDodiOrderRepositoryImpl::reOpenBillWork(Parts p, qint64 tableId) {
    auto table = p.table->updateTableStatus(kDedoDodiOrderRunning, tableId);
    co_await std::move(table);
    auto orders = p.order->updateOrderStatusByTable(kDedoDodiOrderRunning, tableId);
    co_await std::move(orders);
}

// --- registration --------------------------------------------------------------

void registerDedoDodiOrderRepository(zt_core::ServiceLocator& locator) {
    // Registered as a singleton because the repository comes from a factory: a void accepted
    // through one repository object must be known to the next one that retries it. An existing
    // registration is left in place.
    if (!locator.isRegistered<AcceptedKotVoids>()) {
        locator.registerLazySingleton<AcceptedKotVoids>([] {
            // The database of the moment: a switch or a wipe opens a new one.
            return std::make_shared<AcceptedKotVoids>(
                [] { return zt_database::SyncOutboxDao::forDatabase(zt_database::DbHelper::instance().db()); });
        });
    }
    locator.registerFactory<DedoDodiOrderRepository>([&locator]() -> std::shared_ptr<DedoDodiOrderRepository> {
        // The values must follow the member order of DedoDodiOrderParts. They are looked up when
        // the factory runs, through a locator captured by reference that has to outlive this
        // registration.
        DedoDodiOrderParts parts{locator.get<zt_network::ApiService>(),     locator.get<zt_core::AppPreference>(),
                                 locator.get<zt_database::TableDao>(),      locator.get<zt_database::OrderDao>(),
                                 locator.get<zt_database::OrderItemDao>(),  locator.get<zt_database::KotDao>(),
                                 locator.get<zt_database::VoidKotItemDao>(), locator.get<AcceptedKotVoids>()};
        return std::make_shared<DedoDodiOrderRepositoryImpl>(std::move(parts));
    });
}

}  // namespace zt_data_source
