#pragma once

#include <limits>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "zt_core/json/json.h"
#include "zt_core/utils/deep_hash.h"
#include "zt_database/entities/table_info.h"
#include "zt_database/entities/unix_time.h"

// Typed row classes and change sets over the generic table objects. A row
// class lists its fields in column order once (an X-macro); reading, the
// column values, the text and JSON forms and equality follow from that list.

namespace zt_database {

// The declaration of a table as a table object bound to no database: what
// row reading and the text forms need, safe to use on the worker thread.
template <typename Table>
const Table& declarationOf() {
    static const Table table(nullptr);
    return table;
}

// A field of a row class to and from the value a statement binds or reads.
template <typename T>
struct SqlField;
template <>
struct SqlField<qint64> {
    static qint64 from(const SqlValue& v) { return v.toLongLong(); }
    static SqlValue to(qint64 x) { return SqlValue(x); }
};
// A value past an int's range reads 0, never a wrapped number; a row class
// reads its int fields through FieldFromValues, which gives the column's
// default instead.
template <>
struct SqlField<int> {
    static int from(const SqlValue& v) {
        const qint64 x = v.toLongLong();
        return x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max() ? static_cast<int>(x) : 0;
    }
    static SqlValue to(int x) { return SqlValue(static_cast<qint64>(x)); }
};
template <>
struct SqlField<double> {
    static double from(const SqlValue& v) { return v.toDouble(); }
    static SqlValue to(double x) { return SqlValue(x); }
};
template <>
struct SqlField<bool> {
    static bool from(const SqlValue& v) { return v.toBool(); }
    static SqlValue to(bool x) { return SqlValue(x); }
};
template <>
struct SqlField<QString> {
    static QString from(const SqlValue& v) { return v.toString(); }
    static SqlValue to(const QString& x) { return SqlValue(x); }
};
template <>
struct SqlField<QByteArray> {
    static QByteArray from(const SqlValue& v) { return v.toByteArray(); }
    static SqlValue to(const QByteArray& x) { return SqlValue(x); }
};
template <>
struct SqlField<QDateTime> {
    static QDateTime from(const SqlValue& v) { return v.toDateTime(); }
    static SqlValue to(const QDateTime& x) { return SqlValue(x); }
};
template <typename T>
struct SqlField<std::optional<T>> {
    static std::optional<T> from(const SqlValue& v) {
        if (!v.isValid() || v.isNull()) return std::nullopt;
        return SqlField<T>::from(v);
    }
    static SqlValue to(const std::optional<T>& x) { return x ? SqlField<T>::to(*x) : SqlValue(); }
};

// A field read in place (FieldRef), the type's kind as SqlField<T>::to
// would make its value.
inline FieldRef fieldRef(const qint64& v) { return {FieldRef::integer, &v}; }
inline FieldRef fieldRef(const int& v) { return {FieldRef::integer32, &v}; }
inline FieldRef fieldRef(const double& v) { return {FieldRef::real, &v}; }
inline FieldRef fieldRef(const bool& v) { return {FieldRef::boolean, &v}; }
inline FieldRef fieldRef(const QString& v) { return {FieldRef::text, &v}; }
inline FieldRef fieldRef(const QByteArray& v) { return {FieldRef::bytes, &v}; }
inline FieldRef fieldRef(const QDateTime& v) { return {FieldRef::moment, &v}; }
template <typename T>
FieldRef fieldRef(const T& v) {
    return {FieldRef::other, &v, [](const void* p) { return SqlField<T>::to(*static_cast<const T*>(p)); }};
}
template <typename T>
FieldRef fieldRef(const std::optional<T>& v) {
    return v ? fieldRef(*v) : FieldRef{};
}

// An optional field as a bound value: none binds NULL.
template <typename T>
SqlValue optionalValue(const std::optional<T>& v) {
    return SqlField<std::optional<T>>::to(v);
}

// A field of a row class read from a stored row: straight from SQLite when
// the value is stored as its column's kind, else through SqlField as a
// whole-row read converts it (StoredRow).
template <typename T>
constexpr bool kReadsStoredValue = requires(const StoredRow& row, T& out) { row.readAt(std::size_t{}, 0, out); };
template <typename T>
struct FieldRead {
    static T at(const StoredRow& row, std::size_t k) {
        if constexpr (kReadsStoredValue<T>) {
            T out{};
            if (row.readAt(k, row.typeAt(k), out)) return out;
        }
        return SqlField<T>::from(row.valueAt(k));
    }
};
template <typename T>
struct FieldRead<std::optional<T>> {
    static std::optional<T> at(const StoredRow& row, std::size_t k) {
        if constexpr (kReadsStoredValue<T>) {
            const int type = row.typeAt(k);
            T out{};
            if (row.readAt(k, type, out)) return out;
            if (row.isAllowedNullAt(k, type)) return std::nullopt;
        }
        return SqlField<std::optional<T>>::from(row.valueAt(k));
    }
};

// A field of a row class from a whole row's values (readRow's, in column
// order): as SqlField reads it, and an int field past its range as the
// column's default, the same field the stored read gives.
template <typename T>
struct FieldFromValues {
    static T at(const std::vector<SqlValue>& values, std::size_t k, const TableInfo&) {
        return SqlField<T>::from(values.at(k));
    }
};
template <>
struct FieldFromValues<int> {
    static int at(const std::vector<SqlValue>& values, std::size_t k, const TableInfo& table) {
        return table.intFieldOf(values, k);
    }
};
template <>
struct FieldFromValues<std::optional<int>> {
    static std::optional<int> at(const std::vector<SqlValue>& values, std::size_t k, const TableInfo& table) {
        const SqlValue& v = values.at(k);
        if (!v.isValid() || v.isNull()) return std::nullopt;
        return table.intFieldOf(values, k);
    }
};

// Every result row of a statement handed to `visit` as a row class, in the
// order returned, as it is stepped: a caller that sorts rows into its own
// records never holds a second copy of the result.
template <typename Row, typename Visit>
void forEachRow(SQLite::Database& db, const QString& sql, const std::vector<SqlValue>& values, Visit&& visit) {
    declarationOf<typename Row::TableType>().forEachStoredRow(
        db, sql, values, [&visit](const StoredRow& row) { visit(Row::fromStored(row)); });
}
// Every result row of a statement read as a row class, in the order returned.
template <typename Row>
std::vector<Row> readAll(SQLite::Database& db, const QString& sql, const std::vector<SqlValue>& values = {}) {
    std::vector<Row> rows;
    forEachRow<Row>(db, sql, values, [&rows](Row&& row) { rows.push_back(std::move(row)); });
    return rows;
}
// The one number of a SELECT COUNT(...) AS c; a NULL count is 0.
inline int selectCount(SQLite::Database& db, const QString& sql, const std::vector<SqlValue>& values = {}) {
    const auto rows = selectRows(db, sql, values);
    return rows.empty() ? 0 : static_cast<int>(rows.front().value(QStringLiteral("c")).toLongLong());
}

// A hash of a row's values in column order: equal rows (equal values, byte
// arrays by their bytes) hash alike.
inline quint64 rowHash(const std::vector<SqlValue>& values) {
    quint64 h = 17;
    for (const SqlValue& v : values) {
        quint64 one = 0;
        if (v.isValid() && !v.isNull()) {
            switch (v.typeId()) {
                case QMetaType::QByteArray: one = qHash(v.toByteArray()); break;
                case QMetaType::Double: one = qHash(v.toDouble()); break;
                case QMetaType::Bool: one = v.toBool() ? 1 : 2; break;
                case QMetaType::LongLong:
                case QMetaType::Int: one = qHash(v.toLongLong()); break;
                default: one = qHash(v.toString()); break;
            }
        }
        h = zt_core::DeepHash::combine(h, one);
    }
    return h;
}

// Members of a row class from its field list X(type, name).
#define ZT_ROW_MEMBER(type, name) type name{};
#define ZT_ROW_READ(type, name) row.name = FieldFromValues<type>::at(values, i++, table);
#define ZT_ROW_READ_STORED(type, name) row.name = FieldRead<type>::at(stored, i++);
#define ZT_ROW_VALUE(type, name) values.push_back(SqlField<type>::to(name));
#define ZT_ROW_COUNT(type, name) +1
#define ZT_ROW_REF(type, name) refs.push_back(fieldRef(name));

// The body of a row class over `Table` with the field list FIELDS. The text
// and JSON forms hold every field: never log them for rows that carry
// customer, payment or order details.
#define ZT_ROW_CLASS_BODY(RowClass, Table, FIELDS)                                           \
    using TableType = Table;                                                                  \
    FIELDS(ZT_ROW_MEMBER)                                                                     \
    static RowClass fromValues(const std::vector<SqlValue>& values) {                         \
        RowClass row;                                                                         \
        const TableInfo& table = declarationOf<Table>();                                      \
        std::size_t i = 0;                                                                    \
        FIELDS(ZT_ROW_READ)                                                                   \
        return row;                                                                           \
    }                                                                                         \
    static RowClass fromStored(const StoredRow& stored) {                                     \
        RowClass row;                                                                         \
        std::size_t i = 0;                                                                    \
        FIELDS(ZT_ROW_READ_STORED)                                                            \
        return row;                                                                           \
    }                                                                                         \
    /* Reads a result row by column name; a NULL in a NOT NULL column throws. */              \
    static RowClass read(const ResultRow& result, const QString& prefix = {}) {               \
        return fromValues(declarationOf<Table>().readRow(result, prefix));                    \
    }                                                                                         \
    std::vector<SqlValue> values() const {                                                    \
        std::vector<SqlValue> values;                                                         \
        values.reserve(0 FIELDS(ZT_ROW_COUNT));                                               \
        FIELDS(ZT_ROW_VALUE)                                                                  \
        return values;                                                                        \
    }                                                                                         \
    /* The fields in place, in column order, as values() gives them (bulk writes). */         \
    void fieldRefs(std::vector<FieldRef>& refs) const {                                       \
        refs.clear();                                                                         \
        FIELDS(ZT_ROW_REF)                                                                    \
    }                                                                                         \
    QString toString() const { return declarationOf<Table>().rowText(values()); }            \
    zt_core::Json toJson() const { return declarationOf<Table>().rowJson(values()); }        \
    /* Every non-null column, for a whole-row write. */                                       \
    ColumnMap toColumns() const { return declarationOf<Table>().rowColumns(values()); }      \
    bool operator==(const RowClass&) const = default;                                        \
    quint64 hashCode() const { return rowHash(values()); }

// A change set: each column absent or present (a present null writes NULL).
// Tables keyed by anything but one integer column also have the `rowid` slot.
template <typename Table, bool HasRowid = false>
class Companion {
public:
    Companion() : entries_(declarationOf<Table>().columns().size()) {}

