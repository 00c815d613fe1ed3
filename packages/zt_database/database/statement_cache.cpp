/*
 * Finds or prepares write statements by shape and hands them out reset, ready to bind. There are
 * two stores, one keyed by an ordered list of column names and one by a set of column bits, and
 * both count towards one shared size. When that reaches the cap, both are emptied, so a reference
 * from an earlier call must not be kept across a later one.
 */
#include "zt_database/database/statement_cache.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QHash>

namespace zt_database {

StatementCache::StatementCache() = default;
StatementCache::~StatementCache() = default;

static bool sameShape(const std::vector<QString>& kept, const ColumnMap& columns) {
    if (kept.size() != columns.size()) return false;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // Order counts: the same columns in another order are another shape, as the parameters are
        // bound by position.
        if (kept[i] != columns[i].column) return false;
    }
    return true;
}

SQLite::Statement& StatementCache::write(SQLite::Database& db, int kind, const QString& table,
                                         const ColumnMap& columns, const std::function<QString()>& sqlText) {
    std::size_t hash = qHash(table) ^ (std::size_t(kind) * 0x9e3779b97f4a7c15ULL);
    for (const ColumnValue& c : columns) hash = hash * 31 + qHash(c.column);

    auto& bucket = entries_[hash];
    // The hash only picks the bucket. Different shapes can share one, so kind, table and columns
    // are compared in full.
    for (Entry& e : bucket) {
        if (e.kind == kind && e.table == table && sameShape(e.columns, columns)) {
            e.statement->tryReset();  // a failed run leaves its error on the statement
            e.statement->clearBindings();
            return *e.statement;
        }
    }
    // Prepared before the cache is touched: if the SQL does not compile, the exception leaves the
    // kept statements in place.
    auto statement = std::make_unique<SQLite::Statement>(db, sqlText().toStdString());
    std::vector<QString> names;
    names.reserve(columns.size());
    for (const ColumnValue& c : columns) names.push_back(c.column);
    if (size_ >= kMaxStatements) clear();
    // Looked up again because clear() destroys the bucket that the earlier reference named.
    auto& target = entries_[hash];
    target.push_back(Entry{kind, table, std::move(names), std::move(statement)});
    ++size_;
    return *target.back().statement;
}

SQLite::Statement& StatementCache::rowWrite(SQLite::Database& db, int kind, const QString& table,
                                            const ColumnSet& columns, const std::function<QString()>& sqlText) {
    RowEntry* hit = lastRow_;
    // The cheap comparisons come first and the table name last, since this runs for every row of a
    // bulk write.
    if (!hit || hit->kind != kind || hit->columns != columns || hit->table != table) {
        std::size_t hash = qHash(table) ^ (std::size_t(kind) * 0x9e3779b97f4a7c15ULL);
        for (const std::uint64_t word : columns.bits) hash = hash * 31 + std::size_t(word ^ (word >> 32));
        hit = nullptr;
        for (const auto& e : rowEntries_[hash]) {
            if (e->kind == kind && e->columns == columns && e->table == table) {
                hit = e.get();
                break;
            }
        }
        if (!hit) {
            auto statement = std::make_unique<SQLite::Statement>(db, sqlText().toStdString());
            if (size_ >= kMaxStatements) clear();
            auto& bucket = rowEntries_[hash];
            // The entry has its own allocation, so lastRow_ stays valid when the bucket grows or
            // the map rehashes.
            bucket.push_back(std::make_unique<RowEntry>(RowEntry{kind, table, columns, std::move(statement)}));
            ++size_;
            hit = bucket.back().get();
        }
        lastRow_ = hit;
    }
    hit->statement->tryReset();  // a failed run leaves its error on the statement
    return *hit->statement;
}

void StatementCache::clear() {
    entries_.clear();
    rowEntries_.clear();
    // Must go with the entries, or the next rowWrite would compare against a destroyed one.
    lastRow_ = nullptr;
    size_ = 0;
}

}  // namespace zt_database
