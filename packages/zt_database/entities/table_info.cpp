#include "zt_database/entities/table_info.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <string_view>
#include <set>

#include <QDateTime>

#include <SQLiteCpp/Column.h>
#include <sqlite3.h>

#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_text.h"
#include "zt_database/entities/unix_time.h"
#include "zt_logging/engine/log_engine.h"

namespace zt_database {

static QString sqlType(ColumnType type) {
    switch (type) {
        case ColumnType::integer:
        case ColumnType::boolean:
        case ColumnType::dateTime: return QStringLiteral("INTEGER");
        case ColumnType::text: return QStringLiteral("TEXT");
        case ColumnType::real: return QStringLiteral("REAL");
        case ColumnType::blob: return QStringLiteral("BLOB");
    }
    return {};
}

Column::Column(const ColumnSpec& spec, bool onlyIntegerKey)
    : spec_(spec), field_(QString::fromUtf8(spec.field)), sql_(QString::fromUtf8(spec.sql)) {
    if (spec.required >= 0) {
        required_ = spec.required == 1;
    } else {
        const bool nullable = spec.constraintText ? false : spec.nullable;
        required_ = !nullable && !spec.defaultValue && !spec.autoIncrement && !onlyIntegerKey;
    }
}

QString Column::definition() const {
    QString d = quoteIdentifier(sqlName()) + QLatin1Char(' ') + sqlType(spec_.type);
    if (spec_.constraintText) return d + QLatin1Char(' ') + QString::fromUtf8(spec_.constraintText);
    d += spec_.nullable ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL");
    if (spec_.defaultValue) {
        d += QStringLiteral(" DEFAULT ");
        const QString value = QString::fromUtf8(spec_.defaultValue);
        d += spec_.defaultIsExpression ? QLatin1Char('(') + value + QLatin1Char(')') : value;
    }
    if (spec_.type == ColumnType::boolean && !spec_.noBooleanCheck) {
        d += QStringLiteral(" CHECK (%1 IN (0, 1))").arg(quoteIdentifier(sqlName()));
    }
    if (spec_.autoIncrement) d += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    if (spec_.references) d += QLatin1Char(' ') + QString::fromUtf8(spec_.references);
    return d;
}

TableInfo::TableInfo(AppDatabase* database, const TableSpec& spec, QString alias)
    : database_(database), spec_(&spec), name_(QString::fromUtf8(spec.sqlName)), alias_(std::move(alias)) {
    const bool singleKey = spec.primaryKey.size() == 1;
    columns_.reserve(spec.columns.size());
    for (const ColumnSpec& c : spec.columns) {
        const bool onlyIntegerKey = singleKey && qstrcmp(spec.primaryKey.front(), c.sql) == 0 &&
                                    c.type == ColumnType::integer;
        columns_.emplace_back(c, onlyIntegerKey);
        hasSealed_ = hasSealed_ || c.sealed;
    }
}

const Column* TableInfo::column(const QString& sqlName) const {
    for (const Column& c : columns_) {
        if (c.sqlName() == sqlName) return &c;
    }
    return nullptr;
}

int TableInfo::columnIndex(const QString& sqlName) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].sqlName() == sqlName) return static_cast<int>(i);
    }
    return -1;
}

QStringList TableInfo::primaryKey() const {
    QStringList key;
    for (const char* k : spec_->primaryKey) key << QString::fromUtf8(k);
    return key;
}

bool TableInfo::hasAutoIncrementKey() const {
    for (const Column& c : columns_) {
        if (c.spec().autoIncrement) return true;
    }
    return false;
}

std::unique_ptr<TableInfo> TableInfo::createAlias(const QString& alias) const {
    return std::make_unique<TableInfo>(database_, *spec_, alias);
}

std::shared_ptr<const TableInfo> TableInfo::withActualName(const QString& name) const {
    auto copy = std::make_shared<TableInfo>(database_, *spec_, alias_);
    copy->name_ = name;
    return copy;
}

