#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/order/stored/order_item_dto.h"
#include "zt_core/models/order/answers/void_kot_item_dto.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/daos/dao_clock.h"
#include "zt_database/database/watch_query.h"
#include "zt_database/entities/order_item_rows.h"

namespace zt_database {

// The lines of the running orders. A line is addressed by its item id, or by
// order id, KOT number, KOT sub-id, product id and batch variant id, where a
// missing sub-id or variant matches only a NULL one. Nothing in the table
// keeps that address unique, so callers storing a sale give each line its
// own KOT sub-id (its index): two lines of one product with different
// modifiers then stay two lines.
class OrderItemDao : public BaseDao<OrderItems, zt_core::OrderItemDTO, OrderItemEntityTable> {
public:
    using Rows = std::vector<OrderItems>;

    explicit OrderItemDao(std::shared_ptr<AppDatabase> database, DaoClock clock = systemDaoClock())
        : BaseDao(std::move(database)), clock_(std::move(clock)) {}

    OrderItemEntityTable& table() override { return attachedDatabase().orderItemEntity(); }

    QCoro::Task<Rows> getAll();
    // The lines of the orders created on the days from `fromDay` to `toDay`
    // (as OrderDao::getCreatedOnDays reads them), cancelled orders left out.
    QCoro::Task<Rows> getItemsOfOrdersCreatedOnDays(QString fromDay, QString toDay);
    std::unique_ptr<WatchQuery> watchAll(std::function<void(const Rows&)> onData);
    QCoro::Task<Rows> getItemsByOrderId(QString orderId);
    // The lines of every order named (each once), each order's in stored
    // order; orders apart in no particular order.
    QCoro::Task<Rows> getItemsByOrderIds(std::vector<QString> orderIds);
    std::unique_ptr<WatchQuery> watchItemsByOrder(QString orderId, std::function<void(const Rows&)> onData);
    QCoro::Task<bool> hasItemsForKot(QString orderId, qint64 kotNumber);
    QCoro::Task<std::optional<OrderItems>> getSplitSourceItem(std::optional<qint64> batchVariantId, qint64 kotNumber,
                                                              qint64 kotSubId, QString orderId, qint64 productId);

    // Upserts the line of the record's address (the one of lowest item id
    // when several share it) with every stored field of the record; a
    // quantity of 0 or less deletes that line instead (result 0). Returns the
    // line's item id. Look-up and write are one job on the worker.
    QCoro::Task<qint64> insertDto(zt_core::OrderItemDTO dto) override;
    // The source line moved with `qty` into the target order, without its
    // remark and bundle KOT sub-ids. When the target already has a line of
    // the same address (an earlier move of the same line), its quantity grows
    // instead, so the target never holds two lines of one address. Returns
    // the target line's item id.
    QCoro::Task<qint64> insertSplitCopy(QString targetOrderId, OrderItems source, double qty);
    // One transaction: each void lowers its line (order, product, KOT number
    // and sub-id; the lowest item id) or deletes it when it voids all of it.
    QCoro::Task<void> applyVoidItems(std::vector<zt_core::VoidKotItemDTO> voids);
    QCoro::Task<int> updateQuantity(qint64 orderItemId, double qty);
    // Stamps updated_at with the local time text.
    QCoro::Task<int> updateItemPriceByKotSubId(qint64 kotNumber, qint64 kotSubId, QString orderId, qint64 productId,
                                               double price);
    QCoro::Task<int> updateItemStatusByKotSubId(qint64 kotNumber, qint64 kotSubId, QString orderId, QString status);
    QCoro::Task<int> deleteById(qint64 orderItemId);
    QCoro::Task<int> deleteByOrderId(QString orderId);

protected:
    // A list of lines (insertFromNetwork, say the lines of one sale) is then
    // written a chunk per worker job rather than one job per line.
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::OrderItemDTO& dto) override;

private:
    QString nowText() const;
    DaoClock clock_;
};

}  // namespace zt_database
