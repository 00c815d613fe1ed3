/*
 * Replaces, lowers or raises a stock column for a list of items in a table named by the caller.
 * applyStockChanges builds one UPDATE text and opens the transaction; stockChangesOnWorker then
 * runs that statement once per item in a single worker job.
 */
#include "zt_database/daos/stock_changes.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace zt_database {

namespace {

QCoro::Task<void> stockChangesOnWorker(AppDatabase* database, QString sql, std::vector<StockItem> items) {
    auto batch = database->run([sql, items](SQLite::Database& db) {
        const ConnectionWorker::Unannounced quiet(ConnectionWorker::forDatabase(db));
        SQLite::Statement statement(db, sql.toStdString());
        for (const StockItem& item : items) {
            // The amount binds first because SET precedes WHERE, the reverse of the pair's order.
            // Repeated keys add up: decreasing by 3 and then 2 takes 10 to 5.
            bindValue(statement, 1, item.second);
            bindValue(statement, 2, item.first);
            statement.exec();
            // SQLite refuses new bindings on a stepped statement until it is reset.
            statement.reset();
        }
    });
    co_await std::move(batch);
}

}  // namespace

QCoro::Task<void> applyStockChanges(AppDatabase& database, QString table, QString stockColumn, QString keyColumn,
                                    StockChange change, std::vector<StockItem> items) {
    if (items.empty()) co_return;
    const QString column = quoteIdentifier(stockColumn);
    const QString value = change == StockChange::replace    ? QStringLiteral("?")
                          : change == StockChange::decrease ? column + QStringLiteral(" - ?")
                                                            : column + QStringLiteral(" + ?");
    const QString sql = QStringLiteral("UPDATE ") + quoteIdentifier(table) + QStringLiteral(" SET ") + column +
                        QStringLiteral(" = ") + value + QStringLiteral(" WHERE ") + quoteIdentifier(keyColumn) +
                        QStringLiteral(" = ?");
    // The work keeps only this pointer, so the database must outlive the returned task.
    AppDatabase* db = &database;
    auto work = database.transaction<void>([db, sql, items]() { return stockChangesOnWorker(db, sql, items); });
    co_await std::move(work);
}

}  // namespace zt_database