QString TableInfo::createStatement() const {
    QStringList definitions;
    for (const Column& c : columns_) definitions << c.definition();
    QString sql = QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quoteIdentifier(actualTableName()) +
                  QStringLiteral(" (") + definitions.join(QStringLiteral(", "));
    if (!hasAutoIncrementKey() && !spec_->primaryKey.empty()) {
        QStringList key;
        for (const char* k : spec_->primaryKey) key << quoteIdentifier(QString::fromUtf8(k));
        sql += QStringLiteral(", PRIMARY KEY (") + key.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return sql + QStringLiteral(");");
}

namespace {

// The UTF-16 code units of valid UTF-8 bytes: one for each byte that starts
// a character, one more for a character past the basic plane.
qsizetype utf16Length(std::string_view bytes) {
    qsizetype units = 0;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if ((b & 0xC0) != 0x80) ++units;
        if (b >= 0xF0) ++units;
    }
    return units;
}

// A value as the check sees it: left out of the write, written as NULL, or
// written (with its text length, asked only for a text column with bounds).
struct CheckedValue {
    bool present = false;
    bool isNull = false;
    const SqlValue* value = nullptr;  // or
    const FieldRef* field = nullptr;

    // In UTF-16 code units; a text is measured in place.
    qsizetype textLength() const {
        const SqlValue* v = value;
        if (field) {
            if (field->kind == FieldRef::text) return static_cast<const QString*>(field->value)->size();
            if (field->kind == FieldRef::utf8) return utf16Length(*static_cast<const std::string_view*>(field->value));
            if (field->kind != FieldRef::variant) return field->toValue().toString().size();
            v = static_cast<const SqlValue*>(field->value);
        }
        if (v->typeId() == QMetaType::QString) return static_cast<const QString*>(v->constData())->size();
        return v->toString().size();
    }
};

// The one check of a write, over the columns in order: `valueAt(i, c)`
// gives what the write puts into column i. Whole rows and change sets are
// checked alike by it.
template <typename ValueAt>
std::vector<std::pair<QString, QString>> columnProblems(const std::vector<Column>& columns, bool isInserting,
                                                        ValueAt valueAt) {
    std::vector<std::pair<QString, QString>> problems;
    for (std::size_t index = 0; index < columns.size(); ++index) {
        const Column& c = columns[index];
        const CheckedValue present = valueAt(index, c);
        if (present.present) {
            if (present.isNull && !c.isNullable()) {
                problems.emplace_back(c.field(),
                                      QStringLiteral("This column is not nullable and doesn't have a default value. "
                                                     "Null fields thus can't be inserted."));
                continue;
            }
            if (!present.isNull && c.type() == ColumnType::text && (c.minLength() >= 0 || c.maxLength() >= 0)) {
                const qsizetype length = present.textLength();
                if (c.minLength() >= 0 && length < c.minLength()) {
                    problems.emplace_back(c.field(),
                                          QStringLiteral("Must at least be %1 characters long.").arg(c.minLength()));
                } else if (c.maxLength() >= 0 && length > c.maxLength()) {
                    problems.emplace_back(c.field(),
                                          QStringLiteral("Must at most be %1 characters long.").arg(c.maxLength()));
                }
            }
        } else if (isInserting && c.isRequiredOnInsert()) {
            problems.emplace_back(c.field(), QStringLiteral("This value was required, but isn't present"));
        }
    }
    return problems;
}

void throwProblems(const std::vector<std::pair<QString, QString>>& problems, const std::function<QString()>& textForm) {
    QString message = QStringLiteral("Sorry, ") + textForm() + QStringLiteral(" cannot be used for that because: \n");
    for (const auto& [field, reason] : problems) {
        message += QStringLiteral("• ") + field + QStringLiteral(": ") + reason + QLatin1Char('\n');
    }
    throw InvalidDataException(message.toStdString());
}

}  // namespace

