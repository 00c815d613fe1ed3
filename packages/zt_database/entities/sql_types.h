#pragma once

#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <QHash>
#include <QString>
#include <QVariant>

namespace SQLite {
class Column;
class Database;
class Statement;
}  // namespace SQLite

namespace zt_database {

// One bound value or one stored value. A null QVariant is SQL NULL; integers
// are qint64 (booleans are written as 0 and 1), reals double, texts QString,
// byte arrays QByteArray.
using SqlValue = QVariant;

struct ColumnValue {
    QString column;  // SQL name
    SqlValue value;
};
// The columns of one write, in the table's column order.
using ColumnMap = std::vector<ColumnValue>;

// One field of a typed row read in place, for the bulk writers: the row's
// value of a column without a SqlValue made for it. `none` is an optional
// field without a value (the column left out, as a null SqlValue is);
// `value` points into the row and lives as long as it.
struct FieldRef {
    // `utf8`: a text held as its UTF-8 bytes (a std::string_view), bound as
    // they are; the download's rows keep their texts as views of the page.
    enum Kind : unsigned char { none, integer, integer32, real, boolean, text, bytes, moment, other, variant, utf8 };
    Kind kind = none;
    const void* value = nullptr;
    // `other`: a field of a type of its own, whose SqlValue this makes (a
    // writer turns it into a `variant`, which points at a SqlValue).
    SqlValue (*make)(const void*) = nullptr;
    // The value as the row's values() holds it (the rare cases and failures).
    SqlValue toValue() const;
};

// One result row: column name (as the statement names it) to value.
using ResultRow = QHash<QString, SqlValue>;

// Asking for the database while the holder has none.
class StateError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A failure of the database (a file that cannot be made, opened or read, a
// refused write), as against a bug of the caller (StateError, a logic_error).
// Every failure this package throws is one, so a caller catches them by this
// name; it is a runtime_error, so older catch sites keep working.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A write refused by the check before a write: nothing was written.
class InvalidDataException : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// A table operation the stored rows no longer allow (a table taken or merged
// since the screen showed it); the message is for the cashier, nothing was
// written.
class TableOperationRefused : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// A stored value that does not fit the column it is read into.
class NullValueError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// The file is locked by another connection (one of this program's other
// workers, or a second program) beyond the busy timeout while it opens.
// Nothing was changed and nothing is kept: the next statement tries again.
class DatabaseBusyError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// The file was written by a newer build (its schema version is above the one
// this build knows). It is refused and left as it is, so the newer build
// still finds its own file.
class NewerDatabaseError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// The file is not a readable SQLite database. It is refused and kept: it may
// still hold orders and outbox rows that never reached the back office.
class CorruptDatabaseError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// Statement helpers; they run on the worker thread only. Values are always
// bound, never spliced into the text.
void bindValue(SQLite::Statement& statement, int index, const SqlValue& value);
void bindAll(SQLite::Statement& statement, const std::vector<SqlValue>& values);
std::vector<ResultRow> selectRows(SQLite::Database& db, const QString& sql, const std::vector<SqlValue>& values = {});
// The named result columns of every row as the statement steps, without
// holding the result: `visit` gets them in the order of `names` (null where
// the statement gives no such name). Each name is looked up once per
// statement, so a long read pays no per-row name matching.
void forEachNamedColumns(SQLite::Database& db, const QString& sql, const std::vector<SqlValue>& values,
                         const QStringList& names,
                         const std::function<void(const std::vector<const SQLite::Column*>&)>& visit);
// What a result column holds at the statement's row: INTEGER as qint64,
// FLOAT as double, TEXT as QString, BLOB as QByteArray, NULL as a null value.
SqlValue storedValue(const SQLite::Column& column);
// Runs one statement and returns the number of rows it changed.
int execute(SQLite::Database& db, const QString& sql, const std::vector<SqlValue>& values = {});
// The text form of a name in double quotes, inner quotes doubled.
QString quoteIdentifier(const QString& name);
// The LIKE pattern that finds `text` anywhere, its %, _ and \ escaped, so
// that typed text matches only itself (used with ESCAPE '\').
QString likeContainsPattern(const QString& text);

}  // namespace zt_database
