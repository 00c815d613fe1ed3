/*
 * Answers "which rows contain this text" for two tables from a folded copy of their texts in
 * memory instead of a table scan. The copy is kept with the connection's worker, and each lookup
 * first brings it up to date from the row changes the worker has noted. The row ids found can then
 * be turned into a piece of SQL that narrows a larger query. Where the copy cannot be used, the
 * lookup gives no answer, which is different from an empty one.
 */
#include "zt_database/daos/text_search_index.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include "zt_database/database/database_connection.h"

namespace zt_database {

namespace {

// The four texts of one row joined by line feeds, A-Z folded as LIKE folds
// them. A text without a line feed cannot match across two of them.
void appendFoldedRow(SQLite::Statement& row, std::string& into) {
    // Column 0 is the rowid, so the texts start at 1. A NULL adds no text but keeps its line feed:
    // "A", NULL, "B", NULL becomes "a", two line feeds, "b" and one more line feed.
    for (int column = 1; column <= 4; ++column) {
        if (column > 1) into.push_back('\n');
        const SQLite::Column value = row.getColumn(column);
        if (value.isNull()) continue;
        const std::size_t start = into.size();
        into.append(static_cast<const char*>(value.getText("")), static_cast<std::size_t>(value.getBytes()));
        for (std::size_t i = start; i < into.size(); ++i) {
            // Only ASCII letters change; the bytes of other UTF-8 characters all lie above this
            // range and stay whole.
            if (into[i] >= 'A' && into[i] <= 'Z') into[i] = static_cast<char>(into[i] - 'A' + 'a');
        }
    }
}

// The names are quoted but not escaped, so they must be fixed identifiers such as the two
// constants below.
std::string selectTexts(const TextSearchIndex::Texts& texts) {
    std::string sql = "SELECT rowid";
    for (const char* column : texts.columns) sql += std::string(", \"") + column + "\"";
    return sql + " FROM \"" + texts.table + "\"";
}

// Row ids ascending, each with its folded texts in one buffer; a text written
// again goes to the end of the buffer, and the buffer is read again from the
// table once more than half of it is stale.
struct TextSearchMirror {
    std::string allRows;
    std::string oneRow;
    // While false, the next follow reads the whole table, whatever changes were noted.
    bool built = false;
    // This and the next two vectors run in parallel: one index is one row, so every insert or
    // erase must touch all three. The ascending order is what lower_bound in reread relies on.
    std::vector<long long> rowids;
    std::vector<std::uint32_t> begins;
    std::vector<std::uint32_t> lengths;
    std::string texts;
    // The sum of all lengths; the rest of the buffer is stale. With 10000 live bytes the buffer
    // may reach 24096 before it is read again; the fixed 4096 spares small tables a full read
    // after a few edits.
    std::size_t liveBytes = 0;

    void rebuild(SQLite::Database& db) {
        // Set back to true only after the last row, so a read that throws halfway is not taken for
        // a complete mirror.
        built = false;
        rowids.clear();
        begins.clear();
        lengths.clear();
        texts.clear();
        liveBytes = 0;
        SQLite::Statement all(db, allRows);
        while (all.executeStep()) {
            const std::size_t start = texts.size();
            appendFoldedRow(all, texts);
            rowids.push_back(all.getColumn(0).getInt64());
            begins.push_back(static_cast<std::uint32_t>(start));
            lengths.push_back(static_cast<std::uint32_t>(texts.size() - start));
        }
        liveBytes = texts.size();
        built = true;
    }

    // Each changed id is looked up in both the mirror and the table: in both it is rewritten, only
    // in the table it is inserted, only in the mirror it is erased, in neither it is skipped.
    void reread(SQLite::Database& db, std::vector<long long> changed) {
        std::sort(changed.begin(), changed.end());
        changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
        SQLite::Statement one(db, oneRow);
        for (long long rowid : changed) {
            one.bind(1, static_cast<int64_t>(rowid));
            const auto at = std::lower_bound(rowids.begin(), rowids.end(), rowid);
            const auto index = static_cast<std::size_t>(at - rowids.begin());
            const bool held = at != rowids.end() && *at == rowid;
            // The old text goes stale whether the row was rewritten or deleted, so it is
            // subtracted before the two cases part.
            if (held) liveBytes -= lengths[index];
            if (one.executeStep()) {
                const std::size_t start = texts.size();
                appendFoldedRow(one, texts);
                const auto begin = static_cast<std::uint32_t>(start);
                const auto length = static_cast<std::uint32_t>(texts.size() - start);
                liveBytes += length;
                if (held) {
                    begins[index] = begin;
                    lengths[index] = length;
                } else {
                    // The position was also taken as an index beforehand, since this insert
                    // invalidates the iterator.
                    rowids.insert(at, rowid);
                    begins.insert(begins.begin() + static_cast<std::ptrdiff_t>(index), begin);
                    lengths.insert(lengths.begin() + static_cast<std::ptrdiff_t>(index), length);
                }
            } else if (held) {
                rowids.erase(at);
                begins.erase(begins.begin() + static_cast<std::ptrdiff_t>(index));
                lengths.erase(lengths.begin() + static_cast<std::ptrdiff_t>(index));
            }
            // Without the reset the statement could not be bound to the next id.
            one.reset();
        }
        // Offsets are 32-bit: read the table again long before they overflow.
        if (texts.size() > 2 * liveBytes + 4096 || texts.size() > 0x7fffffffu) rebuild(db);
    }