std::vector<std::pair<QString, QString>> TableInfo::integrityProblems(const ColumnMap& values,
                                                                      bool isInserting) const {
    // The values of a write come in column order, so the search for each
    // column starts after the last one found: one step a column for them, and
    // a full round for a column that is not there or a map in another order.
    std::size_t next = 0;
    return columnProblems(columns_, isInserting, [&](std::size_t, const Column& c) {
        const QString& name = c.sqlName();
        for (std::size_t step = 0; step < values.size(); ++step) {
            const std::size_t i = (next + step) % values.size();
            if (values[i].column == name) {
                next = i + 1;
                const SqlValue& v = values[i].value;
                return CheckedValue{true, !v.isValid() || v.isNull(), &v, nullptr};
            }
        }
        return CheckedValue{};
    });
}

void TableInfo::validateIntegrity(const ColumnMap& values, bool isInserting, const QString& textForm) const {
    validateIntegrity(values, isInserting, [&textForm] { return textForm; });
}

void TableInfo::validateIntegrity(const ColumnMap& values, bool isInserting,
                                  const std::function<QString()>& textForm) const {
    const auto problems = integrityProblems(values, isInserting);
    if (!problems.empty()) throwProblems(problems, textForm);
}

void TableInfo::validateRow(const std::vector<FieldRef>& fields, const std::function<QString()>& textForm) const {
    // A whole row writes its fields that have a value (rowColumns writes
    // the non-null values): a field without one is a column left out.
    const auto problems = columnProblems(columns_, true, [&fields](std::size_t i, const Column&) {
        if (i >= fields.size() || fields[i].kind == FieldRef::none) return CheckedValue{};
        return CheckedValue{true, false, nullptr, &fields[i]};
    });
    if (!problems.empty()) throwProblems(problems, textForm);
}

namespace {

// The column's declared default as a value of its kind: NULL for a nullable
// column without a literal default, else the zero of its kind.
SqlValue columnDefault(const Column& c) {
    const ColumnSpec& spec = c.spec();
    const QString literal =
        spec.defaultValue && !spec.defaultIsExpression ? QString::fromUtf8(spec.defaultValue).trimmed() : QString();
    if (literal.isEmpty() && c.isNullable()) return SqlValue();
    const std::string text = literal.toStdString();
    switch (c.type()) {
        case ColumnType::integer: return SqlValue(zt_core::parseIntegerText(text).value_or(0));
        case ColumnType::boolean: return SqlValue(zt_core::parseIntegerText(text).value_or(0) != 0);
        case ColumnType::real: return SqlValue(zt_core::parseFiniteRealText(text).value_or(0.0));
        case ColumnType::dateTime: {
            const qint64 seconds = zt_core::parseIntegerText(text).value_or(0);
            return SqlValue(fromUnixSeconds(isStoredTime(seconds) ? seconds : 0));
        }
        case ColumnType::text:
            return SqlValue(literal.size() >= 2 && literal.startsWith(QLatin1Char('\'')) ? literal.mid(1, literal.size() - 2)
                                                                                        : literal);
        case ColumnType::blob: return SqlValue(QByteArray());
    }
    return SqlValue();
}

// A real as an integer of the column: rounded (the lenient read), or none
// when it is past the 64-bit range, or not finite.
std::optional<qint64> roundedInteger(double d) {
    if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0) return std::nullopt;
    return std::llround(d);
}

