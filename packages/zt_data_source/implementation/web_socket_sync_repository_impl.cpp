/*
 * Merges dining orders, KOTs, order lines and voids that arrive from outside into the local
 * database, leaving alone what is already stored. The public methods pass copies of the shared
 * accessors to free coroutines; the table sync and the device snapshot run their whole merge in
 * one transaction, and log and rethrow a failure. Both go from orders to KOTs and lines and then
 * to voids, because later steps read what earlier ones wrote. The keys of the lines written travel
 * from the line step to the void step.
 */
#include "zt_data_source/implementation/web_socket_sync_repository_impl.h"

#include <algorithm>
#include <map>
#include <set>

#include "zt_core/models/order/answers/void_kot_item_dto.h"
#include "zt_core/models/restaurant/order_status.h"
#include "zt_core/service_locator/service_locator.h"
#include "zt_data_source/implementation/closed_dining_orders.h"
#include "zt_database/daos/floor_room_daos.h"
#include "zt_database/daos/kot_dao.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/table_dao.h"
#include "zt_database/daos/void_kot_item_dao.h"
#include "zt_logging/console/developer_console.h"

namespace zt_data_source {

namespace {

using zt_core::OrderDTO;
using zt_core::OrderItemDTO;
using LineKeys = std::set<QString>;

// Used both as an order status and as a table status; an incoming PREPARING order is stored under
// it too.
const QString kOrderRunning = QStringLiteral("ORDER_RUNNING");

void diningConsole(const QString& line) {
    zt_logging::debugConsolePrint(line);
}

QString diningFailure(const std::exception_ptr& failure) {
    return zt_logging::describeException(failure);
}

// Order A1, KOT 3, no sub-id, product 42 and no batch variant give "A1-3-0-42-0". A missing sub-id
// and a stored 0 therefore count as the same line, and so do a missing variant and a 0.
QString storedLineKey(const zt_database::OrderItems& line) {
    return QStringList{line.orderID, QString::number(line.kotID), QString::number(line.kotSubId.value_or(0)),
                       QString::number(line.productId), QString::number(line.batchVariantId.value_or(0))}
        .join('-');
}

// An empty text counts as missing, so that a blank field in an incoming order cannot replace a
// stored value in mergedOrder.
bool diningPresent(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

// The row written for an incoming order over the stored one (if any).
OrderDTO mergedOrder(const OrderDTO& in, const std::optional<zt_database::Orders>& stored) {
    OrderDTO row;
    row.orderID = in.orderID;
    row.tableID = in.tableID;
    row.orderType = in.orderType;
    row.parentOrderID = in.parentOrderID ? in.parentOrderID : (stored ? stored->parentOrderID : std::nullopt);
    // An incoming reference needs some text to win over the stored one. If neither side has one,
    // the field stays at its default.
    if (diningPresent(in.orderRefID)) {
        row.orderRefID = in.orderRefID;
    } else if (stored && stored->orderRefID) {
        row.orderRefID = stored->orderRefID;
    }
    // Only the stored row gets the rewritten status. syncDiningOrder decides about the table from
    // the incoming status, so it can still tell PREPARING from ORDER_RUNNING.
    row.orderStatus = in.orderStatus == QLatin1String("PREPARING") ? kOrderRunning : in.orderStatus;
    if (diningPresent(in.tableName)) {
        row.tableName = in.tableName;
    } else {
        row.tableName = stored && stored->diningTableName ? *stored->diningTableName : QString();
    }
    row.customerDetails = !in.customerDetails.isEmpty() ? in.customerDetails : (stored ? stored->customerDetails : QString());
    // Here -1 means that no billing user is known. An incoming 0 would count as a real id and
    // replace the stored one.
    row.billingUserId = in.billingUserId != -1 ? in.billingUserId : (stored ? stored->billingUserID : -1);
    row.billingUserName = !in.billingUserName.isEmpty() ? in.billingUserName : (stored ? stored->billingUserName : QString());
    row.paxSize = in.paxSize ? in.paxSize : (stored ? stored->paxSize : std::nullopt);
    row.discountDetails = in.discountDetails ? in.discountDetails : (stored ? stored->discountDetails : std::nullopt);
    row.chargesDetails = in.chargesDetails ? in.chargesDetails : (stored ? stored->chargesDetails : std::nullopt);
    row.createdBy = in.createdBy ? in.createdBy : (stored ? stored->createdBy : std::nullopt);
    row.creationTimeLocal = !in.creationTimeLocal.isEmpty()
                                ? in.creationTimeLocal
                                : (stored ? stored->creationDateLocal.value_or(QString()) : QString());
    row.updatedAt = in.updatedAt ? in.updatedAt : (stored ? stored->updatedAt : std::nullopt);
    row.paymentStatus = diningPresent(in.paymentStatus) ? in.paymentStatus : (stored ? stored->paymentStatus : std::nullopt);
    // The amounts have no fallback: an incoming total of 0 replaces a stored 250, since zero
    // cannot be told from a missing amount here.
    row.subTotal = in.subTotal;
    row.taxAmount = in.taxAmount;
    row.discountAmount = in.discountAmount;
    row.totalAmount = in.totalAmount;
    row.numReceiptPrints = 1;
    return row;
}

// Three separate deletes, so it takes a surrounding transaction to make them one unit. The id is
// taken by value because the coroutine still needs it after its first suspension.
QCoro::Task<void> deleteDiningOrder(DiningSyncDaos d, QString orderId) {
    auto lines = d.orderItem->deleteByOrderId(orderId);
    co_await std::move(lines);
    auto kots = d.kot->deleteByOrder(orderId);
    co_await std::move(kots);
    auto order = d.order->deleteById(orderId);
    co_await std::move(order);
}

// Marks the table open and then removes the active orders found on it, together with their lines
// and KOTs. Orders that the active-order query does not return are left in place.
QCoro::Task<void> resetDiningTable(DiningSyncDaos d, qint64 tableId) {
    diningConsole(QStringLiteral("resetTable: table %1").arg(tableId));
    zt_database::TableStatusChange change;
    change.clearBillAmount = true;
    change.clearOrderStartTime = true;
    auto status = d.table->updateTableStatus(QStringLiteral("OPEN"), tableId, change);
    co_await std::move(status);
    auto read = d.order->getActiveOrdersByTable(tableId);
    const std::vector<zt_database::Orders> orders = co_await std::move(read);
    for (const auto& order : orders) {
        auto removal = deleteDiningOrder(d, order.orderID);
        co_await std::move(removal);
    }
}

// `announce` off: the caller's own summary line counts the orders (a store's
// snapshot would otherwise write one line per order).
QCoro::Task<void> syncDiningOrder(DiningSyncDaos d, OrderDTO order, bool announce = true) {
    if (announce) diningConsole(QStringLiteral("syncOrder: order %1 on table %2").arg(order.orderID).arg(order.tableID));
    auto readTable = d.order->getActiveOrdersByTable(order.tableID);
    const std::vector<zt_database::Orders> onTable = co_await std::move(readTable);
    if (order.tableID == -1) {
        if (order.orderStatus == QLatin1String("DELIVERED")) {
            const QString id = order.orderID;
            // The delete gets its own transaction, so that the order cannot vanish while its lines
            // or KOTs remain.
            auto removal = d.order->attachedDatabase().transaction<void>([d, id] { return deleteDiningOrder(d, id); });
            co_await std::move(removal);
            co_return;
        }
    } else {
        const bool known = std::any_of(onTable.begin(), onTable.end(),
                                       [&order](const zt_database::Orders& o) { return o.orderID == order.orderID; });
        // Suppose table 7 holds A1 and B2 arrives. Without a reference, B2 replaces A1, whose
        // lines and KOTs go as well; with a reference, B2 is added beside it. An order already on
        // the table never triggers the reset.
        if (!known && !diningPresent(order.orderRefID)) {
            auto reset = resetDiningTable(d, order.tableID);
            co_await std::move(reset);
        }
    }
    // Looked up by order id and not by table, so an order last stored under another table can
    // still supply its old values. The read comes after the reset, so a row just removed cannot
    // feed the merge.
    auto readStored = d.order->getActiveOrderByOrderId(order.orderID);
    const std::optional<zt_database::Orders> stored = co_await std::move(readStored);
    OrderDTO row = mergedOrder(order, stored);
    // Copied out first, because the row is moved into the write and its fields cannot be relied on
    // afterwards.
    const QString startTime = row.creationTimeLocal;
    auto write = d.order->insertDto(std::move(row));
    co_await std::move(write);
    // A preparing order leaves the table row as it is. Of the other statuses, ORDER_RUNNING is
    // passed on unchanged and anything else marks the table BILL_PRINTED.
    if (zt_core::orderStatusFromValue(order.orderStatus) != zt_core::OrderStatus::preparing) {
        zt_database::TableStatusChange change;
        // With no known start time the field stays unset, instead of carrying an empty text into
        // the update.
        if (!startTime.isEmpty()) change.orderStartTime = startTime;
        const QString status = order.orderStatus == kOrderRunning ? kOrderRunning : QStringLiteral("BILL_PRINTED");
        auto update = d.table->updateTableStatus(status, order.tableID, change);
        co_await std::move(update);
    }
}

// The lines written, by key.
QCoro::Task<LineKeys> syncDiningLines(DiningSyncDaos d, std::vector<OrderItemDTO> lines) {
    std::vector<OrderItemDTO> kept;
    for (auto& line : lines) {
        if (!WebSocketSyncRepositoryImpl::isBundleChild(line)) kept.push_back(std::move(line));
    }
    if (kept.empty()) co_return LineKeys{};
    LineKeys stored;
    std::set<QString> orders;
    // Collected as a set so that ten lines of two orders cost two reads instead of ten.
    for (const auto& line : kept) orders.insert(line.orderID);
    for (const QString& orderId : orders) {
        auto read = d.orderItem->getItemsByOrderId(orderId);
        const std::vector<zt_database::OrderItems> rows = co_await std::move(read);
        for (const auto& row : rows) stored.insert(storedLineKey(row));
    }
    std::vector<OrderItemDTO> fresh;
    LineKeys written;
    for (auto& line : kept) {
        const QString key = WebSocketSyncRepositoryImpl::orderItemDtoSyncKey(line);
        // A line already stored is left as it is, even when the incoming copy has another
        // quantity. Later reductions reach it through the void step.
        if (stored.count(key)) {
            diningConsole(QStringLiteral("syncOrderItems: Skipping duplicate item %1 for KOT %2 sub %3")
                              .arg(line.productID)
                              .arg(line.kotNumber)
                              .arg(line.kotSubId.value_or(0)));
            continue;
        }
        written.insert(key);
        fresh.push_back(std::move(line));
    }
    if (!fresh.empty()) {
        diningConsole(QStringLiteral("syncOrderItems: writing %1 lines").arg(fresh.size()));
        auto write = d.orderItem->insertFromNetwork(std::move(fresh));
        co_await std::move(write);
    }
    co_return written;
}

// A KOT already stored for the order is not rewritten, but its lines are still compared, so lines
// that were absent at an earlier sync get added. The KOT number is matched within the order, not
// across orders.
QCoro::Task<LineKeys> syncDiningKot(DiningSyncDaos d, zt_core::KotDTO kot, std::vector<OrderItemDTO> lines) {
    auto read = d.kot->getKotsByOrder(kot.orderID);
    const std::vector<zt_database::Kots> stored = co_await std::move(read);
    const bool known = std::any_of(stored.begin(), stored.end(),
                                   [&kot](const zt_database::Kots& k) { return k.kotNumber == kot.kotNumber; });
    if (!known) {
        diningConsole(QStringLiteral("syncKot: adding KOT %1 of order %2").arg(kot.kotNumber).arg(kot.orderID));
        auto write = d.kot->insertDto(kot);
        co_await std::move(write);
    }
    auto items = syncDiningLines(d, std::move(lines));
    co_return co_await std::move(items);
}

// Product, price and unit come from the stored line and not from the void message, so the record
// describes the item as it was stored. Just the quantity is the caller's; who voided it and when
// are filled in by syncDiningVoids.
zt_core::VoidKotItemDTO voidOfLine(const zt_database::OrderItems& line, const QString& orderRefId, double qty) {
    zt_core::VoidKotItemDTO row;
    row.orderID = line.orderID;
    row.orderRefID = orderRefId;
    row.kotID = line.kotID;
    row.kotSubId = line.kotSubId.value_or(0);
    row.productId = line.productId;
    row.productName = line.productName;
    row.qty = qty;
    row.price = line.price;
    row.actualPrice = line.actualPrice;
    row.mrp = line.mrp;
    row.soldIn = line.soldIn;
    row.soldInValue = line.soldInValue;
    row.unit = line.unit;
    row.baseUnit = line.baseUnit;
    row.priceIncludesTaxes = line.priceIncludesTaxes;
    return row;
}

// The first list is what gets recorded, the second is the part of it whose lines still have to be
// lowered. An empty second list means that the stored quantities already account for the voids.
QCoro::Task<void> recordAndApplyVoids(DiningSyncDaos d, std::vector<zt_core::VoidKotItemDTO> rows,
                                      std::vector<zt_core::VoidKotItemDTO> applied) {
    for (auto& row : rows) {
        auto write = d.voidItem->insertDto(std::move(row));
        co_await std::move(write);
    }
    if (!applied.empty()) {
        auto apply = d.orderItem->applyVoidItems(std::move(applied));
        co_await std::move(apply);
    }
}

// `writtenNow`: lines this call wrote, already net of their voids.
QCoro::Task<void> syncDiningVoids(DiningSyncDaos d, std::vector<zt_core::SyncVoidItemDTO> voids, LineKeys writtenNow) {
    if (voids.empty()) co_return;
    const QString orderId = voids.front().orderID;
    auto readRef = d.order->getOrderRefId(orderId);
    const std::optional<QString> storedRef = co_await std::move(readRef);
    const QString orderRefId = storedRef.value_or(QString());
    // Read after the lines of the same sync were written, so that a void can find a line that
    // arrived together with it.
    auto readLines = d.orderItem->getItemsByOrderId(orderId);
    const std::vector<zt_database::OrderItems> lines = co_await std::move(readLines);
    // Keeps the KOT numbers in order of arrival, which the map would lose. Voids for KOTs 5, 2 and
    // 5 are handled as 5 and then 2, while walking the map would give 2 and then 5.
    std::vector<qint64> kotOrder;
    std::map<qint64, std::vector<zt_core::SyncVoidItemDTO>> groups;
    for (auto& item : voids) {
        if (!groups.count(item.kotNumber)) kotOrder.push_back(item.kotNumber);
        groups[item.kotNumber].push_back(std::move(item));
    }
    for (qint64 kotNumber : kotOrder) {
        auto readRecorded = d.voidItem->getItemsByOrder(orderId);
        const std::vector<zt_database::VoidKotItems> recorded = co_await std::move(readRecorded);
        // If KOT 4 has a void recorded for sub-id 1 and the message brings sub-ids 1 and 2, just 2
        // stays pending. A recorded row without a sub-id counts as 0.
        std::set<qint64> recordedSubIds;
        for (const auto& r : recorded) {
            if (r.kotID == kotNumber) recordedSubIds.insert(r.kotSubId.value_or(0));
        }
        std::vector<zt_core::SyncVoidItemDTO> pending;
        for (const auto& item : groups[kotNumber]) {
            if (!recordedSubIds.count(item.kotSubID)) pending.push_back(item);
        }
        if (pending.empty()) {
            diningConsole(QStringLiteral("syncVoidItems: Void items for KOT %1 already applied, skipping").arg(kotNumber));
            continue;
        }
        std::vector<zt_core::VoidKotItemDTO> rows;
        std::vector<zt_core::VoidKotItemDTO> applied;
        for (const auto& item : pending) {
            const auto line = std::find_if(lines.begin(), lines.end(), [&item](const zt_database::OrderItems& l) {
                return l.kotID == item.kotNumber && l.kotSubId.value_or(0) == item.kotSubID && l.productId == item.productID;
            });
            // A void without a matching line is logged and passed over, and the rest of the KOT
            // goes on. As nothing is recorded for it, it does not count as applied, and a later
            // sync can try it again once the line exists.
            if (line == lines.end()) {
                diningConsole(QStringLiteral("syncVoidItems: Could not find matching item for kotSubID=%1 in kotNumber=%2")
                                  .arg(item.kotSubID)
                                  .arg(item.kotNumber));
                continue;
            }
            zt_core::VoidKotItemDTO row = voidOfLine(*line, orderRefId, item.qty);
            row.voidBy = item.voidBy;
            row.voidTimeLocal = item.voidTimeLocal;
            // A line of 5 with 2 voided arrives as 3; lowering it again would leave 1. The copy
            // into this list has to come before the row is moved into the other one.
            if (!writtenNow.count(storedLineKey(*line))) applied.push_back(row);
            rows.push_back(std::move(row));
        }
        if (rows.empty()) continue;
        diningConsole(QStringLiteral("syncVoidItems: %1 voids for KOT %2 of order %3").arg(rows.size()).arg(kotNumber).arg(orderId));
        // Recording and lowering must succeed together. With the record alone, the next sync would
        // take the void as applied and the line would keep its full quantity.
        auto work = d.order->attachedDatabase().transaction<void>(
            [d, rows, applied] { return recordAndApplyVoids(d, rows, applied); });
        co_await std::move(work);
    }
}

// Runs inside the transaction opened by syncTableDetails. The lists are taken by value because
// they are filtered and altered here.
QCoro::Task<void> tableDetailsWork(DiningSyncDaos d, std::vector<OrderItemDTO> lines, std::vector<zt_core::KotDTO> kots,
                                   std::vector<OrderDTO> orders, qint64 tableId,
                                   std::vector<zt_core::SyncVoidItemDTO> voids) {
    // An answer asked before this till closed an order of the table, and
    // answered after, still lists it: it stays closed.
    const auto closed = [](const QString& orderId) { return diningOrderClosedHere(orderId); };
    // The four lists are filtered alike. The KOT step does not check that an order exists, so a
    // KOT or line left in for a closed order would be written without it.
    std::erase_if(orders, [&](const OrderDTO& o) { return closed(o.orderID); });
    std::erase_if(kots, [&](const zt_core::KotDTO& k) { return closed(k.orderID); });
    std::erase_if(lines, [&](const OrderItemDTO& l) { return closed(l.orderID); });
    std::erase_if(voids, [&](const zt_core::SyncVoidItemDTO& v) { return closed(v.orderID); });
    diningConsole(QStringLiteral("syncTableDetails: table %1, %2 orders, %3 KOTs, %4 lines, %5 voids")
                      .arg(tableId)
                      .arg(orders.size())
                      .arg(kots.size())
                      .arg(lines.size())
                      .arg(voids.size()));
    // Read before the loop, because syncDiningOrder may reset the table and delete these rows. The
    // parent link is copied onto the incoming order first, as mergedOrder could no longer find it
    // after such a reset.
    auto readStored = d.order->getActiveOrdersByTable(tableId);
    const std::vector<zt_database::Orders> stored = co_await std::move(readStored);
    for (auto& order : orders) {
        if (!order.parentOrderID) {
            for (const auto& s : stored) {
                if (s.orderID == order.orderID) order.parentOrderID = s.parentOrderID;
            }
        }
        auto sync = syncDiningOrder(d, order);
        co_await std::move(sync);
    }
    LineKeys written;
    for (const auto& kot : kots) {
        std::vector<OrderItemDTO> own;
        for (const auto& line : lines) {
            // The number alone is not enough, since two orders of one table can both have a KOT 1.
            // A line is written through its KOT, so one whose KOT is not in the list is not stored
            // by this call.
            if (line.kotNumber == kot.kotNumber && line.orderID == kot.orderID) own.push_back(line);
        }
        auto sync = syncDiningKot(d, kot, std::move(own));
        const LineKeys keys = co_await std::move(sync);
        written.insert(keys.begin(), keys.end());
    }
    // The voids come last, when the keys of the lines written for all the KOTs have been gathered.
    auto applyVoids = syncDiningVoids(d, std::move(voids), std::move(written));
    co_await std::move(applyVoids);
}

// Stores floors, rooms and tables, then orders, then KOTs derived from the lines, then the lines
// and their voids. The snapshot is this coroutine's own copy, so its orders can be completed and
// its lines moved out.
QCoro::Task<void> deviceConnectionWork(DiningSyncDaos d, DeviceConnectionSnapshot s) {
    diningConsole(QStringLiteral("syncDeviceConnectionData: %1 tables, %2 orders, %3 lines")
                      .arg(s.tables.size())
                      .arg(s.orders.size())
                      .arg(s.orderItems.size()));
    auto floors = d.floor->insertFromNetwork(s.floors);
    co_await std::move(floors);
    auto rooms = d.room->insertFromNetwork(s.rooms);
    co_await std::move(rooms);
    auto tables = d.table->insertFromNetwork(s.tables);
    co_await std::move(tables);
    // The old rows are needed for their parent links and have to be read before the order table
    // may be cleared below. A parent sent with the snapshot takes precedence over the stored one.
    auto readAll = d.order->getAll();
    const std::vector<zt_database::Orders> stored = co_await std::move(readAll);
    for (auto& order : s.orders) {
        if (order.parentOrderID) continue;
        for (const auto& o : stored) {
            if (o.orderID == order.orderID) order.parentOrderID = o.parentOrderID;
        }
    }
    // For a list flagged as missing from the snapshot, the local table is emptied instead of
    // keeping its old rows. The three flags act independently of each other.
    if (s.orderSummaryMissing) {
        auto clear = d.order->clearTable();
        co_await std::move(clear);
    }
    if (s.orderItemsMissing) {
        auto clear = d.orderItem->clearTable();
        co_await std::move(clear);
    }
    if (s.kotSummaryMissing) {
        auto clear = d.kot->clearTable();
        co_await std::move(clear);
    }
    // Orders are grouped by table, with the tables kept in the order in which they first appear.
    std::vector<qint64> tableOrder;
    std::map<qint64, std::vector<OrderDTO>> byTable;
    for (const auto& order : s.orders) {
        if (!byTable.count(order.tableID)) tableOrder.push_back(order.tableID);
        byTable[order.tableID].push_back(order);
    }
    for (qint64 tableId : tableOrder) {
        const auto& group = byTable[tableId];
        // Orders with table -1 do not share a real table, so they are not compared with one
        // another and no reset is made for them.
        if (tableId != -1) {
            auto read = d.order->getActiveOrdersByTable(tableId);
            const std::vector<zt_database::Orders> onTable = co_await std::move(read);
            // One stored order that the snapshot does not list for this table is enough to reset
            // it. With A1 and B2 stored and just A1 in the snapshot, both are deleted, and A1 is
            // written afresh by the loop below.
            const bool foreign = std::any_of(onTable.begin(), onTable.end(), [&group](const zt_database::Orders& o) {
                return std::none_of(group.begin(), group.end(), [&o](const OrderDTO& g) { return g.orderID == o.orderID; });
            });
            if (foreign) {
                auto reset = resetDiningTable(d, tableId);
                co_await std::move(reset);
            }
        }
        for (const auto& order : group) {
            auto sync = syncDiningOrder(d, order, false);
            co_await std::move(sync);
        }
    }
    std::vector<OrderItemDTO> lines;
    // Bundle children are taken out before the KOTs are derived, so a KOT is not created on
    // account of a bundle child alone.
    for (auto& line : s.orderItems) {
        if (!WebSocketSyncRepositoryImpl::isBundleChild(line)) lines.push_back(std::move(line));
    }
    std::set<std::pair<QString, qint64>> seenKots;
    for (const auto& line : lines) {
        // The first line of each order and KOT pair stands for the KOT and supplies its creator
        // and times; further lines of the pair are skipped here.
        if (!seenKots.insert({line.orderID, line.kotNumber}).second) continue;
        const auto order = std::find_if(s.orders.begin(), s.orders.end(),
                                        [&line](const OrderDTO& o) { return o.orderID == line.orderID; });
        // Without its order there is no table number to give the KOT, so none is created.
        if (order == s.orders.end()) continue;
        auto readKot = d.kot->getKotByOrderAndKot(line.orderID, line.kotNumber);
        const std::optional<zt_database::Kots> known = co_await std::move(readKot);
        // A KOT already stored keeps its own print status and is not reset to PENDING.
        if (known) continue;
        zt_core::KotDTO kot;
        kot.kotNumber = line.kotNumber;
        kot.orderID = line.orderID;
        kot.tableNumber = order->tableID;
        kot.kotStatus = QStringLiteral("PREPARING");
        kot.printStatus = QStringLiteral("PENDING");
        kot.createdBy = line.createdBy ? *line.createdBy : order->createdBy.value_or(QString());
        kot.creationDateLocal = line.creationDateLocal ? line.creationDateLocal : std::optional<QString>(order->creationTimeLocal);
        kot.creationDateUTC = line.creationDateUTC;
        kot.printKotReceipt = true;
        // As the store knows it: a ticket saved without paper, or printed on
        // the terminal that heard it first, is not printed again here.
        const auto summary = std::find_if(s.kots.begin(), s.kots.end(), [&line](const zt_core::KotDTO& k) {
            return k.orderID == line.orderID && k.kotNumber == line.kotNumber;
        });
        if (summary != s.kots.end()) {
            kot.printKotReceipt = summary->printKotReceipt;
            // An empty print status in the summary leaves PENDING in place.
            if (!summary->printStatus.isEmpty()) kot.printStatus = summary->printStatus;
        }
        auto write = d.kot->insertDto(std::move(kot));
        co_await std::move(write);
    }
    std::vector<QString> lineOrders;
    std::map<QString, std::vector<OrderItemDTO>> byOrder;
    for (auto& line : lines) {
        if (!byOrder.count(line.orderID)) lineOrders.push_back(line.orderID);
        byOrder[line.orderID].push_back(std::move(line));
    }
    std::vector<OrderItemDTO> taken;
    for (const QString& orderId : lineOrders) {
        auto read = d.orderItem->getItemsByOrderId(orderId);
        const std::vector<zt_database::OrderItems> rows = co_await std::move(read);
        // Starts with the stored keys and grows as lines are taken, so it filters repeats within
        // the snapshot as well. If "A1-3-0-42-0" comes twice and is not stored, the first copy is
        // taken and the second dropped.
        LineKeys seen;
        for (const auto& row : rows) seen.insert(storedLineKey(row));
        for (auto& line : byOrder[orderId]) {
            if (seen.insert(WebSocketSyncRepositoryImpl::orderItemDtoSyncKey(line)).second) taken.push_back(std::move(line));
        }
    }
    // Voids are derived from newly taken lines, so when there are none, there is nothing to record
    // either.
    if (taken.empty()) co_return;
    std::vector<zt_core::VoidKotItemDTO> voids;
    for (const auto& line : taken) {
        if (line.voidQty <= 0) continue;
        zt_core::VoidKotItemDTO row;
        row.orderID = line.orderID;
        row.kotID = line.kotNumber;
        row.kotSubId = line.kotSubId.value_or(0);
        row.productId = line.productID;
        row.productName = line.productName;
        row.qty = line.voidQty;
        row.price = line.price;
        row.actualPrice = line.actualPrice;
        row.mrp = line.mrp;
        row.soldIn = line.soldIn;
        row.soldInValue = line.soldInValue.value_or(QString());
        row.unit = line.unit;
        row.baseUnit = line.baseUnit;
        row.priceIncludesTaxes = line.priceIncludesTaxes;
        voids.push_back(std::move(row));
    }
    // The void rows have to be built before this point, since the lines are moved away here.
    auto write = d.orderItem->insertFromNetwork(std::move(taken));
    co_await std::move(write);
    // Recorded only: the lines just written already carry their net quantity.
    if (!voids.empty()) {
        auto record = recordAndApplyVoids(d, std::move(voids), {});
        co_await std::move(record);
    }
}

}  // namespace

// The counterpart of storedLineKey. Both must join the same fields in the same order, with the
// same 0 for missing ones; if they drift apart, stored lines look new and are inserted again.
QString WebSocketSyncRepositoryImpl::orderItemDtoSyncKey(const OrderItemDTO& line) {
    return QStringList{line.orderID, QString::number(line.kotNumber), QString::number(line.kotSubId.value_or(0)),
                       QString::number(line.productID), QString::number(line.batchVariantID.value_or(0))}
        .join('-');
}

// Either sign is enough: a bundle id above zero or a bundle name with text. An id of 0 with no
// name is an ordinary line.
bool WebSocketSyncRepositoryImpl::isBundleChild(const OrderItemDTO& line) {
    return (line.bundleId && *line.bundleId > 0) || diningPresent(line.bundleName);
}

QCoro::Task<void> WebSocketSyncRepositoryImpl::syncTableDetails(std::vector<OrderItemDTO> lines,
                                                                std::vector<zt_core::KotDTO> kots,
                                                                std::vector<OrderDTO> orders, qint64 tableId,
                                                                std::vector<zt_core::SyncVoidItemDTO> voids) {
    // Copying the shared pointers lets the work keep the accessors alive without relying on this
    // object.
    DiningSyncDaos d = daos_;
    std::exception_ptr failure;
    try {
        // The lambda is not a coroutine itself: it passes copies of its captures to
        // tableDetailsWork, which keeps them in its own frame. The running task therefore does not
        // depend on the lambda staying alive.
        auto work = d.order->attachedDatabase().transaction<void>(
            [d, lines = std::move(lines), kots = std::move(kots), orders = std::move(orders), tableId,
             voids = std::move(voids)] { return tableDetailsWork(d, lines, kots, orders, tableId, voids); });
        co_await std::move(work);
    } catch (...) {
        failure = std::current_exception();
    }
    // The failure is logged and then rethrown unchanged, so the caller still learns that the sync
    // did not go through.
    if (failure) {
        diningConsole(QStringLiteral("syncTableDetails: Error during atomic sync for table %1: %2\n%3")
                          .arg(tableId)
                          .arg(diningFailure(failure), zt_logging::currentStackTrace()));
        std::rethrow_exception(failure);
    }
}

QCoro::Task<void> WebSocketSyncRepositoryImpl::syncOrder(OrderDTO order) {
    auto sync = syncDiningOrder(daos_, std::move(order));
    co_await std::move(sync);
}

// The returned keys are dropped, so voids sent in a later call know nothing of the lines written
// here.
QCoro::Task<void> WebSocketSyncRepositoryImpl::syncKot(zt_core::KotDTO kot, std::vector<OrderItemDTO> lines) {
    auto sync = syncDiningKot(daos_, std::move(kot), std::move(lines));
    co_await std::move(sync);
}

QCoro::Task<void> WebSocketSyncRepositoryImpl::syncOrderItems(std::vector<OrderItemDTO> lines) {
    auto sync = syncDiningLines(daos_, std::move(lines));
    co_await std::move(sync);
}

// The empty key set means that a void matched to a line also lowers it, as this call has written
// no lines of its own.
QCoro::Task<void> WebSocketSyncRepositoryImpl::syncVoidItems(std::vector<zt_core::SyncVoidItemDTO> voids) {
    auto sync = syncDiningVoids(daos_, std::move(voids), {});
    co_await std::move(sync);
}

QCoro::Task<void> WebSocketSyncRepositoryImpl::syncDeviceConnectionData(DeviceConnectionSnapshot snapshot) {
    DiningSyncDaos d = daos_;
    std::exception_ptr failure;
    try {
        // deviceConnectionWork receives a copy of the captured snapshot, so its changes to orders
        // and lines do not touch the captured one.
        auto work = d.order->attachedDatabase().transaction<void>(
            [d, snapshot = std::move(snapshot)] { return deviceConnectionWork(d, snapshot); });
        co_await std::move(work);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        diningConsole(QStringLiteral("syncDeviceConnectionData: Error during bulk sync: %1\n%2")
                          .arg(diningFailure(failure), zt_logging::currentStackTrace()));
        std::rethrow_exception(failure);
    }
}

void registerWebSocketSyncRepository(zt_core::ServiceLocator& locator) {
    // The accessors are looked up when a repository is made, not when the factory is registered,
    // so they may be registered later. The locator is captured by reference and has to outlive the
    // factory.
    locator.registerFactory<WebSocketSyncRepository>([&locator] {
        DiningSyncDaos d{locator.get<zt_database::FloorDao>(),     locator.get<zt_database::RoomDao>(),
                         locator.get<zt_database::TableDao>(),     locator.get<zt_database::OrderDao>(),
                         locator.get<zt_database::OrderItemDao>(), locator.get<zt_database::KotDao>(),
                         locator.get<zt_database::VoidKotItemDao>()};
        return std::make_shared<WebSocketSyncRepositoryImpl>(std::move(d));
    });
}

}  // namespace zt_data_source
