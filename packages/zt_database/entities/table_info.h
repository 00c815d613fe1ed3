#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "zt_core/json/json.h"
#include "zt_core/utils/enum_names.h"
#include "zt_database/entities/sql_types.h"

namespace zt_database {

class AppDatabase;

enum class ColumnType { integer, text, boolean, real, dateTime, blob };

}  // namespace zt_database

namespace zt_core {
ZT_ENUM_NAMES(zt_database::ColumnType, "integer", "text", "boolean", "real", "dateTime", "blob")
}  // namespace zt_core

namespace zt_database {

// "ColumnType.integer".
inline QString columnTypeText(ColumnType type) {
    return zt_core::enumText(type);
}

// The declaration of one column, as written in the table declarations.
struct ColumnSpec {
    const char* field = nullptr;  // row field name (lower camel case)
    const char* sql = nullptr;    // SQL name
    ColumnType type = ColumnType::integer;
    bool nullable = false;
    // SQL literal of the default ('text' quoted, numbers as written, booleans 1/0),
    // or an expression written in parentheses when defaultIsExpression.
    const char* defaultValue = nullptr;
    bool defaultIsExpression = false;
    int minLength = -1;  // text bounds in UTF-16 code units; -1 = none
    int maxLength = -1;
    // A constraint text of its own ("UNIQUE NOT NULL"): written after the type
    // in place of the null, default and constraint parts.
    const char* constraintText = nullptr;
    const char* references = nullptr;  // "REFERENCES t (c) ..." clause
    bool autoIncrement = false;        // INTEGER PRIMARY KEY AUTOINCREMENT
    bool secret = false;               // never leaves the terminal in a support snapshot
    // Stored sealed by the protected-column cipher (daos/base_dao.cpp seals
    // every write) and masked in the row's text and JSON forms; always secret too.
    bool sealed = false;
    bool noBooleanCheck = false;       // a boolean stored without the 0/1 CHECK
    int required = -1;                 // -1: derived; 0 or 1 where the table declares it
    // Text forms (which refused writes carry in their errors) show the value
    // by its length only: identity document numbers.
    bool maskedInText = false;
    // A text holding an enumeration value's name: text forms show it as
    // "<enumType>.<name>".
    const char* enumType = nullptr;
};

struct TableSpec {
    const char* sqlName = nullptr;
    const char* tableClass = nullptr;
    const char* rowClass = nullptr;
    std::vector<ColumnSpec> columns;
    std::vector<const char*> primaryKey;  // SQL names, declared order
};

// One column of a table object.
class Column {
public:
    explicit Column(const ColumnSpec& spec, bool onlyIntegerKey);
    const QString& field() const { return field_; }
    const QString& sqlName() const { return sql_; }
    ColumnType type() const { return spec_.type; }
    bool isNullable() const { return spec_.nullable; }
    bool hasDefault() const { return spec_.defaultValue != nullptr; }
    bool isRequiredOnInsert() const { return required_; }
    bool isSecret() const { return spec_.secret; }
    bool isSealed() const { return spec_.sealed; }
    int minLength() const { return spec_.minLength; }
    int maxLength() const { return spec_.maxLength; }
    const ColumnSpec& spec() const { return spec_; }
    // The column definition of CREATE TABLE.
    QString definition() const;

private:
    ColumnSpec spec_;
    bool required_;
    QString field_;  // kept as texts: every write and read names them
    QString sql_;
};

// A table object: the table's SQL name, its columns in order, its key, the
// check before a write and the reading of result rows. Belongs to one
// database object; `createAlias` makes a second object under another name.
class TableInfo;

// One result row of a statement over a table's columns, read field by field
// in column order (readAll's path). A value stored as its column's kind is
// read straight from SQLite (`readAt` answers true); anything else (NULL, a
// text in an integer column) goes through `valueAt`, the conversion readRow
// applies, so both give the same field.
class StoredRow {
public:
    // The SQLite storage class of column k at this row (SQLITE_NULL for a
    // column the statement does not give).
    int typeAt(std::size_t k) const;
    // `type` is SQLITE_NULL and column k may hold NULL.
    bool isAllowedNullAt(std::size_t k, int type) const;
    // `type` is typeAt(k). An integer column holding INTEGER, a boolean
    // column holding INTEGER, a real column holding FLOAT, a text column
    // holding TEXT; false for anything else.
    bool readAt(std::size_t k, int type, qint64& out) const;
    bool readAt(std::size_t k, int type, int& out) const;
    bool readAt(std::size_t k, int type, bool& out) const;
    bool readAt(std::size_t k, int type, double& out) const;
    bool readAt(std::size_t k, int type, QString& out) const;
    // The value converted to the column's type; a NULL in a NOT NULL column
    // throws NullValueError.
    SqlValue valueAt(std::size_t k) const;

private:
    friend class TableInfo;
    StoredRow(const TableInfo& table, const std::vector<const SQLite::Column*>& columns)
        : table_(table), columns_(columns) {}
    ColumnType columnTypeAt(std::size_t k) const;
    const TableInfo& table_;
    const std::vector<const SQLite::Column*>& columns_;
};

class TableInfo {
public:
    TableInfo(AppDatabase* database, const TableSpec& spec, QString alias = {});
    virtual ~TableInfo() = default;

