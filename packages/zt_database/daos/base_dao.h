#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_database/database/app_database.h"
#include "zt_database/entities/table_info.h"

namespace zt_database {

// Whole-row upsert: the check before a write, then INSERT of the row's
// columns ON CONFLICT over the key DO UPDATE SET the same columns. Runs on the
// worker; returns the row id SQLite reports. The statement of each shape
// (table and columns) is prepared once per connection and kept. `textForm`
// gives the row's text form, asked for only when the check fails.
qint64 upsertColumns(SQLite::Database& db, const TableInfo& table, const ColumnMap& columns,
                     const std::function<QString()>& textForm);
qint64 upsertColumns(SQLite::Database& db, const TableInfo& table, const ColumnMap& columns, const QString& textForm);
// Plain insert after the check before a write.
qint64 insertColumns(SQLite::Database& db, const TableInfo& table, const ColumnMap& columns,
                     const std::function<QString()>& textForm);
qint64 insertColumns(SQLite::Database& db, const TableInfo& table, const ColumnMap& columns, const QString& textForm);

// What every table accessor shares: bound to one database object, it writes
// downloaded lists in one transaction, empties its table and counts rows.
template <typename Row, typename Dto, typename Table>
class BaseDao {
public:
    explicit BaseDao(std::shared_ptr<AppDatabase> database) : database_(std::move(database)) {}
    virtual ~BaseDao() = default;

    virtual Table& table() = 0;
    virtual QCoro::Task<qint64> insertDto(Dto dto) = 0;

    AppDatabase& attachedDatabase() { return *database_; }

    // One transaction (a savepoint inside another): each record in order,
    // awaited; a failure undoes the whole list and reaches the caller.
    QCoro::Task<qint64> insertFromNetwork(std::vector<Dto> list) {
        return insertInTransaction<Dto>(std::move(list), [this](Dto dto) { return insertDto(std::move(dto)); });
    }

    template <typename Item>
    QCoro::Task<qint64> insertInTransaction(std::vector<Item> items, std::function<QCoro::Task<qint64>(Item)> write) {
        return database_->transaction<qint64>(
            [items = std::move(items), write = std::move(write)]() { return writeAll<Item>(items, write); });
    }

    QCoro::Task<int> clearTable() {
        const QString sql = QStringLiteral("DELETE FROM ") + quoteIdentifier(table().actualTableName());
        auto statement = database_->run([sql](SQLite::Database& db) { return execute(db, sql); });
        co_return co_await std::move(statement);
    }

    QCoro::Task<int> getCount(const TableInfo& counted) {
        const QString sql =
            QStringLiteral("SELECT COUNT(_rowid_) AS c FROM ") + quoteIdentifier(counted.actualTableName());
        auto statement = database_->run([sql](SQLite::Database& db) {
            const auto rows = selectRows(db, sql);
            return rows.empty() ? 0 : static_cast<int>(rows.front().value(QStringLiteral("c")).toLongLong());
        });
        co_return co_await std::move(statement);
    }

private:
    template <typename Item>
    static QCoro::Task<qint64> writeAll(std::vector<Item> items, std::function<QCoro::Task<qint64>(Item)> write) {
        qint64 sum = 0;
        for (auto& item : items) {
            auto one = write(std::move(item));
            sum += co_await std::move(one);
        }
        co_return sum;
    }

    std::shared_ptr<AppDatabase> database_;
};

}  // namespace zt_database
