/*
 * Finds a gift voucher through the product id it is sold under. All matches are read, not just the
 * first, so duplicates can be counted: two rows for product 15 fail with both numbers in the
 * message.
 */
#include "zt_database/daos/gift_voucher_dao.h"

#include <SQLiteCpp/Database.h>

namespace zt_database {

QCoro::Task<std::optional<GiftVouchers>> GiftVoucherDao::getById(qint64 productId) {
    auto statement = attachedDatabase().run([productId](SQLite::Database& db) {
        auto rows = readAll<GiftVouchers>(
            db, QStringLiteral("SELECT * FROM \"gift_voucher_entity\" WHERE \"gift_voucher_product_i_d\" = ?"), {productId});
        if (rows.size() > 1) {
            throw DatabaseError(
                QStringLiteral("%1 gift vouchers are sold as product %2; expected at most one.").arg(rows.size()).arg(productId).toStdString());
        }
        return rows.empty() ? std::nullopt : std::optional<GiftVouchers>(std::move(rows.front()));
    });
    co_return co_await std::move(statement);
}

}  // namespace zt_database
