#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <QString>

namespace SQLite {
class Database;
}

namespace zt_database {

// The texts the catalogue search compares (name, category name, barcode,
// SKU of every product row), kept in memory by the connection's worker so
// that a search that matches few rows does not read the whole table with
// four LIKEs per row. It follows the table through the connection's row
// changes (`ConnectionWorker::takeRowChanges`): the rows written since the
// last search are read again, or the whole table when many were, when it was
// dropped or altered, or when another connection wrote to the file. It
// answers only when it can answer exactly what LIKE '%text%' answers:
// otherwise the caller scans.
class ProductSearchIndex {
public:
    // The row ids, ascending, of the products one of whose four texts
    // contains `text`, compared as SQLite's LIKE compares (A-Z in any case,
    // every other character exactly). None when the index cannot tell: a
    // text that is empty, holds a wildcard (% or _) or a line feed; a call off
    // the connection's worker or inside an open transaction (its writes may
    // still be undone); or more than `atMost` matches (a scan with a limit
    // stops early on them).
    static std::optional<std::vector<long long>> rowsContaining(SQLite::Database& db, const QString& text,
                                                                std::size_t atMost);
};

}  // namespace zt_database