    void follow(SQLite::Database& db, ConnectionWorker& worker, const TextSearchIndex::Texts& texts) {
        if (allRows.empty()) {
            allRows = selectTexts(texts) + " ORDER BY rowid";
            oneRow = selectTexts(texts) + " WHERE rowid = ?";
        }
        // If a read below throws, currentMirror clears built, so the next call reads the whole
        // table and does not depend on the changes taken here.
        ConnectionWorker::RowChanges changes = worker.takeRowChanges(QByteArray(texts.table));
        if (!built || changes.all) {
            rebuild(db);
        } else if (!changes.rowids.empty()) {
            reread(db, std::move(changes.rowids));
        }
    }
};

}  // namespace

// appendFoldedRow reads exactly four text columns, so each entry names four. The table name also
// keys the mirror and the row changes.
const TextSearchIndex::Texts TextSearchIndex::products{"product_entity",
                                                      {"product_name", "category_name", "barcode", "sku"}};
const TextSearchIndex::Texts TextSearchIndex::customers{"customer_entity",
                                                       {"first_name", "middle_name", "last_name", "phone"}};

namespace {

// The mirror of the table, up to date; none where it cannot be trusted: off
// the connection's worker, inside a transaction, without the table.
TextSearchMirror* currentMirror(SQLite::Database& db, const TextSearchIndex::Texts& texts) {
    ConnectionWorker* worker = ConnectionWorker::forDatabase(db);
    // Rows read inside an open transaction could still be rolled back and would then linger in the
    // mirror.
    if (!worker || !sqlite3_get_autocommit(db.getHandle())) return nullptr;
    auto& mirror = worker->readerState<TextSearchMirror>(QByteArray(texts.table));
    try {
        mirror.follow(db, *worker, texts);
    } catch (const SQLite::Exception&) {
        // No such table (yet): the scan reports it.
        mirror.built = false;
        return nullptr;
    }
    return &mirror;
}

}  // namespace

// Does the first full read ahead of time, so that the first search need not wait for it.
void TextSearchIndex::prepare(SQLite::Database& db, const Texts& texts) { currentMirror(db, texts); }

// An empty list means that no row matches; nullopt means the caller has to search another way. The
// ids come out ascending, in the mirror's order.
std::optional<std::vector<long long>> TextSearchIndex::rowsContaining(SQLite::Database& db, const Texts& texts,
                                                                      const QString& text) {
    // LIKE treats % and _ as wildcards, while the search below would take them literally. A line
    // feed could match across two columns.
    if (text.isEmpty() || text.contains(QLatin1Char('%')) || text.contains(QLatin1Char('_')) ||
        text.contains(QLatin1Char('\n')))
        return std::nullopt;
    TextSearchMirror* current = currentMirror(db, texts);
    if (!current) return std::nullopt;
    const TextSearchMirror& mirror = *current;
    std::string needle = text.toStdString();
    // The needle needs the same folding as the rows: "INK" becomes "ink" and is found in "drinks".
    for (char& c : needle) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    std::vector<long long> found;
    const std::string_view all(mirror.texts);
    for (std::size_t i = 0; i < mirror.rowids.size(); ++i) {
        if (all.substr(mirror.begins[i], mirror.lengths[i]).find(needle) != std::string_view::npos)
            found.push_back(mirror.rowids[i]);
    }
    return found;
}

// Writes the ids from begin up to, not including, end, so a long list can be used in slices: {3,
// 7, 9} with begin 1 and end 5 gives " AND rowid IN (7,9)". It starts with AND, so it must follow
// an existing condition. begin must not exceed the list's size, as the subtraction below is
// unsigned. An empty slice gives "IN ()", which SQLite accepts and which matches no row.
QString TextSearchIndex::rowCondition(const std::vector<long long>& rowids, std::size_t begin, std::size_t end) {
    end = std::min(end, rowids.size());
    QString list;
    list.reserve(static_cast<qsizetype>((end - begin) * 8));
    for (std::size_t i = begin; i < end; ++i) {
        if (i > begin) list += QLatin1Char(',');
        list += QString::number(rowids[i]);
    }
    return QStringLiteral(" AND rowid IN (") + list + QLatin1Char(')');
}

}  // namespace zt_database
