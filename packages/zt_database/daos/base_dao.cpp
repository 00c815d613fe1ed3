#include "zt_database/daos/base_dao.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include "zt_database/database/protected_column_cipher.h"
#include "zt_database/database/statement_cache.h"

namespace zt_database {

namespace {

enum WriteKind { plainInsert = 0, upsert = 1, insertOrReplace = 2, updateWhere = 3 };

QString insertText(const TableInfo& table, const ColumnMap& columns, const char* verb = "INSERT INTO ") {
    QStringList names, marks;
    for (const auto& c : columns) {
        names << quoteIdentifier(c.column);
        marks << QStringLiteral("?");
    }
    return QString::fromLatin1(verb) + quoteIdentifier(table.actualTableName()) + QStringLiteral(" (") +
           names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

QString upsertText(const TableInfo& table, const ColumnMap& columns) {
    QString sql = insertText(table, columns);
    const QStringList key = table.primaryKey();
    if (!key.isEmpty()) {
        QStringList keyNames, sets;
        for (const QString& k : key) keyNames << quoteIdentifier(k);
        for (const auto& c : columns) sets << quoteIdentifier(c.column) + QStringLiteral(" = excluded.") + quoteIdentifier(c.column);
        sql += QStringLiteral(" ON CONFLICT(") + keyNames.join(QStringLiteral(", ")) + QStringLiteral(") DO ") +
               (sets.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + sets.join(QStringLiteral(", ")));
    }
    return sql;
}

// Runs the write of this shape: the connection's prepared statement when the
// worker has one for it, else one prepared for this row alone.
qint64 runWrite(SQLite::Database& db, ConnectionWorker* worker, WriteKind kind, const TableInfo& table,
                const ColumnMap& columns) {
    const auto text = [&] {
        if (kind == insertOrReplace) return insertText(table, columns, "INSERT OR REPLACE INTO ");
        return kind == upsert ? upsertText(table, columns) : insertText(table, columns);
    };
    std::unique_ptr<SQLite::Statement> own;
    SQLite::Statement& statement = writeStatement(db, worker, kind, table.actualTableName(), columns, text, own);
    int index = 1;
    for (const ColumnValue& c : columns) bindValue(statement, index++, c.value);
    statement.exec();
    return db.getLastInsertRowid();
}

bool isKeyConflict(const SQLite::Exception& e) {
    const int code = e.getExtendedErrorCode();
    return code == SQLITE_CONSTRAINT_PRIMARYKEY || code == SQLITE_CONSTRAINT_UNIQUE;
}

}  // namespace

SQLite::Statement& writeStatement(SQLite::Database& db, ConnectionWorker* worker, int kind, const QString& table,
                                  const ColumnMap& columns, const std::function<QString()>& sqlText,
                                  std::unique_ptr<SQLite::Statement>& own) {
    if (worker) return worker->statements().write(db, kind, table, columns, sqlText);
    own = std::make_unique<SQLite::Statement>(db, sqlText().toStdString());
    return *own;
}

qint64 insertColumns(SQLite::Database& db, const TableInfo& table, const ColumnMap& given,
                     const std::function<QString()>& textForm) {
    ColumnMap sealed;
    const ColumnMap& columns = table.hasSealedColumns() ? (sealed = sealColumns(db, table, given)) : given;
    table.validateIntegrity(columns, true, textForm);
    return runWrite(db, ConnectionWorker::forDatabase(db), plainInsert, table, columns);
}

qint64 replaceColumns(SQLite::Database& db, const TableInfo& table, const ColumnMap& given,
                      const std::function<QString()>& textForm) {
    ColumnMap sealed;
    const ColumnMap& columns = table.hasSealedColumns() ? (sealed = sealColumns(db, table, given)) : given;
    table.validateIntegrity(columns, true, textForm);
    return runWrite(db, ConnectionWorker::forDatabase(db), insertOrReplace, table, columns);
}

qint64 insertColumns(SQLite::Database& db, const TableInfo& table, const ColumnMap& columns, const QString& textForm) {
    return insertColumns(db, table, columns, [&textForm] { return textForm; });
}

qint64 upsertColumns(SQLite::Database& db, const TableInfo& table, const ColumnMap& given,
                     const std::function<QString()>& textForm) {
    ColumnMap sealed;
    const ColumnMap& columns = table.hasSealedColumns() ? (sealed = sealColumns(db, table, given)) : given;
    table.validateIntegrity(columns, true, textForm);
    ConnectionWorker* worker = ConnectionWorker::forDatabase(db);
    if (worker && worker->wasEmptied(table.actualTableName())) {
        // The table was emptied in this transaction, so the key is most likely
        // new: a plain insert skips the conflict clause. A key that is there
        // after all (a record twice in one list) takes the upsert, as always.
        try {
            return runWrite(db, worker, plainInsert, table, columns);
        } catch (const SQLite::Exception& e) {
            if (!isKeyConflict(e)) throw;
        }
    }
    return runWrite(db, worker, upsert, table, columns);
}

qint64 upsertColumns(SQLite::Database& db, const TableInfo& table, const ColumnMap& columns, const QString& textForm) {
    return upsertColumns(db, table, columns, [&textForm] { return textForm; });
}

void upsertOnUniqueColumn(SQLite::Database& db, const QString& table, const ColumnMap& columns,
                          const QString& conflictColumn) {
    QStringList names, marks, sets;
    std::vector<SqlValue> values;
    for (const ColumnValue& v : columns) {
        names << quoteIdentifier(v.column);
        marks << QStringLiteral("?");
        values.push_back(v.value);
        if (v.column != conflictColumn) {
            sets << quoteIdentifier(v.column) + QStringLiteral(" = excluded.") + quoteIdentifier(v.column);
        }
    }
    execute(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT(%4) DO UPDATE SET %5")
                    .arg(quoteIdentifier(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")),
                         quoteIdentifier(conflictColumn), sets.join(QStringLiteral(", "))),
            values);
}

int updateColumnsWhere(SQLite::Database& db, const TableInfo& table, const ColumnMap& given, const QString& whereColumn,
                       const SqlValue& whereValue, const std::function<QString()>& textForm) {
    ColumnMap sealed;
    const ColumnMap& sets = table.hasSealedColumns() ? (sealed = sealColumns(db, table, given)) : given;
    table.validateIntegrity(sets, false, textForm);
    // The set columns then the compared one: the statement's shape, under
    // which the connection keeps it prepared like the inserts.
    ColumnMap bound = sets;
    bound.push_back({whereColumn, whereValue});
    const auto text = [&] {
        QStringList assignments;
        for (const ColumnValue& v : sets) assignments << quoteIdentifier(v.column) + QStringLiteral(" = ?");
        return QStringLiteral("UPDATE ") + quoteIdentifier(table.actualTableName()) + QStringLiteral(" SET ") +
               assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + quoteIdentifier(whereColumn) +
               QStringLiteral(" = ?");
    };
    std::unique_ptr<SQLite::Statement> own;
    SQLite::Statement& statement =
        writeStatement(db, ConnectionWorker::forDatabase(db), updateWhere, table.actualTableName(), bound, text, own);
    int index = 1;
    for (const ColumnValue& c : bound) bindValue(statement, index++, c.value);
    return statement.exec();
}

int deleteRowsNotKept(SQLite::Database& db, const QString& table, const QString& keyColumn,
                      const std::vector<SqlValue>& kept) {
    ConnectionWorker* worker = ConnectionWorker::forDatabase(db);
    {
        // The key list is bookkeeping of this sweep, nothing a watcher reads.
        const ConnectionWorker::Unannounced quiet(worker);
        db.exec("CREATE TEMP TABLE IF NOT EXISTS zt_kept_keys (k PRIMARY KEY) WITHOUT ROWID");
        db.exec("DELETE FROM temp.zt_kept_keys");
        SQLite::Statement insert(db, "INSERT OR IGNORE INTO temp.zt_kept_keys (k) VALUES (?)");
        for (const SqlValue& key : kept) {
            bindValue(insert, 1, key);
            insert.exec();
            insert.reset();
        }
    }
    const QString sql = QStringLiteral("DELETE FROM ") + quoteIdentifier(table) + QStringLiteral(" WHERE ") +
                        quoteIdentifier(keyColumn) + QStringLiteral(" NOT IN (SELECT k FROM temp.zt_kept_keys)");
    const int deleted = execute(db, sql);
    const ConnectionWorker::Unannounced quiet(worker);
    db.exec("DELETE FROM temp.zt_kept_keys");
    return deleted;
}

}  // namespace zt_database
