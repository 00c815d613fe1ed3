#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include <QString>

#include "zt_database/daos/value_list_query.h"

namespace SQLite {
class Database;
}

namespace zt_database {

// The texts a search compares with LIKE '%text%' (four columns of one table),
// kept in memory by the connection's worker so that a search that matches
// few rows does not read the whole table with four LIKEs per row. It follows
// the table through the connection's row changes
// (`ConnectionWorker::takeRowChanges`): the rows written since the last
// search are read again, or the whole table when many were, when it was
// dropped or altered, or when another connection wrote to the file. It
// answers only when it can answer exactly what the LIKEs answer: otherwise
// the caller scans.
class TextSearchIndex {
public:
    struct Texts {
        const char* table;
        std::array<const char*, 4> columns;
    };
    // The catalogue search's: name, category name, barcode, SKU.
    static const Texts products;
    // The customer search's: first, middle and last name, phone.
    static const Texts customers;
    // The row ids, ascending, of the rows one of whose texts contains `text`,
    // compared as SQLite's LIKE compares (A-Z in any case, every other
    // character exactly). None when the index cannot tell: a text that is
    // empty, holds a wildcard (% or _) or a line feed; a call off the
    // connection's worker or inside an open transaction (its writes may
    // still be undone).
    static std::optional<std::vector<long long>> rowsContaining(SQLite::Database& db, const Texts& texts,
                                                                const QString& text);

    // Brings the mirror of the table up to date now (after a download, so that
    // the first search does not pay for reading the whole table); nothing
    // where `rowsContaining` could not answer.
    static void prepare(SQLite::Database& db, const Texts& texts);

    // Reads a query over the found rows a slice at a time, in row order,
    // until `limit` rows are read (all without one): `read(condition, left)`
    // runs the query with `condition`, " AND rowid IN (...)" of one slice
    // (whole numbers of the index, never outside text), and `left` as its
    // limit. Ascending slices give the rows, and the first `limit` of them,
    // that the query alone gives.
    template <typename Row, typename Read>
    static std::vector<Row> readRows(const std::vector<long long>& rowids, std::optional<int> limit, Read read) {
        std::vector<Row> rows;
        for (std::size_t start = 0; start < rowids.size(); start += kValuesPerStatement) {
            std::optional<int> left;
            if (limit) left = *limit - static_cast<int>(rows.size());
            std::vector<Row> slice = read(rowCondition(rowids, start, start + kValuesPerStatement), left);
            for (Row& row : slice) rows.push_back(std::move(row));
            if (limit && static_cast<int>(rows.size()) >= *limit) break;
        }
        return rows;
    }

    // " AND rowid IN (...)" of the rows from `begin` to before `end`.
    static QString rowCondition(const std::vector<long long>& rowids, std::size_t begin, std::size_t end);
};

}  // namespace zt_database
