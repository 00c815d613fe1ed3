#include "zt_database/entities/sql_types.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

namespace zt_database {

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
            statement.bind(index, bytes.constData(), static_cast<int>(bytes.size()));
            break;
        }
        default: statement.bind(index, value.toString().toStdString()); break;
    }
}

void bindAll(SQLite::Statement& statement, const std::vector<SqlValue>& values) {
    int i = 1;
    for (const auto& v : values) bindValue(statement, i++, v);
}

static SqlValue columnValue(const SQLite::Column& column) {
    switch (column.getType()) {
        case SQLITE_INTEGER: return SqlValue(static_cast<qint64>(column.getInt64()));
        case SQLITE_FLOAT: return SqlValue(column.getDouble());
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
    while (statement.executeStep()) {
        ResultRow row;
        for (int i = 0; i < count; ++i) {
            row.insert(QString::fromUtf8(statement.getColumnName(i)), columnValue(statement.getColumn(i)));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

int execute(SQLite::Database& db, const QString& sql, const std::vector<SqlValue>& values) {
    SQLite::Statement statement(db, sql.toStdString());
    bindAll(statement, values);
    return statement.exec();
}

QString quoteIdentifier(const QString& name) {
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

}  // namespace zt_database