    AppDatabase* attachedDatabase() const { return database_; }
    QString actualTableName() const { return name_; }
    QString aliasedName() const { return alias_.isEmpty() ? actualTableName() : alias_; }
    QString tableClassName() const { return QString::fromUtf8(spec_->tableClass); }
    QString rowClassName() const { return QString::fromUtf8(spec_->rowClass); }
    const std::vector<Column>& columns() const { return columns_; }
    const Column* column(const QString& sqlName) const;
    // The place of a column in the declared order (the order of readRow's
    // values and of a change set); -1 when the table declares no such column.
    int columnIndex(const QString& sqlName) const;
    QStringList primaryKey() const;
    bool hasAutoIncrementKey() const;
    // Whether any column is stored sealed (the writes skip the cipher otherwise).
    bool hasSealedColumns() const { return hasSealed_; }
    std::unique_ptr<TableInfo> createAlias(const QString& alias) const;
    // The same declaration under another SQL name (a staging copy of the
    // table): its statements, checks and row forms name that table instead.
    std::shared_ptr<const TableInfo> withActualName(const QString& name) const;

    QString createStatement() const;

    // The check before a write. Throws InvalidDataException naming every
    // failed column; `textForm` is the text form of the row or change set.
    void validateIntegrity(const ColumnMap& values, bool isInserting, const QString& textForm) const;
    // The same, with the text form made only when the check fails: a bulk
    // write checks thousands of rows that pass.
    void validateIntegrity(const ColumnMap& values, bool isInserting, const std::function<QString()>& textForm) const;
    // The failed columns as "field" -> reason, in column order; empty when the
    // write may go ahead.
    std::vector<std::pair<QString, QString>> integrityProblems(const ColumnMap& values, bool isInserting) const;
    // The check before inserting a whole row given as its fields in column
    // order (a row class's fieldRefs()): the same check, and the same
    // failure, as validateIntegrity of its rowColumns, without making a value.
    void validateRow(const std::vector<FieldRef>& fields, const std::function<QString()>& textForm) const;

    // Reads every column from a result row (keys prefixed with "prefix." when a
    // prefix is given), converted to the column's type; a NULL in a NOT NULL
    // column throws NullValueError.
    std::vector<SqlValue> readRow(const ResultRow& row, const QString& prefix = {}) const;
    // Every row of a statement whose result columns carry this table's SQL
    // names (matched once per statement), one row at a time as the statement
    // steps: `visit` reads each row's fields (StoredRow), so nothing of the
    // whole result is held.
    void forEachStoredRow(SQLite::Database& db, const QString& sql, const std::vector<SqlValue>& values,
                          const std::function<void(const StoredRow&)>& visit) const;
    // The select list of a join that readRow(row, prefix) reads back:
    // "<prefix>"."col" AS "<prefix>.col" for every column, in column order.
    QStringList prefixedSelectList(const QString& prefix) const;

    // Text form of a whole row: "<Row class>(field: value, ...)".
    QString rowText(const std::vector<SqlValue>& values) const;
    // JSON form of a whole row: field names in column order, values as stored.
    zt_core::Json rowJson(const std::vector<SqlValue>& values) const;
    // Column map of a whole row: every non-null value, in column order.
    ColumnMap rowColumns(const std::vector<SqlValue>& values) const;

    // A change set: per column absent (nullopt) or present (a present null is
    // written as NULL); tables not keyed by one integer column also carry the
    // row id, written under "rowid".
    using ChangeSet = std::vector<std::optional<SqlValue>>;
    ColumnMap changeSetColumns(const ChangeSet& entries, const std::optional<SqlValue>& rowid = std::nullopt) const;
    // A change set from values named by SQL column: every other column is
    // absent. Mappers build theirs this way, so a column added to the
    // declaration cannot shift a value into its neighbour. An unknown name
    // throws std::invalid_argument.
    ChangeSet changeSetOf(const ColumnMap& named) const;
    // "<Name>(field: Value(v), other: Value.absent(), ...)".
    QString changeSetText(const QString& className, const ChangeSet& entries,
                          const std::optional<std::optional<SqlValue>>& rowid = std::nullopt) const;

    // An int field of a whole row (a row class's fromValues) at column k: a
    // value past the field's range reads as the column's default, logged
    // once, as a field read from the statement does; never a wrapped number.
    int intFieldOf(const std::vector<SqlValue>& values, std::size_t k) const;
private:
    // The stored values of one row in column order to the columns' types; a
    // NULL in a NOT NULL column throws NullValueError naming `key(column)`.
    void convertRow(std::vector<SqlValue>& stored, const QString& prefix) const;
    // One of them, the value of column `i`. A value that is not of the
    // column's kind reads leniently; one that cannot (money not finite, an
    // integer past the range, a time outside the date range) reads as the
    // column's default, and each such read is logged once with the table,
    // the column and `rowId()`, the row's key.
    void convertValue(SqlValue& stored, std::size_t i, const QString& prefix,
                      const std::function<QString()>& rowId) const;
    // The row's key as text ("12", "3/A" for a key of two columns), from its
    // stored values by column place.
    QString rowIdText(const std::function<SqlValue(std::size_t)>& stored) const;
    // v as the int field of column k; past the range, the column's default, logged.
    int intFieldValue(std::size_t k, qint64 v, const std::function<SqlValue(std::size_t)>& stored) const;
    friend class StoredRow;


    AppDatabase* database_;
    const TableSpec* spec_;
    QString name_;
    QString alias_;
    std::vector<Column> columns_;
    bool hasSealed_ = false;
};

// The text form of one value as the row text forms print it.
QString valueText(const SqlValue& value, ColumnType type);

// What the text and JSON forms show in place of a sealed column's value.
inline constexpr const char* kSealedValueMask = "<protected>";

}  // namespace zt_database