// What a value that is not of its column's kind reads as; a reason when the
// read is not faithful (the value is corrupt), none when it is.
std::optional<QString> convertStored(SqlValue& stored, const Column& c) {
    const int id = stored.typeId();
    const bool isText = id == QMetaType::QString;
    const std::string text = isText ? stored.toString().toStdString() : std::string();
    const auto toDefault = [&](const QString& reason) {
        stored = columnDefault(c);
        return std::optional<QString>(reason);
    };
    switch (c.type()) {
        case ColumnType::integer:
        case ColumnType::boolean: {
            const bool boolean = c.type() == ColumnType::boolean;
            const auto put = [&](qint64 n) { stored = boolean ? SqlValue(n != 0) : SqlValue(n); };
            if (id == QMetaType::LongLong || id == QMetaType::Int || id == QMetaType::Bool) {
                put(stored.toLongLong());
                return std::nullopt;
            }
            std::optional<double> real;
            if (id == QMetaType::Double) {
                real = stored.toDouble();
            } else if (isText) {
                if (const std::optional<qint64> n = zt_core::parseIntegerText(text)) {
                    put(*n);
                    return std::nullopt;
                }
                real = zt_core::parseRealText(text);
            }
            if (!real) {
                put(0);
                return QStringLiteral("not a number");
            }
            const std::optional<qint64> n = roundedInteger(*real);
            if (!n) return toDefault(QStringLiteral("past the column's range"));
            put(*n);
            if (static_cast<double>(*n) != *real) return QStringLiteral("a fraction");
            return isText ? std::optional<QString>(QStringLiteral("a number written as text")) : std::nullopt;
        }
        case ColumnType::real: {
            std::optional<double> d;
            if (id == QMetaType::Double || id == QMetaType::LongLong || id == QMetaType::Int) {
                d = stored.toDouble();
            } else if (isText) {
                d = zt_core::parseRealText(text);
                if (!d) return toDefault(QStringLiteral("not a number"));
            } else {
                return toDefault(QStringLiteral("not a number"));
            }
            if (!std::isfinite(*d)) {
                // Money that is not finite would poison every sum it enters.
                stored = SqlValue(0.0);
                return QStringLiteral("not finite");
            }
            stored = SqlValue(*d);
            return std::nullopt;
        }
        case ColumnType::dateTime: {
            std::optional<qint64> seconds;
            if (id == QMetaType::LongLong || id == QMetaType::Int) {
                seconds = stored.toLongLong();
            } else if (id == QMetaType::Double) {
                seconds = roundedInteger(stored.toDouble());
            } else if (isText) {
                seconds = zt_core::parseIntegerText(text);
                if (!seconds) {
                    // A date written as text (an old build, an import): the
                    // moment it names, not 1970.
                    if (const auto moment = zt_core::DateTimeUtils::parseFlexibleDate(stored.toString())) {
                        if (isStoredTime(toUnixSeconds(*moment))) {
                            stored = SqlValue(fromUnixSeconds(toUnixSeconds(*moment)));
                            return QStringLiteral("a date written as text");
                        }
                    }
                    return toDefault(QStringLiteral("not a time"));
                }
            }
            // Refused here: written back, a moment outside the range overflowed.
            if (!seconds || !isStoredTime(*seconds)) return toDefault(QStringLiteral("outside the date range"));
            stored = SqlValue(fromUnixSeconds(*seconds));
            return std::nullopt;
        }
        case ColumnType::text: stored = SqlValue(stored.toString()); return std::nullopt;
        case ColumnType::blob: stored = SqlValue(stored.toByteArray()); return std::nullopt;
    }
    return std::nullopt;
}

// Each corrupt value once per process: a screen re-reads its rows on every
// change, and the log must not fill with one bad row.
void logCorrupt(const QString& table, const Column& c, const QString& rowId, const QString& reason,
                const SqlValue& readAs) {
    static std::mutex mutex;
    static std::set<QString> logged;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (!logged.insert(table + QLatin1Char('\n') + c.sqlName() + QLatin1Char('\n') + rowId).second) return;
    }
    zt_logging::LogContext context = zt_logging::LogContext::object();
    context["table"] = table.toStdString();
    context["column"] = c.sqlName().toStdString();
    context["rowId"] = rowId.toStdString();
    const QString shown = readAs.isNull() || !readAs.isValid() ? QStringLiteral("NULL") : valueText(readAs, c.type());
    zt_logging::LogEngine::instance().warning(QStringLiteral("Corrupt stored value in %1.%2 of row %3 (%4): read as %5")
                                                  .arg(table, c.sqlName(), rowId, reason, shown),
                                              QStringLiteral("Database"), context);
}

}  // namespace

