#include "zt_database/daos/base_dao.h"

#include <SQLiteCpp/Database.h>

namespace zt_database {

static std::vector<SqlValue> valuesOf(const ColumnMap& columns) {
    std::vector<SqlValue> values;
    values.reserve(columns.size());
    for (const auto& c : columns) values.push_back(c.value);
    return values;
}

static QString insertText(const TableInfo& table, const ColumnMap& columns) {
    QStringList names, marks;
    for (const auto& c : columns) {
        names << quoteIdentifier(c.column);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO ") + quoteIdentifier(table.actualTableName()) + QStringLiteral(" (") +
           names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

qint64 insertColumns(SQLite::Database& db, const TableInfo& table, const ColumnMap& columns, const QString& textForm) {
    table.validateIntegrity(columns, true, textForm);
    execute(db, insertText(table, columns), valuesOf(columns));
    return db.getLastInsertRowid();
}

qint64 upsertColumns(SQLite::Database& db, const TableInfo& table, const ColumnMap& columns, const QString& textForm) {
    table.validateIntegrity(columns, true, textForm);
    QString sql = insertText(table, columns);
    const QStringList key = table.primaryKey();
    if (!key.isEmpty()) {
        QStringList keyNames, sets;
        for (const QString& k : key) keyNames << quoteIdentifier(k);
        for (const auto& c : columns) sets << quoteIdentifier(c.column) + QStringLiteral(" = excluded.") + quoteIdentifier(c.column);
        sql += QStringLiteral(" ON CONFLICT(") + keyNames.join(QStringLiteral(", ")) + QStringLiteral(") DO ") +
               (sets.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + sets.join(QStringLiteral(", ")));
    }
    execute(db, sql, valuesOf(columns));
    return db.getLastInsertRowid();
}

}  // namespace zt_database
