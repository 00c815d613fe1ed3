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
        if (kept[i] != columns[i].column) return false;
    }
    return true;
}

SQLite::Statement& StatementCache::write(SQLite::Database& db, int kind, const QString& table,
                                         const ColumnMap& columns, const std::function<QString()>& sqlText) {
    std::size_t hash = qHash(table) ^ (std::size_t(kind) * 0x9e3779b97f4a7c15ULL);
    for (const ColumnValue& c : columns) hash = hash * 31 + qHash(c.column);

    auto& bucket = entries_[hash];
    for (Entry& e : bucket) {
        if (e.kind == kind && e.table == table && sameShape(e.columns, columns)) {
            e.statement->tryReset();  // a failed run leaves its error on the statement
            e.statement->clearBindings();
            return *e.statement;
        }
    }
    auto statement = std::make_unique<SQLite::Statement>(db, sqlText().toStdString());
    std::vector<QString> names;
    names.reserve(columns.size());
    for (const ColumnValue& c : columns) names.push_back(c.column);
    if (size_ >= kMaxStatements) clear();
    auto& target = entries_[hash];
    target.push_back(Entry{kind, table, std::move(names), std::move(statement)});
    ++size_;
    return *target.back().statement;
}

void StatementCache::clear() {
    entries_.clear();
    size_ = 0;
}

}  // namespace zt_database
