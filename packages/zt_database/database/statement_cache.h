#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <QString>

#include "zt_database/entities/sql_types.h"  // ColumnMap, and SQLite's classes declared

namespace zt_database {

// The write statements a connection has prepared, kept for its lifetime: a
// download writes thousands of rows of one shape, and compiling the statement
// again for each of them costs far more than running it. A statement is found
// by its kind, its table and the columns it names (in order); its text is
// built only when the shape is first seen. Lives on the worker, used by one
// thread; cleared before the connection closes.
class StatementCache {
public:
    StatementCache();
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The statement for this shape, reset and with its bindings cleared.
    SQLite::Statement& write(SQLite::Database& db, int kind, const QString& table, const ColumnMap& columns,
                             const std::function<QString()>& sqlText);
    void clear();
    std::size_t size() const { return size_; }

private:
    struct Entry {
        int kind;
        QString table;
        std::vector<QString> columns;
        std::unique_ptr<SQLite::Statement> statement;
    };
    // A cap well above the shapes the accessors write; past it the cache
    // starts again rather than grow without bound.
    static constexpr std::size_t kMaxStatements = 512;

    std::unordered_map<std::size_t, std::vector<Entry>> entries_;
    std::size_t size_ = 0;
};

}  // namespace zt_database
