/*
 * Tells whether a business day has legacy orders by selecting the day's rows in one job and
 * keeping only whether there were any.
 */
#include "zt_database/daos/order_information_reads.h"

#include <SQLiteCpp/Database.h>

#include "zt_database/entities/order_information_rows.h"

namespace zt_database {

QCoro::Task<bool> legacyOrdersExistOnPosDate(AppDatabase& database, QString posDate) {
    // The trimmed text serves this test alone; posDate is bound below as it was given.
    if (posDate.trimmed().isEmpty()) co_return false;
    // Rows are read whole, as the business-day check has always read them.
    auto statement = database.run([posDate](SQLite::Database& db) {
        return !readAll<OrderInformation>(db,
                                          QStringLiteral("SELECT * FROM \"order_information_entity\" "
                                                         "WHERE \"pos_date\" = ?"),
                                          {posDate})
                    .empty();
    });
    co_return co_await std::move(statement);
}

}  // namespace zt_database
