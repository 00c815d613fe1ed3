/*
 * Stores the lines of the orders in order_item_entity and finds a line by its address: order id,
 * kot number, kot sub-id, product and batch variant. writeOnWorker and insertSplitCopy first look
 * the address up with lineAt and then change the line found or insert a new one, within a single
 * job, so an address does not get a second line from them. Voids use a looser address and run one
 * after another in one transaction. Reads of several orders go by day, through order_entity, or by
 * a list of ids.
 */
#include "zt_database/daos/order_item_dao.h"

#include <SQLiteCpp/Database.h>

#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/value_list_query.h"
#include "zt_database/entities/order_item_mapper.h"

namespace zt_database {

namespace {

using Rows = OrderItemDao::Rows;

// The item id of the first line of an address, lowest id first; `IS` so that
// a NULL sub-id or variant matches only NULL.
std::optional<qint64> lineAt(SQLite::Database& db, const SqlValue& orderId, const SqlValue& kot, const SqlValue& kotSubId,
                             const SqlValue& productId, const SqlValue& batchVariantId) {
    // Order id, kot number and product use `=`, which matches no row when either side is NULL, so
    // an address lacking one of them counts as not found. The lowest id makes the choice
    // repeatable if an address has several lines.
    const auto rows = selectRows(db,
                                 QStringLiteral("SELECT \"order_item_i_d\" FROM \"order_item_entity\" WHERE "
                                                "\"order_i_d\" = ? AND \"kot_i_d\" = ? AND \"kot_sub_id\" IS ? AND "
                                                "\"product_id\" = ? AND \"batch_variant_id\" IS ? "
                                                "ORDER BY \"order_item_i_d\" ASC LIMIT 1"),
                                 {orderId, kot, kotSubId, productId, batchVariantId});
    if (rows.empty()) return std::nullopt;
    return rows.front().value(QStringLiteral("order_item_i_d")).toLongLong();
}

int deleteLine(SQLite::Database& db, qint64 id) {
    return execute(db, QStringLiteral("DELETE FROM \"order_item_entity\" WHERE \"order_item_i_d\" = ?"), {id});
}

// One void, read and written in one job on the worker.
void applyVoid(SQLite::Database& db, const zt_core::VoidKotItemDTO& v) {
    // The batch variant is not part of this search: if two variants of a product share the kot and
    // sub-id, the line with the lower item id takes the void. A sub-id of NULL is not matched
    // here, as `=` is used and not `IS`.
    const auto rows = selectRows(db,
                                 QStringLiteral("SELECT \"order_item_i_d\", \"qty\" FROM \"order_item_entity\" WHERE "
                                                "\"order_i_d\" = ? AND \"product_id\" = ? AND \"kot_i_d\" = ? AND "
                                                "\"kot_sub_id\" = ? ORDER BY \"order_item_i_d\" ASC LIMIT 1"),
                                 {v.orderID, v.productId, v.kotID, v.kotSubId});
    // A void without a matching line is passed over without an error, and the rest of the list
    // goes on.
    if (rows.empty()) return;
    const qint64 id = rows.front().value(QStringLiteral("order_item_i_d")).toLongLong();
    const double qty = rows.front().value(QStringLiteral("qty")).toDouble();
    // On a line of 3, a void of 1 leaves 2, while a void of 3 or 5 deletes the line. The 2 left
    // over from the 5 are dropped, not taken from another line. Deleting at equality keeps lines
    // of quantity 0 out of the table.
    if (qty > v.qty) {
        execute(db, QStringLiteral("UPDATE \"order_item_entity\" SET \"qty\" = ? WHERE \"order_item_i_d\" = ?"),
                {qty - v.qty, id});
    } else {
        deleteLine(db, id);
    }
}

// Each void is awaited before the next starts, so it sees what the last one left: two voids of 1
// on a line of 2 bring it to 1 and then delete it. The list is a by-value parameter because the
// loop refers to it across the waits.
QCoro::Task<void> applyAll(AppDatabase* database, std::vector<zt_core::VoidKotItemDTO> voids) {
    for (const auto& v : voids) {
        auto step = database->run([v](SQLite::Database& db) { applyVoid(db, v); });
        co_await std::move(step);
    }
}

}  // namespace

// Takes the time from clock_, so whoever supplies the clock decides the stamp. Callers fetch the
// text before they start their job and capture it, so clock_ is not read inside the job.
QString OrderItemDao::nowText() const {
    return zt_core::DateTimeUtils::formatDate(clock_(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QCoro::Task<Rows> OrderItemDao::getAll() {
    auto statement = attachedDatabase().run(
        [](SQLite::Database& db) { return readAll<OrderItems>(db, QStringLiteral("SELECT * FROM \"order_item_entity\"")); });
    co_return co_await std::move(statement);
}

// Watches order_item_entity as a whole; watchItemsByOrder watches the same table but selects one
// order's lines.
std::unique_ptr<WatchQuery> OrderItemDao::watchAll(std::function<void(const Rows&)> onData) {
    return watchTables<Rows>(
        &attachedDatabase().connection(), {QStringLiteral("order_item_entity")},
        [](SQLite::Database& db) { return readAll<OrderItems>(db, QStringLiteral("SELECT * FROM \"order_item_entity\"")); },
        std::move(onData));
}

QCoro::Task<Rows> OrderItemDao::getItemsByOrderId(QString orderId) {
    auto statement = attachedDatabase().run([orderId](SQLite::Database& db) {
        return readAll<OrderItems>(db, QStringLiteral("SELECT * FROM \"order_item_entity\" WHERE \"order_i_d\" = ?"), {orderId});
    });
    co_return co_await std::move(statement);
}

QCoro::Task<Rows> OrderItemDao::getItemsOfOrdersCreatedOnDays(QString fromDay, QString toDay) {
    // The marks for the two days sit in kCreatedOnDays inside the subquery, where the column names
    // refer to order_entity. COALESCE gives a NULL status a text to compare; without it the
    // comparison would be NULL and the lines of such an order would be lost. upper makes
    // "Cancelled" count as cancelled too. Lines whose order is no longer stored are not found.
    static const QString sql =
        QStringLiteral("SELECT * FROM \"order_item_entity\" WHERE \"order_i_d\" IN (SELECT \"order_i_d\" FROM "
                       "\"order_entity\" WHERE ") +
        QString::fromLatin1(kCreatedOnDays) +
        QStringLiteral(" AND upper(COALESCE(\"order_status\", '')) <> 'CANCELLED')");
    auto statement = attachedDatabase().run([from = std::move(fromDay), to = std::move(toDay)](SQLite::Database& db) {
        return readAll<OrderItems>(db, sql, {from, to});
    });
    co_return co_await std::move(statement);
}

QCoro::Task<Rows> OrderItemDao::getItemsByOrderIds(std::vector<QString> orderIds) {
    auto statement = attachedDatabase().run([ids = std::move(orderIds)](SQLite::Database& db) {
        // The SQL has to end in "IN ", since readAllWhereIn supplies the list of ids.
        return readAllWhereIn<OrderItems>(db, QStringLiteral("SELECT * FROM \"order_item_entity\" WHERE \"order_i_d\" IN "),
                                          ids);
    });
    co_return co_await std::move(statement);
}

std::unique_ptr<WatchQuery> OrderItemDao::watchItemsByOrder(QString orderId, std::function<void(const Rows&)> onData) {
    return watchTables<Rows>(
        &attachedDatabase().connection(), {QStringLiteral("order_item_entity")},
        [orderId](SQLite::Database& db) {
            return readAll<OrderItems>(db, QStringLiteral("SELECT * FROM \"order_item_entity\" WHERE \"order_i_d\" = ?"), {orderId});
        },
        std::move(onData));
}

// Looks at the order and kot number only, so a line under any sub-id is enough.
QCoro::Task<bool> OrderItemDao::hasItemsForKot(QString orderId, qint64 kotNumber) {
    auto statement = attachedDatabase().run([orderId, kotNumber](SQLite::Database& db) {
        return selectCount(db,
                           QStringLiteral("SELECT COUNT(\"order_item_i_d\") AS c FROM \"order_item_entity\" "
                                          "WHERE \"order_i_d\" = ? AND \"kot_i_d\" = ?"),
                           {orderId, kotNumber}) > 0;
    });
    co_return co_await std::move(statement);
}

QCoro::Task<std::optional<OrderItems>> OrderItemDao::getSplitSourceItem(std::optional<qint64> batchVariantId,
                                                                        qint64 kotNumber, qint64 kotSubId,
                                                                        QString orderId, qint64 productId) {
    // Turned into an SqlValue that can be NULL and compared with `IS`: no variant finds the line
    // without one, where `=` would find nothing. kotSubId is a plain number, so a line whose
    // sub-id is NULL is not found here.
    const SqlValue variant = SqlField<std::optional<qint64>>::to(batchVariantId);
    auto statement = attachedDatabase().run(
        [variant, kotNumber, kotSubId, orderId, productId](SQLite::Database& db) -> std::optional<OrderItems> {
            auto rows = readAll<OrderItems>(db,
                                 QStringLiteral("SELECT * FROM \"order_item_entity\" WHERE \"order_i_d\" = ? AND "
                                                "\"kot_i_d\" = ? AND \"kot_sub_id\" = ? AND \"product_id\" = ? AND "
                                                "\"batch_variant_id\" IS ? LIMIT 1"),
                                 {orderId, kotNumber, kotSubId, productId, variant});
            if (rows.empty()) return std::nullopt;
            return std::move(rows.front());
        });
    co_return co_await std::move(statement);
}

QCoro::Task<qint64> OrderItemDao::insertDto(zt_core::OrderItemDTO dto) {
    return insertOnWorker(std::move(dto));
}

// Makes the record's line match its quantity: insert it, overwrite the line at the same address,
// or remove it. Returns the id of the line, or 0 when none is kept.
qint64 OrderItemDao::writeOnWorker(SQLite::Database& db, const zt_core::OrderItemDTO& dto) {
    OrderItemEntityCompanion c = OrderItemMapper::toCompanion(dto);
    // A column the mapper has not set gives an empty SqlValue, so the lookup works on the same
    // values that the upsert will write.
    const auto col = [&c](const char* name) { return c.entry(QString::fromUtf8(name)).value_or(SqlValue()); };
    const std::optional<qint64> found =
        lineAt(db, col("order_i_d"), col("kot_i_d"), col("kot_sub_id"), col("product_id"), col("batch_variant_id"));
    // Written as a negation so that NaN is caught along with 0 and negative quantities. Such a
    // record deletes the stored line if there is one and is never inserted.
    if (!(dto.qty > 0)) {
        if (found) deleteLine(db, *found);
        return 0;
    }
    // Gives the companion the id of the stored line, so the upsert hits that row; without it the
    // same address would be inserted a second time.
    if (found) c.set(QStringLiteral("order_item_i_d"), *found);
    const qint64 rowid = upsertColumns(db, declarationOf<OrderItemEntityTable>(), c.toColumns(), c.toString());
    // On the update path SQLite's last insert id is an older insert's.
    return found ? *found : rowid;
}

// Puts qty of the source line on the target order and returns the id of the line that now holds
// it. The source line is left unchanged, so the caller has to lower it, for example with
// updateQuantity.
QCoro::Task<qint64> OrderItemDao::insertSplitCopy(QString targetOrderId, OrderItems source, double qty) {
    const QString now = nowText();
    auto statement = attachedDatabase().run([targetOrderId, source, qty, now](SQLite::Database& db) -> qint64 {
        const SqlValue subId = SqlField<std::optional<qint64>>::to(source.kotSubId);
        const SqlValue variant = SqlField<std::optional<qint64>>::to(source.batchVariantId);
        const std::optional<qint64> found = lineAt(db, targetOrderId, source.kotID, subId, source.productId, variant);
        if (found) {
            // Adds in SQL instead of writing a computed total: a target line of 1 and a qty of 2
            // give 3. Price, remarks and the other columns of that line stay as they are.
            execute(db,
                    QStringLiteral("UPDATE \"order_item_entity\" SET \"qty\" = \"qty\" + ?, \"updated_at\" = ? "
                                   "WHERE \"order_item_i_d\" = ?"),
                    {qty, now, *found});
            return *found;
        }
        OrderItems copy = source;
        copy.orderID = targetOrderId;
        copy.qty = qty;
        copy.updatedAt = now;
        // The copy stands alone on the target order, so its links to the source's bundle go,
        // together with the remarks. Fields not reset here, the price among them, are carried
        // over; a new bundle field needs its own reset.
        copy.bundleKotSubIds.reset();
        copy.remarks.reset();
        copy.bundleId.reset();
        copy.bundleSubId.reset();
        copy.bundleName.reset();
        copy.bundlePrice.reset();
        copy.bundleQuantity.reset();
        copy.displayBundleItemsOnInvoice.reset();
        copy.isBundleChild.reset();
        ColumnMap columns;
        for (ColumnValue& v : copy.toColumns()) {
            // The copy still holds the source's item id. Leaving the column out lets the new row
            // get its own id, which insertColumns returns.
            if (v.column != QLatin1String("order_item_i_d")) columns.push_back(std::move(v));
        }
        return insertColumns(db, declarationOf<OrderItemEntityTable>(), columns, copy.toString());
    });
    co_return co_await std::move(statement);
}

QCoro::Task<void> OrderItemDao::applyVoidItems(std::vector<zt_core::VoidKotItemDTO> voids) {
    AppDatabase* database = &attachedDatabase();
    // One transaction spans the whole list, so the voids of one call are stored together or not at
    // all.
    auto work = database->transaction<void>(
        [database, voids = std::move(voids)]() { return applyAll(database, voids); });
    co_await std::move(work);
}

// Stores the quantity as given and never deletes, so 0 stays as a line of 0, unlike in
// writeOnWorker. updated_at is not changed.
QCoro::Task<int> OrderItemDao::updateQuantity(qint64 orderItemId, double qty) {
    auto statement = attachedDatabase().run([orderItemId, qty](SQLite::Database& db) {
        return execute(db, QStringLiteral("UPDATE \"order_item_entity\" SET \"qty\" = ? WHERE \"order_item_i_d\" = ?"),
                       {qty, orderItemId});
    });
    co_return co_await std::move(statement);
}

QCoro::Task<int> OrderItemDao::updateItemPriceByKotSubId(qint64 kotNumber, qint64 kotSubId, QString orderId,
                                                         qint64 productId, double price) {
    const QString now = nowText();
    auto statement = attachedDatabase().run([kotNumber, kotSubId, orderId, productId, price, now](SQLite::Database& db) {
        // No batch variant in the condition: every variant of the product under this kot and
        // sub-id gets the price. The values follow the order of the marks, the two new ones first
        // and then the address.
        return execute(db,
                       QStringLiteral("UPDATE \"order_item_entity\" SET \"price\" = ?, \"updated_at\" = ? WHERE "
                                      "\"order_i_d\" = ? AND \"kot_i_d\" = ? AND \"kot_sub_id\" = ? AND \"product_id\" = ?"),
                       {price, now, orderId, kotNumber, kotSubId, productId});
    });
    co_return co_await std::move(statement);
}

QCoro::Task<int> OrderItemDao::updateItemStatusByKotSubId(qint64 kotNumber, qint64 kotSubId, QString orderId,
                                                          QString status) {
    auto statement = attachedDatabase().run([kotNumber, kotSubId, orderId, status](SQLite::Database& db) {
        // Applies to all products under the sub-id, as no product is given, and leaves updated_at
        // alone.
        return execute(db,
                       QStringLiteral("UPDATE \"order_item_entity\" SET \"item_status\" = ? WHERE \"order_i_d\" = ? AND "
                                      "\"kot_i_d\" = ? AND \"kot_sub_id\" = ?"),
                       {status, orderId, kotNumber, kotSubId});
    });
    co_return co_await std::move(statement);
}

QCoro::Task<int> OrderItemDao::deleteById(qint64 orderItemId) {
    auto statement = attachedDatabase().run([orderItemId](SQLite::Database& db) { return deleteLine(db, orderItemId); });
    co_return co_await std::move(statement);
}

// Returns the number of lines removed, 0 for an order without any; the order's own row is left to
// OrderDao::deleteById.
QCoro::Task<int> OrderItemDao::deleteByOrderId(QString orderId) {
    auto statement = attachedDatabase().run([orderId](SQLite::Database& db) {
        return execute(db, QStringLiteral("DELETE FROM \"order_item_entity\" WHERE \"order_i_d\" = ?"), {orderId});
    });
    co_return co_await std::move(statement);
}

}  // namespace zt_database
