/*
 * Moves lines of one active order onto new orders, and deletes orders when one is closed or a
 * table is reset. The repository methods at the end copy the DAO bundle and hand a callable to
 * inTransaction; the coroutines above them do the work on that bundle. A split prices and inserts
 * a target order, copies its tickets, moves its lines, and only after the last target settles
 * status, amounts and emptied tickets of the source. Row deletion and table opening arrive as
 * function pointers to static members of the class, so the close and reset paths share them.
 */
#include "zt_data_source/implementation/dedo_dodi_order_repository_impl.h"

#include <algorithm>
#include <stdexcept>

#include "zt_core/models/restaurant/split_bill_save_request.h"
#include "zt_data_source/implementation/closed_dining_orders.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_database/daos/kot_dao.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/table_dao.h"

namespace zt_data_source {

// Split, close and reset of the running orders. Each runs as one
// transaction: a split that stops on an error leaves every table as it was.

namespace {

using zt_database::OrderItems;
using zt_database::Orders;
using SplitParts = DedoDodiOrderParts;
// The class's own deletion of one order (lines, row, tickets).
using OrderRowsDeleter = QCoro::Task<void> (*)(DedoDodiOrderParts, QString);

// An id stored as an empty string counts as missing, just like no value.
bool splitTextPresent(const std::optional<QString>& text) { return text && !text->isEmpty(); }

// Looks a line up by variant, ticket, ticket sub-id and product within the source order, and gives
// nullopt when none matches. The parameters are taken by value so that the coroutine owns them
// while it is suspended.
QCoro::Task<std::optional<OrderItems>> splitSourceLine(SplitParts p, QString sourceId, zt_core::SplitBillItem item) {
    auto read = p.orderItem->getSplitSourceItem(item.batchVariantId, item.kotId, item.kotSubId, std::move(sourceId),
                                                item.productId);
    co_return co_await std::move(read);
}

// A new order of the split, priced by its snapshot or, without one, by the
// moved source lines.
Orders splitTargetRow(const Orders& source, const zt_core::SplitBillOrderTarget& target, double computedSubtotal) {
    Orders row;
    row.orderID = target.orderId;
    row.parentOrderID = source.orderID;
    // An empty reference is stored as no value rather than as empty text.
    row.orderRefID = target.orderRefId.isEmpty() ? std::nullopt : std::optional<QString>(target.orderRefId);
    row.tableID = source.tableID;
    row.diningTableName = source.diningTableName;
    row.orderType = source.orderType;
    row.orderStatus = QStringLiteral("BILL_PRINTED");
    row.customerDetails = source.customerDetails;
    row.billingUserID = source.billingUserID;
    row.billingUserName = source.billingUserName;
    row.paymentStatus = source.paymentStatus;
    row.createdBy = source.createdBy;
    row.paxSize = source.paxSize;
    row.numReceiptPrints = source.numReceiptPrints;
    const auto& snapshot = target.amount;
    row.discountDetails = snapshot ? snapshot->discountDetails : std::nullopt;
    row.chargesDetails = snapshot ? snapshot->chargesDetails : std::nullopt;
    // Without a snapshot, subtotal and total are both the computed sum and tax and discount stay
    // 0: two pieces at 50 and one at 30 give 130 for both.
    row.subTotal = snapshot ? snapshot->amount.subtotal() : computedSubtotal;
    row.taxAmount = snapshot ? snapshot->amount.totalTax() : 0;
    row.discountAmount = snapshot ? snapshot->amount.totalDiscount() : 0;
    row.totalAmount = snapshot ? snapshot->amount.total() : computedSubtotal;
    // The clock is read once, so both stamps of the new row are equal.
    const QString now = zt_core::DateTimeUtils::getCurrentDate();
    row.creationDateLocal = now;
    row.updatedAt = now;
    return row;
}

// Goes over the items twice. The first pass only reads, because the order row is inserted with its
// subtotal before any line has moved; the second pass moves the lines. touchedKots is shared by
// the targets of one split and collects the tickets that may end up empty on the source.
QCoro::Task<void> splitTargetWork(SplitParts p, Orders source, zt_core::SplitBillOrderTarget target,
                                  std::shared_ptr<std::vector<qint64>> touchedKots) {
    double computed = 0;
    for (const zt_core::SplitBillItem& item : target.items) {
        auto read = splitSourceLine(p, source.orderID, item);
        const std::optional<OrderItems> line = co_await std::move(read);
        // Uses the moved quantity, not the full quantity of the source line. A line that is not
        // found adds nothing here; the moving loop below throws for it, so the low subtotal is not
        // kept.
        if (line) computed += line->price * item.qty;
    }
    auto insertOrder = p.order->insert(splitTargetRow(source, target, computed));
    co_await std::move(insertOrder);

    // Distinct ticket numbers in the order they first appear: items on tickets 7, 7 and 9 give 7
    // and 9, so a ticket is copied once per target.
    std::vector<qint64> kotNumbers;
    for (const zt_core::SplitBillItem& item : target.items) {
        if (std::find(kotNumbers.begin(), kotNumbers.end(), item.kotId) == kotNumbers.end()) kotNumbers.push_back(item.kotId);
    }
    for (const qint64 kotNumber : kotNumbers) {
        auto readKot = p.kot->getKotByOrderAndKot(source.orderID, kotNumber);
        const std::optional<zt_database::Kots> kot = co_await std::move(readKot);
        if (!kot) throw std::runtime_error(QStringLiteral("KOT %1 not found for source order").arg(kotNumber).toStdString());
        // The source keeps its own ticket for now, since a later target may need to copy it as
        // well.
        auto copy = p.kot->insertSplitCopy(target.orderId, *kot);
        co_await std::move(copy);
    }

    for (const zt_core::SplitBillItem& item : target.items) {
        // The line is read again instead of reusing the first pass, because an earlier item or
        // target may have lowered or deleted it. With 3 on the source, a target that takes 2
        // leaves 1, and a second one asking for 2 then fails on the quantity check.
        auto read = splitSourceLine(p, source.orderID, item);
        const std::optional<OrderItems> line = co_await std::move(read);
        if (!line) throw std::runtime_error("Split item not found in source order");
        if (line->qty < item.qty) throw std::runtime_error("Split quantity exceeds source quantity");
        auto copy = p.orderItem->insertSplitCopy(target.orderId, *line, item.qty);
        co_await std::move(copy);
        const double remaining = line->qty - item.qty;
        // Moving 1 of 3 leaves a line of 2; moving all 3 leaves nothing, and the line is deleted
        // instead of staying with quantity 0.
        if (remaining > 0) {
            auto lower = p.orderItem->updateQuantity(line->orderItemID, remaining);
            co_await std::move(lower);
        } else {
            auto remove = p.orderItem->deleteById(line->orderItemID);
            co_await std::move(remove);
        }
        if (std::find(touchedKots->begin(), touchedKots->end(), item.kotId) == touchedKots->end()) {
            touchedKots->push_back(item.kotId);
        }
    }
}

// Runs inside the caller's transaction, so each throw here or in splitTargetWork gives up the
// whole split. The shared pointer keeps the request alive across the suspensions, which the
// reference r relies on.
QCoro::Task<void> splitBillWork(SplitParts p, std::shared_ptr<const zt_core::SplitBillSaveRequest> request) {
    const zt_core::SplitBillSaveRequest& r = *request;
    auto readSource = p.order->getActiveOrderByOrderId(r.sourceOrderId);
    const std::optional<Orders> found = co_await std::move(readSource);
    if (!found) throw std::runtime_error("Source order not found");
    const Orders source = *found;
    // A reference the source already has is left alone; the request only fills a missing one.
    if (!splitTextPresent(source.orderRefID) && splitTextPresent(r.mainOrderRefId)) {
        auto write = p.order->updateOrderRefId(source.orderID, r.mainOrderRefId);
        co_await std::move(write);
    }
    // A source without a parent becomes its own parent, so it carries the same parent id as the
    // orders split from it.
    if (!splitTextPresent(source.parentOrderID)) {
        auto write = p.order->updateParentOrderId(source.orderID, source.orderID);
        co_await std::move(write);
    }
    const double mainTotal = r.mainBillAmount ? r.mainBillAmount->amount.total() : source.totalAmount;

    auto touchedKots = std::make_shared<std::vector<qint64>>();
    for (const zt_core::SplitBillOrderTarget& target : r.targets) {
        // A target without items creates no order.
        if (target.items.empty()) continue;
        auto moved = splitTargetWork(p, source, target, touchedKots);
        co_await std::move(moved);
    }

    zt_database::TableStatusChange change;
    change.billAmount = mainTotal;
    auto tableStatus = p.table->updateTableStatus(QStringLiteral("BILL_PRINTED"), source.tableID, change);
    co_await std::move(tableStatus);
    // Written by table id, not by order id, so it is not limited to the source order.
    auto orderStatus = p.order->updateOrderStatusByTable(QStringLiteral("BILL_PRINTED"), source.tableID);
    co_await std::move(orderStatus);

    zt_core::AmountDetail kept = zt_core::AmountDetail::zero();
    if (r.mainBillAmount) {
        kept = r.mainBillAmount->amount;
    } else {
        // Read after the targets have taken their lines, so the sum covers only what stays: 3
        // pieces at 50 with 1 moved away give 100.
        auto readLines = p.orderItem->getItemsByOrderId(source.orderID);
        const std::vector<OrderItems> lines = co_await std::move(readLines);
        double subtotal = 0;
        for (const OrderItems& line : lines) subtotal += line.price * line.qty;
        kept = zt_core::AmountDetail::amount(subtotal);
    }
    // Only a total computed here is rounded; one supplied with the request is stored as it came.
    const double keptTotal = r.mainBillAmount ? kept.total() : zt_core::NumberFormatter::roundDouble(kept.total());
    auto amounts = p.order->updateAmounts(source.orderID, kept.totalDiscount(), kept.subtotal(), kept.totalTax(), keptTotal);
    co_await std::move(amounts);
    // With neither detail present the stored ones stay untouched; with at least one, both are
    // passed on, the missing one as no value.
    if (r.mainBillAmount && (r.mainBillAmount->discountDetails || r.mainBillAmount->chargesDetails)) {
        auto adjustments = p.order->updateAdjustmentDetails(r.mainBillAmount->chargesDetails,
                                                            r.mainBillAmount->discountDetails, source.orderID);
        co_await std::move(adjustments);
    }

    // Must follow the last target: if ticket 7 were deleted once the first target had emptied it,
    // a second target naming it would fail with "not found" instead of reaching the line checks. A
    // ticket that still has lines on the source stays.
    for (const qint64 kotNumber : *touchedKots) {
        auto has = p.orderItem->hasItemsForKot(source.orderID, kotNumber);
        if (co_await std::move(has)) continue;
        auto remove = p.kot->deleteByOrderAndKot(source.orderID, kotNumber);
        co_await std::move(remove);
    }
}

// Takes the list of active orders first and then deletes them one after another; a table without
// any is left as it is. It does not touch the table row itself.
QCoro::Task<void> deleteTableOrders(SplitParts p, qint64 tableId, OrderRowsDeleter deleteRows) {
    auto read = p.order->getActiveOrdersByTable(tableId);
    const std::vector<Orders> orders = co_await std::move(read);
    for (const Orders& order : orders) {
        rememberClosedDiningOrder(order.orderID);
        auto removal = deleteRows(p, order.orderID);
        co_await std::move(removal);
    }
}

// The merge a reset undoes: the table's own when it is a merge parent, its
// parent's when it is merged into one; -1 for none.
qint64 mergeToUndo(const zt_database::Tables& table) {
    if (table.isMerged) return table.mergeParentTableID;
    // A list holding only spaces counts as empty and gives -1.
    return table.mergedTableIds.value_or(QString()).trimmed().isEmpty() ? -1 : table.tableID;
}

using TableOpener = QCoro::Task<int> (*)(DedoDodiOrderParts, qint64);

// Deletes the table's orders, then takes one of two ways: a split-off table is unsplit and nothing
// more, any other table is opened and its merge, if it has one, undone.
QCoro::Task<void> resetTableWork(SplitParts p, zt_database::Tables table, OrderRowsDeleter deleteRows,
                                 TableOpener openTable) {
    auto orders = deleteTableOrders(p, table.tableID, deleteRows);
    co_await std::move(orders);
    // -1 marks a table that was not split off from another.
    if (table.splitParentTableID != -1) {
        auto unsplit = p.table->unSplitTable(table.tableID);
        co_await std::move(unsplit);
        co_return;
    }
    auto open = openTable(p, table.tableID);
    co_await std::move(open);
    // In the same transaction: a failed undo must not leave the orders gone
    // and the merged tables still pointing at a parent that is open again.
    if (const qint64 parent = mergeToUndo(table); parent > 0) {
        auto unmerge = p.table->unMergeTables(parent);
        co_await std::move(unmerge);
    }
}

// Deletes one order and opens its table only if no other active order is left there. After a
// split, closing one of two orders leaves the table as it is; closing the second opens it. Without
// a table id only the order is deleted.
QCoro::Task<void> closeOrderWork(SplitParts p, QString orderId, std::optional<qint64> tableId,
                                 OrderRowsDeleter deleteRows, TableOpener openTable) {
    rememberClosedDiningOrder(orderId);
    auto removal = deleteRows(p, orderId);
    co_await std::move(removal);
    if (!tableId) co_return;
    // Has to come after the removal, or the order being closed could itself be counted as still
    // active.
    auto read = p.order->getActiveOrdersByTable(*tableId);
    const std::vector<Orders> left = co_await std::move(read);
    if (!left.empty()) co_return;
    auto open = openTable(p, *tableId);
    co_await std::move(open);
}

}  // namespace

// Without targets nothing is written and no transaction starts. A request whose targets are all
// empty does go through, and still updates the status and amounts of the source.
QCoro::Task<void> DedoDodiOrderRepositoryImpl::splitBill(zt_core::SplitBillSaveRequest request) {
    const Parts p = parts_;
    if (request.targets.empty()) co_return;
    // The callable and the coroutine share one read-only request instead of copying it.
    auto shared = std::make_shared<const zt_core::SplitBillSaveRequest>(std::move(request));
    auto work = inTransaction(p, [p, shared] { return splitBillWork(p, shared); });
    co_await std::move(work);
}

QCoro::Task<void> DedoDodiOrderRepositoryImpl::closeOrder(QString orderId, qint64 tableId) {
    const Parts p = parts_;
    auto work = inTransaction(p, [p, orderId, tableId] {
        return closeOrderWork(p, orderId, tableId, &DedoDodiOrderRepositoryImpl::deleteOrderRows,
                              &DedoDodiOrderRepositoryImpl::openTableRow);
    });
    co_await std::move(work);
}

// Passing no table id makes closeOrderWork stop after the deletion, so no table is looked at or
// opened.
QCoro::Task<void> DedoDodiOrderRepositoryImpl::closeTakeawayOrder(QString orderId) {
    const Parts p = parts_;
    auto work = inTransaction(p, [p, orderId] {
        return closeOrderWork(p, orderId, std::nullopt, &DedoDodiOrderRepositoryImpl::deleteOrderRows,
                              &DedoDodiOrderRepositoryImpl::openTableRow);
    });
    co_await std::move(work);
}

// The table row is read before the transaction starts, and the work uses that copy for its split
// and merge fields. An unknown id ends quietly.
QCoro::Task<void> DedoDodiOrderRepositoryImpl::resetTable(qint64 tableId) {
    const Parts p = parts_;
    auto read = p.table->getTableByTableId(tableId);
    const std::optional<zt_database::Tables> table = co_await std::move(read);
    if (!table) co_return;
    auto work = inTransaction(p, [p, table = *table] {
        return resetTableWork(p, table, &DedoDodiOrderRepositoryImpl::deleteOrderRows,
                              &DedoDodiOrderRepositoryImpl::openTableRow);
    });
    co_await std::move(work);
}

// Unlike resetTable, this neither opens the table nor undoes a split or merge.
QCoro::Task<void> DedoDodiOrderRepositoryImpl::resetOrders(qint64 tableId) {
    const Parts p = parts_;
    auto work = inTransaction(
        p, [p, tableId] { return deleteTableOrders(p, tableId, &DedoDodiOrderRepositoryImpl::deleteOrderRows); });
    co_await std::move(work);
}

}  // namespace zt_data_source
