/*
 * Moves values between C++ fields and SQLite in both directions. On the way in, a field becomes an
 * SqlValue and is bound to a parameter by position; on the way out, a column becomes an SqlValue
 * by the storage class SQLite reports for it. The query helpers prepare a new statement per call,
 * bind first and then step. The last two functions escape names and search text for use in SQL.
 */
#include "zt_database/entities/sql_types.h"

#include <QDateTime>
#include <QHash>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

namespace zt_database {

// The field is held as an untyped pointer, so kind must name the type it really points to: each
// cast relies on that alone. A 32-bit integer is widened to qint64, so both integer kinds give the
// same value type, and kind none gives an invalid value, which bindValue turns into NULL.
SqlValue FieldRef::toValue() const {
    switch (kind) {
        case none: return SqlValue();
        case integer: return SqlValue(*static_cast<const qint64*>(value));
        case integer32: return SqlValue(static_cast<qint64>(*static_cast<const int*>(value)));
        case real: return SqlValue(*static_cast<const double*>(value));
        case boolean: return SqlValue(*static_cast<const bool*>(value));
        case text: return SqlValue(*static_cast<const QString*>(value));
        case bytes: return SqlValue(*static_cast<const QByteArray*>(value));
        case moment: return SqlValue(*static_cast<const QDateTime*>(value));
        case other: return make(value);
        case variant: return *static_cast<const SqlValue*>(value);
        case utf8: {
            // The view carries its own length and need not end in a zero byte, hence the explicit
            // size. The text is copied into the QString.
            const auto& bytes = *static_cast<const std::string_view*>(value);
            return SqlValue(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
        }
    }
    return SqlValue();
}

// The type held by the value decides the storage class. NULL is handled first, because the
// conversions below would turn a missing value into 0 or an empty text. A bool is stored as 1 or 0
// and therefore reads back through storedValue as an integer.
void bindValue(SQLite::Statement& statement, int index, const SqlValue& value) {
    if (!value.isValid() || value.isNull()) {
        statement.bind(index);
        return;
    }
    switch (value.typeId()) {
        case QMetaType::Bool: statement.bind(index, value.toBool() ? 1 : 0); break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::Char:
            statement.bind(index, static_cast<int64_t>(value.toLongLong()));
            break;
        case QMetaType::ULongLong:
        case QMetaType::ULong: statement.bind(index, static_cast<int64_t>(value.toULongLong())); break;
        case QMetaType::Double:
        case QMetaType::Float: statement.bind(index, value.toDouble()); break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLite copies the blob while binding, so the local array may go out of scope before
            // the statement runs.
            statement.bind(index, bytes.constData(), static_cast<int>(bytes.size()));
            break;
        }
        // Any type not listed above is stored as the text QVariant makes of it, in UTF-8.
        default: statement.bind(index, value.toString().toStdString()); break;
    }
}

void bindAll(SQLite::Statement& statement, const std::vector<SqlValue>& values) {
    // SQLite numbers parameters from 1, so values[0] goes to parameter 1.
    int i = 1;
    for (const auto& v : values) bindValue(statement, i++, v);
}

SqlValue storedValue(const SQLite::Column& column) {
    switch (column.getType()) {
        case SQLITE_INTEGER: return SqlValue(static_cast<qint64>(column.getInt64()));
        case SQLITE_FLOAT: return SqlValue(column.getDouble());
        // The byte count is passed along so that a text with a zero byte inside is read to its
        // end.
        case SQLITE_TEXT: return SqlValue(QString::fromUtf8(column.getText(), column.getBytes()));
        case SQLITE_BLOB:
            return SqlValue(QByteArray(static_cast<const char*>(column.getBlob()), column.getBytes()));
        default: return SqlValue();
    }
}

std::vector<ResultRow> selectRows(SQLite::Database& db, const QString& sql, const std::vector<SqlValue>& values) {
    SQLite::Statement statement(db, sql.toStdString());
    bindAll(statement, values);
    std::vector<ResultRow> rows;
    const int count = statement.getColumnCount();
    // The names once per statement: every row shares their text.
    std::vector<QString> names;
    names.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) names.push_back(QString::fromUtf8(statement.getColumnName(i)));
    while (statement.executeStep()) {
        ResultRow row;
        row.reserve(count);
        for (int i = 0; i < count; ++i) row.insert(names[static_cast<std::size_t>(i)], storedValue(statement.getColumn(i)));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Hands visit one pointer per requested name, in the order of names; a name the result lacks stays
// nullptr, so visit must check. If the result repeats a column name, the last one is used. With no
// rows visit is never called. The pointers are good only during the call, and what they read
// changes with the next step.
void forEachNamedColumns(SQLite::Database& db, const QString& sql, const std::vector<SqlValue>& values,
                         const QStringList& names,
                         const std::function<void(const std::vector<const SQLite::Column*>&)>& visit) {
    SQLite::Statement statement(db, sql.toStdString());
    bindAll(statement, values);
    QHash<QString, int> given;
    const int count = statement.getColumnCount();
    for (int i = 0; i < count; ++i) given.insert(QString::fromUtf8(statement.getColumnName(i)), i);
    // A column reads whatever row its statement stands on, so each is made
    // once, at the first row, rather than once per value.
    std::vector<SQLite::Column> columns;
    std::vector<const SQLite::Column*> named(static_cast<std::size_t>(names.size()), nullptr);
    while (statement.executeStep()) {
        if (columns.empty() && count > 0) {
            // The reserve is required: named keeps addresses of elements of this vector, and a
            // reallocation would leave them dangling.
            columns.reserve(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) columns.push_back(statement.getColumn(i));
            for (qsizetype k = 0; k < names.size(); ++k) {
                const int i = given.value(names[k], -1);
                if (i >= 0) named[static_cast<std::size_t>(k)] = &columns[static_cast<std::size_t>(i)];
            }
        }
        visit(named);
    }
}

int execute(SQLite::Database& db, const QString& sql, const std::vector<SqlValue>& values) {
    SQLite::Statement statement(db, sql.toStdString());
    bindAll(statement, values);
    // Gives the number of rows changed. A statement that returns rows makes exec throw.
    return statement.exec();
}

// Doubling the inner quotes keeps them part of the name: a"b becomes "a""b".
QString quoteIdentifier(const QString& name) {
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// Makes the wildcards in the text match themselves: 50% becomes %50\%%. SQLite has no default
// escape character for LIKE, so the condition must say ESCAPE '\'. An empty text gives %%, which
// matches every non-null value.
QString likeContainsPattern(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (const QChar ch : text) {
        if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == QLatin1Char('\\')) escaped += QLatin1Char('\\');
        escaped += ch;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

}  // namespace zt_database
