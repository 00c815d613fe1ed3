#pragma once

#include <algorithm>
#include <vector>

#include <QString>
#include <QStringList>

#include "zt_database/entities/row_support.h"

namespace zt_database {

// "(?, ?, ?)": one bound value per element of an IN list.
inline QString placeholderList(std::size_t count) {
    QStringList marks;
    marks.reserve(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i) marks << QStringLiteral("?");
    return QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Bound values per IN list: far below SQLite's limit on bound values.
inline constexpr std::size_t kValuesPerStatement = 500;

// The distinct values of `values` in bound lists of at most
// kValuesPerStatement, each after the `leading` values: `run(bound, count)`
// once per list, none for an empty list.
template <typename Value, typename Run>
void forEachValueList(std::vector<Value> values, const std::vector<SqlValue>& leading, Run run) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    for (std::size_t start = 0; start < values.size(); start += kValuesPerStatement) {
        const std::size_t end = std::min(values.size(), start + kValuesPerStatement);
        std::vector<SqlValue> bound = leading;
        bound.reserve(leading.size() + end - start);
        for (std::size_t i = start; i < end; ++i) bound.emplace_back(values[i]);
        run(bound, end - start);
    }
}

// The rows of `sqlBeforeList` (a SELECT ending in "... IN ") completed by a
// placeholder list, over the distinct values: a value given twice yields
// its rows once, and a long list runs as several statements. Runs on the
// worker; no statement for an empty list.
template <typename Row, typename Value>
std::vector<Row> readAllWhereIn(SQLite::Database& db, const QString& sqlBeforeList, std::vector<Value> values) {
    std::vector<Row> rows;
    forEachValueList(std::move(values), {}, [&](const std::vector<SqlValue>& bound, std::size_t count) {
        auto part = readAll<Row>(db, sqlBeforeList + placeholderList(count), bound);
        rows.insert(rows.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
    });
    return rows;
}

// The same for an UPDATE or DELETE ending in "... IN ", with `leading` bound
// before each list; returns the rows changed.
template <typename Value>
int executeWhereIn(SQLite::Database& db, const QString& sqlBeforeList, const std::vector<SqlValue>& leading,
                   std::vector<Value> values) {
    int changed = 0;
    forEachValueList(std::move(values), leading, [&](const std::vector<SqlValue>& bound, std::size_t count) {
        changed += execute(db, sqlBeforeList + placeholderList(count), bound);
    });
    return changed;
}

}  // namespace zt_database