// A stored value to the column's type, in place.
static void convert(SqlValue& stored, const Column& c, const TableInfo& table,
                    const std::function<QString()>& rowId) {
    // What SQLite hands back is already of the column's kind in the common
    // case: kept as it is, without a second value made.
    const ColumnType type = c.type();
    const int id = stored.typeId();
    if ((type == ColumnType::integer && id == QMetaType::LongLong) ||
        (type == ColumnType::real && id == QMetaType::Double && std::isfinite(stored.toDouble())) ||
        (type == ColumnType::text && id == QMetaType::QString) || (type == ColumnType::blob && id == QMetaType::QByteArray)) {
        return;
    }
    if (const std::optional<QString> reason = convertStored(stored, c)) {
        logCorrupt(table.actualTableName(), c, rowId ? rowId() : QStringLiteral("?"), *reason, stored);
    }
}

void TableInfo::convertValue(SqlValue& v, std::size_t i, const QString& prefix,
                             const std::function<QString()>& rowId) const {
    const Column& c = columns_[i];
    if (!v.isValid() || v.isNull()) {
        if (!c.isNullable()) {
            const QString key = prefix.isEmpty() ? c.sqlName() : prefix + QLatin1Char('.') + c.sqlName();
            throw NullValueError(QStringLiteral("Null check operator used on a null value: %1.%2")
                                     .arg(actualTableName(), key)
                                     .toStdString());
        }
        v = SqlValue();
    } else {
        convert(v, c, *this, rowId);
    }
}

QString TableInfo::rowIdText(const std::function<SqlValue(std::size_t)>& stored) const {
    QStringList parts;
    for (const char* key : spec_->primaryKey) {
        const int k = columnIndex(QString::fromUtf8(key));
        if (k < 0) continue;
        const SqlValue v = stored(static_cast<std::size_t>(k));
        parts << (v.isValid() && !v.isNull() ? v.toString() : QStringLiteral("NULL"));
    }
    return parts.isEmpty() ? QStringLiteral("?") : parts.join(QLatin1Char('/'));
}

void TableInfo::convertRow(std::vector<SqlValue>& stored, const QString& prefix) const {
    // Made only for a corrupt value; a key column converted before it reads the same.
    const auto rowId = [this, &stored] { return rowIdText([&stored](std::size_t k) { return stored[k]; }); };
    for (std::size_t i = 0; i < columns_.size(); ++i) convertValue(stored[i], i, prefix, rowId);
}

std::vector<SqlValue> TableInfo::readRow(const ResultRow& row, const QString& prefix) const {
    std::vector<SqlValue> stored;
    stored.reserve(columns_.size());
    for (const Column& c : columns_) {
        const auto it = row.constFind(prefix.isEmpty() ? c.sqlName() : prefix + QLatin1Char('.') + c.sqlName());
        stored.push_back(it == row.constEnd() ? SqlValue() : *it);
    }
    convertRow(stored, prefix);
    return stored;
}

int StoredRow::typeAt(std::size_t k) const {
    const SQLite::Column* c = columns_.at(k);
    return c ? c->getType() : SQLITE_NULL;
}

bool StoredRow::isAllowedNullAt(std::size_t k, int type) const {
    return type == SQLITE_NULL && table_.columns_.at(k).isNullable();
}

ColumnType StoredRow::columnTypeAt(std::size_t k) const {
    return table_.columns_.at(k).type();
}

bool StoredRow::readAt(std::size_t k, int type, qint64& out) const {
    if (type != SQLITE_INTEGER || columnTypeAt(k) != ColumnType::integer) return false;
    out = columns_[k]->getInt64();
    return true;
}

namespace {

bool fitsIntField(qint64 v) { return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max(); }

}  // namespace

int TableInfo::intFieldValue(std::size_t k, qint64 v, const std::function<SqlValue(std::size_t)>& stored) const {
    if (fitsIntField(v)) return static_cast<int>(v);
    // Past the field's range: the column's default, never a wrapped number.
    const Column& c = columns_.at(k);
    const SqlValue fallback = columnDefault(c);
    const qint64 d = fallback.isValid() && !fallback.isNull() ? fallback.toLongLong() : 0;
    const int out = fitsIntField(d) ? static_cast<int>(d) : 0;
    logCorrupt(actualTableName(), c, rowIdText(stored), QStringLiteral("past the field's range"),
               SqlValue(static_cast<qint64>(out)));
    return out;
}

