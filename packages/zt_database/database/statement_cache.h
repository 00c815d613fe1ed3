#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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

    // The columns a whole-row write names, as bits by their place in the
    // table's declaration (the row's non-null values).
    struct ColumnSet {
        static constexpr std::size_t kMaxColumns = 256;
        std::array<std::uint64_t, kMaxColumns / 64> bits{};
        void add(std::size_t column) { bits[column / 64] |= std::uint64_t(1) << (column % 64); }
        bool has(std::size_t column) const { return (bits[column / 64] >> (column % 64)) & 1; }
        bool operator==(const ColumnSet&) const = default;
    };
    // The statement of a whole-row write of this shape, reset; its bindings
    // are left as they are (the writer binds every parameter). The shape
    // written last is found without a search: a bulk write asks for the
    // same one row after row. The reference holds until the next call.
    SQLite::Statement& rowWrite(SQLite::Database& db, int kind, const QString& table, const ColumnSet& columns,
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

    struct RowEntry {
        int kind;
        QString table;
        ColumnSet columns;
        std::unique_ptr<SQLite::Statement> statement;
    };
    std::unordered_map<std::size_t, std::vector<Entry>> entries_;
    std::unordered_map<std::size_t, std::vector<std::unique_ptr<RowEntry>>> rowEntries_;
    RowEntry* lastRow_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace zt_database
