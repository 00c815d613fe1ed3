#include "zt_database/daos/order_transaction_dao.h"

#include <SQLiteCpp/Database.h>

#include "zt_database/entities/order_mappers.h"

namespace zt_database {

QCoro::Task<OrderTransactionDao::Rows> OrderTransactionDao::getByOrderIds(std::vector<QString> orderIds) {
    if (orderIds.empty()) co_return Rows{};
    QStringList marks;
    std::vector<SqlValue> values;
    for (const QString& id : orderIds) {
        marks << QStringLiteral("?");
        values.push_back(id);
    }
    const QString sql = QStringLiteral("SELECT * FROM \"order_transaction_entity\" WHERE \"order_i_d\" IN (") +
                        marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    auto statement = attachedDatabase().run(
        [sql, values](SQLite::Database& db) { return readAll<OrderTransactions>(db, sql, values); });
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
    const OrderTransactionEntityCompanion c = OrderTransactionDtoMapper::toCompanion(dto);
    return insertColumns(db, declarationOf<OrderTransactionEntityTable>(), c.toColumns(),
                         [&c] { return c.redactedText(paymentCardColumns()); });
}

}  // namespace zt_database