    Companion& set(const QString& sqlName, SqlValue value) {
        entries_.at(indexOf(sqlName)) = std::move(value);
        return *this;
    }
    Companion& setAbsent(const QString& sqlName) {
        entries_.at(indexOf(sqlName)).reset();
        return *this;
    }
    const std::optional<SqlValue>& entry(const QString& sqlName) const { return entries_.at(indexOf(sqlName)); }
    bool isPresent(const QString& sqlName) const { return entry(sqlName).has_value(); }
    const TableInfo::ChangeSet& entries() const { return entries_; }

    std::optional<SqlValue> rowid;  // used only when HasRowid; never set by the accessors

    // The present columns under their SQL names, in column order.
    ColumnMap toColumns() const {
        return declarationOf<Table>().changeSetColumns(entries_, HasRowid ? rowid : std::nullopt);
    }
    // "<Name>Companion(field: Value(v), other: Value.absent(), ...)".
    QString toString() const {
        const auto slot = HasRowid ? std::optional<std::optional<SqlValue>>(rowid) : std::nullopt;
        return declarationOf<Table>().changeSetText(className(), entries_, slot);
    }
    // The same with the given columns' values hidden: the form a refused
    // write may carry in its error, for columns holding customer or payment
    // details.
    QString redactedText(const QStringList& hidden) const {
        Companion copy = *this;
        for (const QString& name : hidden) {
            auto& e = copy.entries_.at(indexOf(name));
            if (e && e->isValid() && !e->isNull()) e = QStringLiteral("<%1 characters>").arg(e->toString().size());
        }
        return copy.toString();
    }
    static QString className() {
        QString name = declarationOf<Table>().tableClassName();
        if (name.endsWith(QStringLiteral("Table"))) name.chop(5);
        return name + QStringLiteral("Companion");
    }
    bool operator==(const Companion&) const = default;

private:
    static std::size_t indexOf(const QString& sqlName) {
        const int index = declarationOf<Table>().columnIndex(sqlName);
        if (index < 0) {
            throw std::invalid_argument(QStringLiteral("%1 has no column %2")
                                            .arg(declarationOf<Table>().actualTableName(), sqlName)
                                            .toStdString());
        }
        return static_cast<std::size_t>(index);
    }

    TableInfo::ChangeSet entries_;
};

}  // namespace zt_database
