#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include <QString>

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
    // Above this many matches a search scans: with a limit it stops at the
    // first matches anyway, and a list of row ids that long costs more to
    // hand to SQLite than the scan it spares.
    static constexpr std::size_t kMatchesAtMost = 1000;

    // The row ids, ascending, of the rows one of whose texts contains `text`,
    // compared as SQLite's LIKE compares (A-Z in any case, every other
    // character exactly). None when the index cannot tell: a text that is
    // empty, holds a wildcard (% or _) or a line feed; a call off the
    // connection's worker or inside an open transaction (its writes may still
    // be undone); or more than `atMost` matches (a scan with a limit stops
    // early on them).
    static std::optional<std::vector<long long>> rowsContaining(SQLite::Database& db, const Texts& texts,
                                                                const QString& text, std::size_t atMost);
    // " AND rowid IN (...)" of the rows, for a query that goes on with its
    // own LIKEs (whole numbers of the index, never outside text).
    static QString rowCondition(const std::vector<long long>& rowids);
};

}  // namespace zt_database
