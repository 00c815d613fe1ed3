/*
 * Reads, deletes and inserts the payment rows of orders in one SQLite table. The read and the
 * delete hand a job to the database's worker and await its result, binding order ids rather than
 * writing them into the SQL. An insert goes through the base class's insertOnWorker, and
 * writeOnWorker supplies the table's own write.
 */
#include "zt_database/daos/order_transaction_dao.h"

#include <SQLiteCpp/Database.h>

#include <algorithm>

#include "zt_database/entities/order_mappers.h"

namespace zt_database {

QCoro::Task<OrderTransactionDao::Rows> OrderTransactionDao::getByOrderIds(std::vector<QString> orderIds) {
    if (orderIds.empty()) co_return Rows{};
    // In slices: SQLite refuses a statement of more bound values than its limit.
    auto statement = attachedDatabase().run([orderIds = std::move(orderIds)](SQLite::Database& db) {
        Rows rows;
        // 1,200 ids run as three statements, for ids 0 to 499, 500 to 999 and 1,000 to 1,199. An
        // id repeated within one slice matches its rows once, but repeated in two slices it
        // returns them twice.
        for (std::size_t start = 0; start < orderIds.size(); start += kIdsPerStatement) {
            const std::size_t end = std::min(orderIds.size(), start + kIdsPerStatement);
            QStringList marks;
            std::vector<SqlValue> values;
            for (std::size_t i = start; i < end; ++i) {
                marks << QStringLiteral("?");
                values.push_back(orderIds[i]);
            }
            Rows part = readAll<OrderTransactions>(
                db,
                QStringLiteral("SELECT * FROM \"order_transaction_entity\" WHERE \"order_i_d\" IN (") +
                    marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                values);
            rows.insert(rows.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
        }
        return rows;
    });
    co_return co_await std::move(statement);
}

QCoro::Task<int> OrderTransactionDao::deleteByOrderId(QString orderId) {
    auto statement = attachedDatabase().run([orderId](SQLite::Database& db) {
        return execute(db, QStringLiteral("DELETE FROM \"order_transaction_entity\" WHERE \"order_i_d\" = ?"), {orderId});
    });
    co_return co_await std::move(statement);
}

QCoro::Task<qint64> OrderTransactionDao::insertDto(zt_core::OrderTransactionDTO dto) {
    return insertOnWorker(std::move(dto));
}

qint64 OrderTransactionDao::writeOnWorker(SQLite::Database& db, const zt_core::OrderTransactionDTO& dto) {
    // The insert's callback holds this change set by reference, so it must stay alive until
    // insertColumns returns. The callback builds the text with the card columns redacted; passing
    // the plain text instead would put card details into it.
    const OrderTransactionEntityCompanion c = OrderTransactionDtoMapper::toCompanion(dto);
    return insertColumns(db, declarationOf<OrderTransactionEntityTable>(), c.toColumns(),
                         [&c] { return c.redactedText(paymentCardColumns()); });
}

}  // namespace zt_database