int TableInfo::intFieldOf(const std::vector<SqlValue>& values, std::size_t k) const {
    return intFieldValue(k, values.at(k).toLongLong(), [&values](std::size_t i) { return values.at(i); });
}

bool StoredRow::readAt(std::size_t k, int type, int& out) const {
    qint64 v = 0;
    if (!readAt(k, type, v)) return false;
    out = table_.intFieldValue(k, v, [this](std::size_t i) { return columns_[i] ? storedValue(*columns_[i]) : SqlValue(); });
    return true;
}

bool StoredRow::readAt(std::size_t k, int type, bool& out) const {
    if (type != SQLITE_INTEGER || columnTypeAt(k) != ColumnType::boolean) return false;
    out = columns_[k]->getInt64() != 0;
    return true;
}

bool StoredRow::readAt(std::size_t k, int type, double& out) const {
    if (type != SQLITE_FLOAT || columnTypeAt(k) != ColumnType::real) return false;
    out = columns_[k]->getDouble();
    return std::isfinite(out);  // else valueAt reads it as 0, logged
}

bool StoredRow::readAt(std::size_t k, int type, QString& out) const {
    if (type != SQLITE_TEXT || columnTypeAt(k) != ColumnType::text) return false;
    // The text before its length, as SQLite asks.
    const char* text = columns_[k]->getText();
    out = QString::fromUtf8(text, columns_[k]->getBytes());
    return true;
}

SqlValue StoredRow::valueAt(std::size_t k) const {
    SqlValue v = columns_[k] ? storedValue(*columns_[k]) : SqlValue();
    table_.convertValue(v, k, {}, [this] {
        return table_.rowIdText([this](std::size_t i) { return columns_[i] ? storedValue(*columns_[i]) : SqlValue(); });
    });
    return v;
}

void TableInfo::forEachStoredRow(SQLite::Database& db, const QString& sql, const std::vector<SqlValue>& values,
                                 const std::function<void(const StoredRow&)>& visit) const {
    QStringList names;
    names.reserve(static_cast<qsizetype>(columns_.size()));
    for (const Column& c : columns_) names << c.sqlName();
    forEachNamedColumns(db, sql, values, names, [this, &visit](const std::vector<const SQLite::Column*>& named) {
        visit(StoredRow(*this, named));
    });
}

QString valueText(const SqlValue& value, ColumnType type) {
    if (!value.isValid() || value.isNull()) return QStringLiteral("null");
    switch (type) {
        case ColumnType::boolean: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case ColumnType::real: return QString::fromStdString(zt_core::doubleToText(value.toDouble()));
        case ColumnType::integer: return QString::number(value.toLongLong());
        case ColumnType::dateTime: return value.toDateTime().toString(Qt::ISODateWithMs);
        case ColumnType::blob: {
            QStringList bytes;
            for (const char b : value.toByteArray()) bytes << QString::number(static_cast<unsigned char>(b));
            return QLatin1Char('[') + bytes.join(QStringLiteral(", ")) + QLatin1Char(']');
        }
        case ColumnType::text: return value.toString();
    }
    return value.toString();
}

QStringList TableInfo::prefixedSelectList(const QString& prefix) const {
    QStringList out;
    for (const Column& c : columns_) {
        out << quoteIdentifier(prefix) + QLatin1Char('.') + quoteIdentifier(c.sqlName()) + QStringLiteral(" AS ") +
                   quoteIdentifier(prefix + QLatin1Char('.') + c.sqlName());
    }
    return out;
}

// A column's value in a text form: masked or named as its declaration says.
QString columnValueText(const Column& column, const SqlValue& value) {
    const bool set = value.isValid() && !value.isNull();
    if (set && column.isSealed()) return QString::fromLatin1(kSealedValueMask);
    if (set && column.spec().maskedInText) return QStringLiteral("<%1 characters>").arg(value.toString().size());
    if (set && column.spec().enumType) return QString::fromUtf8(column.spec().enumType) + QLatin1Char('.') + value.toString();
    return valueText(value, column.type());
}

