/*
 * Stores held sales, each as one row with its key fields in columns and the sale itself as JSON
 * text. Writing goes through a companion that supplies both the columns and the text used in
 * errors; reading returns whole rows, and a sale is fetched or deleted by its order id.
 */
#include "zt_database/daos/hold_order_dao.h"

#include <SQLiteCpp/Database.h>

namespace zt_database {

HoldOrderEntityCompanion HoldOrderDao::toCompanion(const zt_core::HoldOrder& held) {
    HoldOrderEntityCompanion c;
    c.set(QStringLiteral("order_id"), held.orderID);
    c.set(QStringLiteral("order_time"), held.orderTime);
    c.set(QStringLiteral("order_json"), held.orderJson());
    c.set(QStringLiteral("order_type"), held.orderType);
    c.set(QStringLiteral("is_no_invoice_sale"), held.isNoInvoiceSale);
    return c;
}

QCoro::Task<qint64> HoldOrderDao::insertDto(zt_core::HoldOrder dto) {
    const HoldOrderEntityCompanion c = toCompanion(dto);
    const ColumnMap columns = c.toColumns();
    // The held sale may name its customer: a refused write shows the JSON's length only.
    const QString textForm = c.redactedText({QStringLiteral("order_json")});
    // The lambda takes copies of the columns and the redacted text, so it does not depend on the
    // record or the companion.
    auto statement = attachedDatabase().run([columns, textForm](SQLite::Database& db) {
        return upsertColumns(db, declarationOf<HoldOrderEntityTable>(), columns, textForm);
    });
    co_return co_await std::move(statement);
}

QCoro::Task<std::vector<HoldOrders>> HoldOrderDao::getAll() {
    auto statement = attachedDatabase().run([](SQLite::Database& db) {
        // The rowid settles equal times, keeping the order stable: rowids 1, 2, 3 with times 5, 9,
        // 9 come back as 2, 3, 1.
        return readAll<HoldOrders>(db, QStringLiteral("SELECT * FROM \"hold_order_entity\" ORDER BY \"order_time\" DESC, rowid"));
    });
    co_return co_await std::move(statement);
}

QCoro::Task<std::optional<HoldOrders>> HoldOrderDao::getById(QString orderId) {
    auto statement = attachedDatabase().run([orderId](SQLite::Database& db) {
        return readAll<HoldOrders>(db, QStringLiteral("SELECT * FROM \"hold_order_entity\" WHERE \"order_id\" = ?"),
                                   {orderId});
    });
    std::vector<HoldOrders> rows = co_await std::move(statement);
    // An unknown order id is an ordinary empty result here, not an error.
    if (rows.empty()) co_return std::nullopt;
    co_return std::move(rows.front());
}

// Returns the number of rows deleted, so 0 means that no sale was held under that id.
QCoro::Task<int> HoldOrderDao::deleteById(QString orderId) {
    auto statement = attachedDatabase().run([orderId](SQLite::Database& db) {
        return execute(db, QStringLiteral("DELETE FROM \"hold_order_entity\" WHERE \"order_id\" = ?"), {orderId});
    });
    co_return co_await std::move(statement);
}

QCoro::Task<int> HoldOrderDao::getHoldOrderCount() {
    auto statement = attachedDatabase().run([](SQLite::Database& db) {
        // COUNT on a column skips NULLs, so a row without an order id is not counted; an empty
        // table gives 0.
        return selectCount(db, QStringLiteral("SELECT COUNT(\"order_id\") AS c FROM \"hold_order_entity\""));
    });
    co_return co_await std::move(statement);
}

}  // namespace zt_database
