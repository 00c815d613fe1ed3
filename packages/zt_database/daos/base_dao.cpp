#include "zt_database/daos/base_dao.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <QDateTime>
#include <QStringEncoder>

#include "zt_database/database/protected_column_cipher.h"
#include "zt_database/database/statement_cache.h"
#include "zt_database/entities/unix_time.h"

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

// ---- whole typed rows -----------------------------------------------------

// The row's columns in the form the statements name them, for the text of a
// shape met for the first time.
ColumnMap namedColumns(const TableInfo& table, const StatementCache::ColumnSet& set) {
    ColumnMap names;
    for (std::size_t i = 0; i < table.columns().size(); ++i) {
        if (set.has(i)) names.push_back({table.columns()[i].sqlName(), SqlValue()});
    }
    return names;
}

// What the worker thread keeps from row to row so that a bulk write makes
// nothing new per row: the fields of the row being written and the UTF-8
// form of each of its texts.
struct RowScratch {
    std::vector<FieldRef> fields;
    std::vector<std::string> texts;
    std::vector<SqlValue> made;  // the values of fields of a type of their own
};
RowScratch& rowScratch() {
    thread_local RowScratch scratch;
    return scratch;
}

// Binds what rowColumns and bindValue together bind for the row's values():
// every field with a value, in column order; a date-time column's moment as
// Unix seconds. Texts are converted once, into the thread's buffers, and
// bound without a second copy; they stay valid until the statement runs.
void bindFields(SQLite::Statement& statement, const TableInfo& table, const std::vector<FieldRef>& fields) {
    std::vector<std::string>& texts = rowScratch().texts;
    if (texts.size() < fields.size()) texts.resize(fields.size());
    int index = 1;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldRef& f = fields[i];
        switch (f.kind) {
            case FieldRef::none: continue;
            case FieldRef::integer: statement.bind(index, static_cast<int64_t>(*static_cast<const qint64*>(f.value))); break;
            case FieldRef::integer32: statement.bind(index, static_cast<int64_t>(*static_cast<const int*>(f.value))); break;
            case FieldRef::real: statement.bind(index, *static_cast<const double*>(f.value)); break;
            case FieldRef::boolean: statement.bind(index, *static_cast<const bool*>(f.value) ? 1 : 0); break;
            case FieldRef::text: {
                const QString& text = *static_cast<const QString*>(f.value);
                std::string& utf8 = texts[i];
                QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
                utf8.resize(std::size_t(encoder.requiredSpace(text.size())));
                char* end = encoder.appendToBuffer(utf8.data(), text);
                if (encoder.hasError()) {
                    // A lone surrogate: written as '?', as every other write of a text does.
                    utf8 = text.toStdString();
                } else {
                    utf8.resize(std::size_t(end - utf8.data()));
                }
                statement.bindNoCopy(index, utf8);
                break;
            }
            case FieldRef::utf8: {
                // Already UTF-8: copied into the column's kept buffer, not converted.
                std::string& utf8 = texts[i];
                utf8.assign(*static_cast<const std::string_view*>(f.value));
                statement.bindNoCopy(index, utf8);
                break;
            }
            case FieldRef::moment:
                if (table.columns()[i].type() == ColumnType::dateTime) {
                    statement.bind(index, static_cast<int64_t>(toUnixSeconds(*static_cast<const QDateTime*>(f.value))));
                    break;
                }
                bindValue(statement, index, f.toValue());
                break;
            case FieldRef::bytes:
            case FieldRef::other: bindValue(statement, index, f.toValue()); break;
            case FieldRef::variant: bindValue(statement, index, *static_cast<const SqlValue*>(f.value)); break;
        }
        ++index;
    }
}

// One whole row written by the statement of its shape.
qint64 runRowWrite(SQLite::Database& db, ConnectionWorker& worker, WriteKind kind, const TableInfo& table,
                   const std::vector<FieldRef>& fields, const StatementCache::ColumnSet& set) {
    const auto text = [&] {
        const ColumnMap names = namedColumns(table, set);
        if (kind == insertOrReplace) return insertText(table, names, "INSERT OR REPLACE INTO ");
        return kind == upsert ? upsertText(table, names) : insertText(table, names);
    };
    SQLite::Statement& statement = worker.statements().rowWrite(db, kind, table.actualTableName(), set, text);
    bindFields(statement, table, fields);
    statement.exec();
    return db.getLastInsertRowid();
}

// A whole row: the check, then the write of its columns with a value (the
// same statement, values and failures as the column-map path gives the
// row's rowColumns, without making a value or that map).
qint64 writeRow(SQLite::Database& db, WriteKind kind, const TableInfo& table, const RowSource& row, bool likelyNew) {
    ConnectionWorker* worker = ConnectionWorker::forDatabase(db);
    std::vector<FieldRef>& fields = rowScratch().fields;
    if (worker && !table.hasSealedColumns()) row.fields(row.row, fields);
    if (!worker || table.hasSealedColumns() || fields.size() != table.columns().size() ||
        fields.size() > StatementCache::ColumnSet::kMaxColumns) {
        // Sealed columns go through the cipher's column map; off the worker
        // no statement is kept.
        const ColumnMap columns = table.rowColumns(row.values(row.row));
        const auto textForm = [&row] { return row.text(row.row); };
        if (kind == plainInsert) return insertColumns(db, table, columns, textForm);
        if (kind == insertOrReplace) return replaceColumns(db, table, columns, textForm);
        return upsertColumns(db, table, columns, textForm);
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        FieldRef& f = fields[i];
        if (f.kind != FieldRef::other) continue;
        // A type of its own: its value made once, a null one leaving the column out.
        std::vector<SqlValue>& made = rowScratch().made;
        if (made.size() < fields.size()) made.resize(fields.size());
        made[i] = f.toValue();
        f = made[i].isValid() && !made[i].isNull() ? FieldRef{FieldRef::variant, &made[i]} : FieldRef{};
    }
    table.validateRow(fields, [&row] { return row.text(row.row); });
    StatementCache::ColumnSet set;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].kind != FieldRef::none) set.add(i);
    }
    if (kind == upsert && (likelyNew || worker->wasEmptied(table.actualTableName()))) {
        // As upsertColumns: a plain insert first into a table emptied in this
        // transaction (or one the caller knows to be new), the upsert for a
        // key written twice.
        try {
            return runRowWrite(db, *worker, plainInsert, table, fields, set);
        } catch (const SQLite::Exception& e) {
            if (!isKeyConflict(e)) throw;
        }
    }
    return runRowWrite(db, *worker, kind, table, fields, set);
}

}  // namespace

qint64 upsertRowSource(SQLite::Database& db, const TableInfo& table, const RowSource& row) {
    return writeRow(db, upsert, table, row, false);
}

qint64 upsertNewRowSource(SQLite::Database& db, const TableInfo& table, const RowSource& row) {
    return writeRow(db, upsert, table, row, true);
}

qint64 insertRowSource(SQLite::Database& db, const TableInfo& table, const RowSource& row) {
    return writeRow(db, plainInsert, table, row, false);
}

qint64 replaceRowSource(SQLite::Database& db, const TableInfo& table, const RowSource& row) {
    return writeRow(db, insertOrReplace, table, row, false);
}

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