QString TableInfo::rowText(const std::vector<SqlValue>& values) const {
    QStringList parts;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const SqlValue v = i < values.size() ? values[i] : SqlValue();
        parts << columns_[i].field() + QStringLiteral(": ") + columnValueText(columns_[i], v);
    }
    return rowClassName() + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

zt_core::Json TableInfo::rowJson(const std::vector<SqlValue>& values) const {
    zt_core::Json json = zt_core::Json::object();
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const std::string key = columns_[i].field().toStdString();
        const SqlValue v = i < values.size() ? values[i] : SqlValue();
        if (!v.isValid() || v.isNull()) {
            json[key] = nullptr;
            continue;
        }
        if (columns_[i].isSealed()) {
            json[key] = kSealedValueMask;
            continue;
        }
        switch (columns_[i].type()) {
            case ColumnType::integer: json[key] = v.toLongLong(); break;
            case ColumnType::boolean: json[key] = v.toBool(); break;
            case ColumnType::real: json[key] = v.toDouble(); break;
            case ColumnType::text: json[key] = v.toString().toStdString(); break;
            case ColumnType::dateTime: json[key] = v.toDateTime().toMSecsSinceEpoch(); break;
            case ColumnType::blob: {
                zt_core::Json bytes = zt_core::Json::array();
                for (const char b : v.toByteArray()) bytes.push_back(static_cast<unsigned char>(b));
                json[key] = bytes;
                break;
            }
        }
    }
    return json;
}

ColumnMap TableInfo::rowColumns(const std::vector<SqlValue>& values) const {
    ColumnMap map;
    for (std::size_t i = 0; i < columns_.size() && i < values.size(); ++i) {
        const SqlValue& v = values[i];
        if (!v.isValid() || v.isNull()) continue;
        if (columns_[i].type() == ColumnType::dateTime && v.typeId() == QMetaType::QDateTime) {
            map.push_back({columns_[i].sqlName(), SqlValue(toUnixSeconds(v.toDateTime()))});
        } else {
            map.push_back({columns_[i].sqlName(), v});
        }
    }
    return map;
}

ColumnMap TableInfo::changeSetColumns(const ChangeSet& entries, const std::optional<SqlValue>& rowid) const {
    ColumnMap map;
    for (std::size_t i = 0; i < columns_.size() && i < entries.size(); ++i) {
        if (!entries[i]) continue;
        const SqlValue& v = *entries[i];
        if (columns_[i].type() == ColumnType::dateTime && v.typeId() == QMetaType::QDateTime) {
            map.push_back({columns_[i].sqlName(), SqlValue(toUnixSeconds(v.toDateTime()))});
        } else {
            map.push_back({columns_[i].sqlName(), v});
        }
    }
    if (rowid) map.push_back({QStringLiteral("rowid"), *rowid});
    return map;
}

TableInfo::ChangeSet TableInfo::changeSetOf(const ColumnMap& named) const {
    ChangeSet entries(columns_.size());
    for (const ColumnValue& v : named) {
        const int index = columnIndex(v.column);
        if (index < 0) {
            throw std::invalid_argument(
                QStringLiteral("%1 has no column %2").arg(actualTableName(), v.column).toStdString());
        }
        entries[static_cast<std::size_t>(index)] = v.value;
    }
    return entries;
}

QString TableInfo::changeSetText(const QString& className, const ChangeSet& entries,
                                 const std::optional<std::optional<SqlValue>>& rowid) const {
    QStringList parts;
    auto entry = [](const std::optional<SqlValue>& v, const std::function<QString(const SqlValue&)>& text) {
        return v ? QStringLiteral("Value(") + text(*v) + QLatin1Char(')') : QStringLiteral("Value.absent()");
    };
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const std::optional<SqlValue> v = i < entries.size() ? entries[i] : std::nullopt;
        const Column& column = columns_[i];
        parts << column.field() + QStringLiteral(": ") +
                     entry(v, [&column](const SqlValue& value) { return columnValueText(column, value); });
    }
    if (rowid) {
        parts << QStringLiteral("rowid: ") +
                     entry(*rowid, [](const SqlValue& value) { return valueText(value, ColumnType::integer); });
    }
    return className + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

}  // namespace zt_database
