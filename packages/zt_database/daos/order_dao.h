#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/order/stored/order_dto.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/database/watch_query.h"
#include "zt_database/entities/order_rows.h"

namespace zt_database {

// A second plain dine-in order refused on an occupied table; nothing written.
class MultipleOrdersOnTableError : public DatabaseError {
public:
    MultipleOrdersOnTableError() : DatabaseError("Multiple orders cannot run on a single table") {}
};

// The running orders of this terminal: every row is an order that has been
// started and not closed, so "active" means no more than that the row
// exists. An order is addressed by its id (exact, case-sensitive). Every
// update stamps updated_at with DateTimeUtils::getCurrentDate's local time
// text "yyyy-MM-dd HH:mm:ss" and returns the rows changed: 0, and nothing written, for an unknown id.
// The receipt print count is kept twice, here and in the order's latest row
// of updated_order_information_entity.
// An order created on a day from the first bound day to the second (both
// "yyyy-MM-dd"): the first ten characters of its local creation time.
inline constexpr const char* kCreatedOnDays =
    "length(\"creation_date_local\") >= 10 AND substr(\"creation_date_local\", 1, 10) BETWEEN ? AND ?";

class OrderDao : public BaseDao<Orders, zt_core::OrderDTO, OrderEntityTable> {
public:
    using Rows = std::vector<Orders>;

    using BaseDao::BaseDao;

    OrderEntityTable& table() override { return attachedDatabase().orderEntity(); }

    QCoro::Task<Rows> getAll();
    // The orders created on the days from `fromDay` to `toDay` ("yyyy-MM-dd",
    // both included), by the first ten characters of their local creation
    // time; one whose time is shorter than a day's is on none.
    QCoro::Task<Rows> getCreatedOnDays(QString fromDay, QString toDay);
    // The running orders (kRunningOrderCondition) in stored order, read
    // through their index: the few of a till that keeps every sale.
    QCoro::Task<Rows> getRunningOrders();
    std::unique_ptr<WatchQuery> watchAll(std::function<void(const Rows&)> onData);
    QCoro::Task<Rows> getActiveOrdersByTable(qint64 tableId);
    // Every table's orders whose status is none of `finishedStatuses`, their
    // "total_amount" added up: one grouped read for the whole floor.
    QCoro::Task<std::vector<std::pair<qint64, double>>> getTotalsByTable(QStringList finishedStatuses);
    // The first order of the table the engine's scan yields.
    QCoro::Task<std::optional<Orders>> getActiveOrderByTable(qint64 tableId);
    std::unique_ptr<WatchQuery> watchActiveOrderByTable(qint64 tableId,
                                                        std::function<void(const std::optional<Orders>&)> onData);
    QCoro::Task<std::optional<Orders>> getActiveOrderByOrderId(QString orderId);
    std::unique_ptr<WatchQuery> watchActiveOrderByOrderId(QString orderId,
                                                          std::function<void(const std::optional<Orders>&)> onData);
    QCoro::Task<std::optional<QString>> getOrderRefId(QString orderId);

    // Upserts the whole row under the one-order-per-table rule: a "DINE_IN"
    // order on a table above 0 is refused (MultipleOrdersOnTableError) when
    // other orders run there and neither it nor any of them has a reference
    // id. Check and write are one transaction (a savepoint inside the
    // caller's), so two orders saved at once cannot both pass. Returns
    // SQLite's last row id.
    QCoro::Task<qint64> insert(Orders row);
    // Upserts the record's change set (OrderDtoMapper), with no table rule.
    QCoro::Task<qint64> insertDto(zt_core::OrderDTO dto) override;
    QCoro::Task<int> deleteById(QString orderId);

    QCoro::Task<int> updateAmounts(QString orderId, double discountAmount, double subTotal, double taxAmount,
                                   double totalAmount);
    // Without `orderRefId` the stored reference id stays.
    QCoro::Task<int> updatePaymentStatus(QString orderId, std::optional<QString> paymentStatus,
                                         std::optional<QString> orderRefId = std::nullopt);
    QCoro::Task<int> updateOrderStatus(QString orderId, QString orderStatus);
    // Every running order of the table.
    QCoro::Task<int> updateOrderStatusByTable(QString orderStatus, qint64 tableId);
    QCoro::Task<int> updateOrderRefId(QString orderId, std::optional<QString> orderRefId);
    QCoro::Task<int> updateParentOrderId(QString orderId, std::optional<QString> parentOrderId);
    // Moves every running order of the source table, split parts included;
    // the table name changes only when one is given.
    QCoro::Task<int> updateTableId(qint64 sourceTableId, qint64 targetTableId, std::optional<QString> tableName);
    QCoro::Task<int> updateCustomerDetails(QString customerDetails, QString orderId);
    QCoro::Task<int> updateAdjustmentDetails(std::optional<QString> chargesDetails,
                                             std::optional<QString> discountDetails, QString orderId);
    QCoro::Task<int> updateBillingPaxDetails(qint64 billingUserId, QString billingUserName, QString orderId,
                                             std::optional<qint64> paxSize);
    QCoro::Task<int> updateInvoiceNumber(std::optional<QString> invoiceNumber, QString orderId);

    // One transaction: the order's count, then its latest legacy row (count
    // and is_sync 0) or, without one, a new legacy row with the count and
    // order_information "{}". Returns the rows written in both tables. A
    // failure (an order id the legacy row cannot hold) undoes both.
    QCoro::Task<int> updateNumReceiptPrints(qint64 count, QString orderId);
    // The larger of the order's count and its latest legacy row's, each 1
    // when there is no row.
    QCoro::Task<qint64> getNumReceiptPrints(QString orderId);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::OrderDTO& dto) override;

private:
    // UPDATE order_entity SET the columns and updated_at WHERE `filterColumn` = value.
    QCoro::Task<int> updateWhere(const char* filterColumn, SqlValue filterValue, ColumnMap sets);
};

}  // namespace zt_database
