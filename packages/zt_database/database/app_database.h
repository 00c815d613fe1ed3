#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_database/database/database_connection.h"
#include "zt_database/entities/tables.h"

namespace zt_database {

// The one local database object: its connection, its 70 lazily built table
// objects and its schema version. Statements go through run() and
// transaction(); both complete on the thread that made the object.
class AppDatabase {
public:
    static constexpr int schemaVersion = 28;

    explicit AppDatabase(std::unique_ptr<DatabaseConnection> connection);
    ~AppDatabase();
    AppDatabase(const AppDatabase&) = delete;
    AppDatabase& operator=(const AppDatabase&) = delete;

    DatabaseConnection& connection() { return *connection_; }

    template <typename Fn>
    QCoro::Task<std::invoke_result_t<Fn&, SQLite::Database&>> run(Fn fn) {
        // One coroutine per result type, not per statement: the statements
        // of every accessor share it, which keeps the accessors' code small.
        using R = std::invoke_result_t<Fn&, SQLite::Database&>;
        return runStatement<R>(std::function<R(SQLite::Database&)>(std::move(fn)));
    }
    template <typename R>
    QCoro::Task<R> runStatement(std::function<R(SQLite::Database&)> fn) {
        // The awaiter is a named local: g++ 12 destroys temporaries of a
        // co_await expression twice.
        auto statement = connection_->run(std::move(fn));
        if constexpr (std::is_void_v<R>) {
            co_await statement;
        } else {
            co_return co_await statement;
        }
    }
    template <typename T>
    QCoro::Task<T> transaction(std::function<QCoro::Task<T>()> work) {
        return connection_->transaction<T>(std::move(work));
    }
    QCoro::Task<void> close();

    // Out of line: written here, each of the 70 bodies made every source that
    // includes this header build its table's construction code, about a second
    // of compile time per unit.
#define ZT_TABLE_ACCESSOR(index, accessor, TableClass, sqlName, rowClass, columnCount) TableClass& accessor();
    ZT_DATABASE_TABLES(ZT_TABLE_ACCESSOR)
#undef ZT_TABLE_ACCESSOR

    // A new list, on every call, of the 70 table objects in registry order;
    // builds every table object not built yet.
    std::vector<TableInfo*> allSchemaEntities();
    // The entries of allSchemaEntities that are tables: all of them.
    std::vector<TableInfo*> allTables() { return allSchemaEntities(); }
    // How many table objects exist so far (construction builds none).
    int builtTableCount() const;

    // The create and upgrade strategy, run on the worker right after the
    // journal statement, once per connection.
    static void migrate(SQLite::Database& db);

private:
    template <typename T>
    T& table(int index);

    std::unique_ptr<DatabaseConnection> connection_;
    std::array<std::unique_ptr<TableInfo>, ZT_DATABASE_TABLE_COUNT> tables_;
};

}  // namespace zt_database
