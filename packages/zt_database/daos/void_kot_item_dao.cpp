/*
 * Adds voided ticket lines and reads them back by order, both on the connection's worker.
 */
#include "zt_database/daos/void_kot_item_dao.h"

#include <SQLiteCpp/Database.h>

namespace zt_database {

qint64 VoidKotItemDao::writeOnWorker(SQLite::Database& db, const zt_core::VoidKotItemDTO& dto) {
    const VoidKotItemEntityCompanion c = VoidKotItemEntityMapper::toCompanion(dto);
    // The row's text is passed as a callable, not built up front; it refers to the local `c`, so
    // it must not be kept after this call.
    return insertColumns(db, declarationOf<VoidKotItemEntityTable>(), c.toColumns(), [&c] { return c.toString(); });
}

QCoro::Task<std::vector<VoidKotItems>> VoidKotItemDao::getItemsByOrder(QString orderId) {
    auto statement = attachedDatabase().run([orderId](SQLite::Database& db) {
        return readAll<VoidKotItems>(db, QStringLiteral("SELECT * FROM \"void_kot_item_entity\" WHERE \"order_i_d\" = ?"),
                                     {orderId});
    });
    co_return co_await std::move(statement);
}

}  // namespace zt_database
