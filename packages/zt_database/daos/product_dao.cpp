/*
 * Builds parameterised SQL over product_entity and runs it as jobs on the attached database, whose
 * results come back through coroutines. The filtered reads start from one base query, gain
 * equality conditions, then an ORDER BY and a page, and end in the shared read helper. The text
 * search, its count and the barcode fallback first ask the search mirror for candidate rows and
 * let LIKE conditions decide. Bundles, modifiers and gift vouchers are mapped to product rows and
 * share a single upsert. Long id lists are cut into chunks, and stock lists are handed to a common
 * routine. SQL text and bound values have to grow in step, as the placeholders are positional.
 */
#include "zt_database/daos/product_dao.h"

#include "zt_database/daos/text_search_index.h"

#include <algorithm>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "zt_database/daos/stock_changes.h"
#include "zt_database/entities/gift_voucher_entity_mapper.h"
#include "zt_database/entities/product_entity_mapper.h"

namespace zt_database {

namespace {

// One statement of the catalogue reads and its bound values, in order.
struct ProductQuery {
    QString sql;
    // The n-th value fills the n-th question mark in the text, so whatever adds a placeholder to
    // sql must push its value here at the same point in the order.
    std::vector<SqlValue> values;

    // The condition must hold exactly one placeholder. It is joined with AND, so the text needs a
    // WHERE clause already and no ORDER BY or LIMIT yet.
    ProductQuery& where(const QString& condition, SqlValue value) {
        sql += QStringLiteral(" AND ") + condition;
        values.push_back(std::move(value));
        return *this;
    }
};

// For billing with hideZeroStock the result has three placeholders and the values 1, 1 and 0.0.
// The text must begin with "SELECT *", because the counting methods overwrite exactly those
// leading characters.
ProductQuery productBaseQuery(ProductDaoSource source, bool hideZeroStock) {
    ProductQuery q{QStringLiteral("SELECT * FROM \"product_entity\" WHERE \"is_active\" = ?"), {qint64(1)}};
    if (source == ProductDaoSource::billing) {
        q.where(QStringLiteral("\"is_sellable_on_p_o_s\" = ?"), qint64(1));
    } else {
        // With a NULL product_type the comparison gives NULL and so does its NOT, so a row without
        // a type is not part of this read.
        q.where(QStringLiteral("NOT (\"product_type\" = ?)"), QStringLiteral("BUNDLE"));
    }
    // A strict comparison: rows with negative stock, which a decrease can produce, are dropped
    // along with those at 0, and so are rows whose amount is NULL.
    if (hideZeroStock) q.where(QStringLiteral("\"inventory_amount\" > ?"), 0.0);
    return q;
}

// Gives only the term after ORDER BY, built from fixed text because a column or direction cannot
// be bound as a parameter. A choice that returns nothing inside the switch falls out to the
// product id order at the end.
QString productOrderTerm(qint64 sortValue) {
    using F = zt_core::BillingProductFilter;
    switch (zt_core::billingProductFilterFromSortValue(sortValue)) {
        case F::creationDate:
            break;
        case F::nameAtoZ:
            // COALESCE lets a row without a name sort like one with an empty name. NOCASE folds
            // only the letters A to Z, so accented letters still compare by their bytes.
            return QStringLiteral("COALESCE(\"product_name\", '') COLLATE NOCASE ASC");
        case F::nameZtoA:
            return QStringLiteral("COALESCE(\"product_name\", '') COLLATE NOCASE DESC");
        case F::priceLowToHigh:
            // The cast makes the comparison numeric even where the price is held as text: 9.5
            // comes before 10, while as text "10" would come first.
            return QStringLiteral("CAST(\"price\" AS REAL) ASC");
        case F::priceHighToLow:
            return QStringLiteral("CAST(\"price\" AS REAL) DESC");
        case F::sortSequence:
            return QStringLiteral("\"sort_order\" ASC");
    }
    // Ids are bound as text in this class, and as text "10" would sort before "9". The cast orders
    // them by number; an id with no leading digits counts as 0.
    return QStringLiteral("CAST(\"product_i_d\" AS INTEGER) ASC");
}

// A page after filtering and ordering; page 0 gives a negative offset, which
// SQLite reads as 0.
void productPage(ProductQuery& q, const std::optional<zt_core::PageRequest>& page) {
    // Without a page the query stays unlimited and the whole filtered list is read.
    if (!page) return;
    q.sql += QStringLiteral(" LIMIT ? OFFSET ?");
    q.values.push_back(page->limit);
    q.values.push_back(page->offset());
}

// Closes the query: ORDER BY has to follow the last condition and LIMIT has to follow ORDER BY, so
// where() must not be called on the result.
ProductQuery productSortedQuery(ProductQuery q, qint64 sortValue, const std::optional<zt_core::PageRequest>& page) {
    q.sql += QStringLiteral(" ORDER BY ") + productOrderTerm(sortValue);
    productPage(q, page);
    return q;
}

// A sorted, paged read of the filtered rows with the given equality
// conditions (column, value), joined by AND in order.
ProductQuery productFilteredRead(ProductDaoSource source, bool hideZeroStock,
                                 std::initializer_list<std::pair<const char*, qint64>> equal, qint64 sortValue,
                                 const std::optional<zt_core::PageRequest>& page) {
    ProductQuery q = productBaseQuery(source, hideZeroStock);
    // For billing with a sub-category 7 and a category 3 the text gains two conditions and the
    // values become 1, 1, 7, 3. The column name goes into the SQL text itself, so callers pass
    // fixed names; only the number is bound.
    for (const auto& [column, value] : equal)
        q.where(quoteIdentifier(QString::fromLatin1(column)) + QStringLiteral(" = ?"), value);
    return productSortedQuery(std::move(q), sortValue, page);
}

// "?, ?, ?" for `count` ids.
QString productMarks(qsizetype count) {
    // Three characters per id is just enough room: 3 ids give "?, ?, ?", which is 7 characters out
    // of 9 reserved. A count of 0 gives an empty string, which the callers avoid by returning
    // early on an empty list.
    QString marks;
    marks.reserve(count * 3);
    for (qsizetype i = 0; i < count; ++i) marks += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return marks;
}

}  // namespace

// ---- writes -----------------------------------------------------------------

qint64 ProductDao::writeOnWorker(SQLite::Database& db, const zt_core::ProductDTO& dto) {
    // Works directly on the connection it is handed and ends in the same upsert as insert(), so a
    // downloaded product and a ready-made row are stored by one rule.
    return upsertRow<ProductEntityTable>(db, ProductEntityMapper::toEntity(dto));
}

QCoro::Task<qint64> ProductDao::insert(Products row) {
    table();
    // The closure takes over the row, so the job has its own data and does not lean on the
    // caller's object.
    auto statement = attachedDatabase().run(
        [row = std::move(row)](SQLite::Database& db) { return upsertRow<ProductEntityTable>(db, row); });
    co_return co_await std::move(statement);
}

// The bundle becomes an ordinary product row, so it shares the id space of products: a bundle
// whose product id is already stored updates that row instead of adding one.
QCoro::Task<qint64> ProductDao::insertBundleDto(zt_core::BundleDTO dto) {
    auto write = insert(BundleEntityMapper::toProductEntity(dto));
    co_return co_await std::move(write);
}

QCoro::Task<qint64> ProductDao::insertModifierDto(zt_core::ModifierDTO dto) {
    auto write = insert(ModifierEntityMapper::toProductEntity(dto));
    co_return co_await std::move(write);
}

QCoro::Task<qint64> ProductDao::insertGiftVoucherDto(zt_core::GiftVoucherDTO dto) {
    auto write = insert(GiftVoucherEntityMapper::toProductEntity(dto));
    co_return co_await std::move(write);
}

QCoro::Task<int> ProductDao::setSellOnStore(QStringList ids, qint64 value) {
    auto update = updateByIds(QStringLiteral("sell_on_store"), value, std::move(ids));
    co_return co_await std::move(update);
}

// Only raises the flag. Products that are not listed keep theirs, so rebuilding the flags from a
// full list takes clearHasModifier() first and this call after it.
QCoro::Task<int> ProductDao::setHasModifier(QStringList ids) {
    auto update = updateByIds(QStringLiteral("has_modifier"), true, std::move(ids));
    co_return co_await std::move(update);
}

QCoro::Task<int> ProductDao::clearHasModifier() {
    auto statement = attachedDatabase().run([](SQLite::Database& db) {
        // There is no WHERE clause, and SQLite counts a matched row as changed even if it already
        // held the value; hence the result is the table's size and not the number of flags that
        // were set.
        return execute(db, QStringLiteral("UPDATE \"product_entity\" SET \"has_modifier\" = ?"), {false});
    });
    co_return co_await std::move(statement);
}

QCoro::Task<int> ProductDao::updateByIds(QString column, SqlValue value, QStringList ids) {
    // An empty list ends here, before the integrity check and before a transaction is opened.
    if (ids.isEmpty()) co_return 0;
    // The write goes through the partial row that holds only this column, so
    // it is checked like every other write and touches nothing else.
    ProductEntityCompanion change;
    change.set(column, value);
    // The check runs before the transaction begins, so a value it rejects by throwing leaves no
    // statement to undo.
    declarationOf<ProductEntityTable>().validateIntegrity(change.toColumns(), false, change.toString());
    // Many ids are several statements; one transaction keeps them one change.
    auto work = attachedDatabase().transaction<int>(
        [this, column, value, ids]() { return updateByIdsOnWorker(column, value, ids); });
    co_return co_await std::move(work);
}

// Meant to run inside the transaction opened by updateByIds(); called alone, a failure in a later
// chunk would leave the earlier chunks written. The parameters are taken by value so that the
// coroutine holds its own copies, independent of the closure that called it.
QCoro::Task<int> ProductDao::updateByIdsOnWorker(QString column, SqlValue value, QStringList ids) {
    auto statements = attachedDatabase().run([column, value, ids](SQLite::Database& db) {
        int changed = 0;
        // With 500 ids per statement, 1200 ids make three updates of 500, 500 and 200. A full
        // chunk binds 501 values: the new column value first, then the ids, in the order in which
        // the text names them.
        for (qsizetype start = 0; start < ids.size(); start += kIdsPerStatement) {
            const QStringList chunk = ids.mid(start, kIdsPerStatement);
            std::vector<SqlValue> values{value};
            for (const QString& id : chunk) values.emplace_back(id);
            changed += execute(db,
                               QStringLiteral("UPDATE \"product_entity\" SET ") + quoteIdentifier(column) +
                                   QStringLiteral(" = ? WHERE \"product_i_d\" IN (") + productMarks(chunk.size()) +
                                   QLatin1Char(')'),
                               values);
        }
        return changed;
    });
    co_return co_await std::move(statements);
}

// ---- reads ------------------------------------------------------------------

QCoro::Task<std::vector<Products>> ProductDao::read(QString sql, std::vector<SqlValue> values) {
    // The closure copies the text and the values, so callers may let their query go out of scope
    // while the job is pending.
    auto statement =
        attachedDatabase().run([sql, values](SQLite::Database& db) { return readAll<Products>(db, sql, values); });
    co_return co_await std::move(statement);
}

QCoro::Task<std::vector<Products>> ProductDao::getAll(qint64 sortValue, std::optional<PageRequest> pageRequest,
                                                      ProductDaoSource source, bool hideZeroStock) {
    const ProductQuery q = productFilteredRead(source, hideZeroStock, {}, sortValue, pageRequest);
    auto rows = read(q.sql, q.values);
    co_return co_await std::move(rows);
}

QCoro::Task<std::vector<Products>> ProductDao::getProductByCategoryId(qint64 categoryId, qint64 sortValue,
                                                                      bool hideZeroStock,
                                                                      std::optional<PageRequest> pageRequest,
                                                                      ProductDaoSource source) {
    const ProductQuery q =
        productFilteredRead(source, hideZeroStock, {{"category_i_d", categoryId}}, sortValue, pageRequest);
    auto rows = read(q.sql, q.values);
    co_return co_await std::move(rows);
}

QCoro::Task<std::vector<Products>> ProductDao::getProductBySubCategoryId(qint64 subCategoryId, bool hideZeroStock,
                                                                         std::optional<PageRequest> pageRequest,
                                                                         qint64 sortValue, ProductDaoSource source) {
    const ProductQuery q =
        productFilteredRead(source, hideZeroStock, {{"sub_category_i_d", subCategoryId}}, sortValue, pageRequest);
    auto rows = read(q.sql, q.values);
    co_return co_await std::move(rows);
}

QCoro::Task<std::vector<Products>> ProductDao::getProductByCategoryAndSubCategoryId(
    qint64 categoryId, qint64 subCategoryId, bool hideZeroStock, std::optional<PageRequest> pageRequest,
    qint64 sortValue, ProductDaoSource source) {
    if (subCategoryId == -1) {
        // The argument order differs here: the sort value comes before hideZeroStock. A whole
        // number and a bool convert to each other silently, so swapping the two would still
        // compile.
        auto all = getProductByCategoryId(categoryId, sortValue, hideZeroStock, pageRequest, source);
        co_return co_await std::move(all);
    }
    const ProductQuery q =
        productFilteredRead(source, hideZeroStock, {{"sub_category_i_d", subCategoryId}, {"category_i_d", categoryId}},
                            sortValue, pageRequest);
    auto rows = read(q.sql, q.values);
    co_return co_await std::move(rows);
}

QCoro::Task<std::vector<Products>> ProductDao::getProductByBrandId(qint64 brandId, qint64 sortValue,
                                                                   std::optional<PageRequest> pageRequest,
                                                                   ProductDaoSource source, bool hideZeroStock) {
    const ProductQuery q = productFilteredRead(source, hideZeroStock, {{"brand_i_d", brandId}}, sortValue, pageRequest);
    auto rows = read(q.sql, q.values);
    co_return co_await std::move(rows);
}

QCoro::Task<std::vector<Products>> ProductDao::getProductByQuery(QString searchText, ProductDaoSource source,
                                                                 bool hideZeroStock, std::optional<int> limit) {
    const ProductQuery base = productBaseQuery(source, hideZeroStock);
    // An empty text gives "%%", which matches any value that is not NULL.
    const QString pattern = QLatin1Char('%') + searchText + QLatin1Char('%');
    // The search mirror only narrows the rows; the LIKEs still decide, so
    // both ways answer the same rows in the same (row) order.
    auto statement = attachedDatabase().run([base, searchText, pattern, limit](SQLite::Database& db) {
        // The references are sound because the helper is used only within this job. The condition
        // is spliced in ahead of the LIKEs without any values being added for it, so it must bring
        // no placeholders of its own.
        const auto query = [&db, &base, &pattern](const QString& condition, std::optional<int> left) {
            ProductQuery q = base;
            // The parentheses around the four LIKEs matter: AND binds tighter than OR, so without
            // them a match on category, barcode or SKU would bring in inactive rows and rows of
            // the wrong source.
            q.sql += condition + QStringLiteral(" AND (\"product_name\" LIKE ? OR \"category_name\" LIKE ? OR "
                                                "\"barcode\" LIKE ? OR \"sku\" LIKE ?)");
            for (int i = 0; i < 4; ++i) q.values.emplace_back(pattern);
            if (left) {
                q.sql += QStringLiteral(" LIMIT ?");
                q.values.emplace_back(qint64(*left));
            }
            return readAll<Products>(db, q.sql, q.values);
        };
        // No answer from the mirror differs from an empty one. Without an answer the LIKEs run
        // over the whole table below; with one, only the listed rows are read, and the limit is
        // passed on so that reading can stop early.
        if (const auto rows = TextSearchIndex::rowsContaining(db, TextSearchIndex::products, searchText))
            return TextSearchIndex::readRows<Products>(*rows, limit, query);
        return query(QString(), limit);
    });
    co_return co_await std::move(statement);
}

QCoro::Task<std::vector<Products>> ProductDao::getProductPageByQuery(QString searchText, ProductDaoSource source,
                                                                     PageRequest pageRequest) {
    // A negative offset becomes 0, as SQLite would read it. A negative limit also becomes 0 and
    // gives an empty page, unlike SQL, where it would mean no limit.
    const qint64 skip = std::max<qint64>(0, pageRequest.offset());
    const qint64 wanted = std::max<qint64>(0, pageRequest.limit);
    if (wanted == 0) co_return std::vector<Products>{};
    // The mirror answers in slices of row ids, so the page is the tail of the
    // first (skip + wanted) rows: the pages a person scrolls through are few.
    auto head = getProductByQuery(std::move(searchText), source, false, static_cast<int>(skip + wanted));
    std::vector<Products> rows = co_await std::move(head);
    // Guards the erase below, which must not run past the end: with 100 to skip, 80 matches give
    // an empty page and 120 matches leave 20 rows.
    if (static_cast<qint64>(rows.size()) <= skip) co_return std::vector<Products>{};
    rows.erase(rows.begin(), rows.begin() + skip);
    co_return rows;
}

QCoro::Task<int> ProductDao::countProductByQuery(QString searchText, ProductDaoSource source) {
    ProductQuery base = productBaseQuery(source, false);
    // Replaces by position, not by search: the first eight characters of the base query are
    // swapped for the count, while the conditions and their values stay as they were.
    base.sql.replace(0, QStringLiteral("SELECT *").size(), QStringLiteral("SELECT COUNT(*) AS c"));
    const QString pattern = QLatin1Char('%') + searchText + QLatin1Char('%');
    auto statement = attachedDatabase().run([base, searchText, pattern](SQLite::Database& db) {
        const auto count = [&db, &base, &pattern](const QString& condition) {
            ProductQuery q = base;
            q.sql += condition + QStringLiteral(" AND (\"product_name\" LIKE ? OR \"category_name\" LIKE ? OR "
                                                "\"barcode\" LIKE ? OR \"sku\" LIKE ?)");
            for (int i = 0; i < 4; ++i) q.values.emplace_back(pattern);
            const auto rows = selectRows(db, q.sql, q.values);
            return rows.empty() ? 0 : static_cast<int>(rows.front().value(QStringLiteral("c")).toLongLong());
        };
        // A text in most rows ("s") would take hundreds of sliced statements:
        // one count over the table answers the same, since the LIKEs decide.
        const auto rows = TextSearchIndex::rowsContaining(db, TextSearchIndex::products, searchText);
        // Up to four slices' worth of candidates is counted slice by slice. Beyond that, or when
        // the mirror gives no answer, an empty condition makes it one count over the table.
        if (!rows || rows->size() > 4 * kValuesPerStatement) return count(QString());
        // The slices do not overlap, so their counts can be added up. An empty candidate list
        // skips the loop and gives 0 without a statement on the product table.
        int total = 0;
        for (std::size_t start = 0; start < rows->size(); start += kValuesPerStatement)
            total += count(TextSearchIndex::rowCondition(*rows, start, start + kValuesPerStatement));
        return total;
    });
    co_return co_await std::move(statement);
}

QCoro::Task<int> ProductDao::countProductByCategoryId(qint64 categoryId, ProductDaoSource source) {
    ProductQuery q = productBaseQuery(source, false);
    q.sql.replace(0, QStringLiteral("SELECT *").size(), QStringLiteral("SELECT COUNT(*) AS c"));
    // The condition can still be added after the text was swapped, because the WHERE clause is
    // untouched and the new value goes to the end of the list.
    q.where(QStringLiteral("\"category_i_d\" = ?"), categoryId);
    auto statement = attachedDatabase().run([q](SQLite::Database& db) {
        const auto rows = selectRows(db, q.sql, q.values);
        return rows.empty() ? 0 : static_cast<int>(rows.front().value(QStringLiteral("c")).toLongLong());
    });
    co_return co_await std::move(statement);
}

QCoro::Task<std::vector<Products>> ProductDao::getProductByBarcode(QString code, ProductDaoSource source,
                                                                  BarcodeMatch match) {
    const QString order = QStringLiteral(" ORDER BY ") + productOrderTerm(0);
    // The exact lookup carries the source filter too. An inactive product holding this barcode is
    // therefore not an exact hit and does not keep the fallback from running.
    ProductQuery exact = productBaseQuery(source, false);
    // One code can have several equivalent spellings. The IN list and the values are both built
    // from this list, so their numbers agree.
    const QStringList forms = sameBarcodeForms(code);
    exact.sql += QStringLiteral(" AND \"barcode\" IN (") + barcodeFormPlaceholders(forms) + QStringLiteral(")");
    for (const QString& form : forms) exact.values.emplace_back(form);
    // Appended only after the IN condition and its values are complete; the fallback likewise adds
    // its order last.
    exact.sql += order;
    const ProductQuery base = productBaseQuery(source, false);
    const QString pattern = QLatin1Char('%') + code + QLatin1Char('%');
    // A substring match would let the code 123 take the product of 51234: the
    // exact barcode wins, the substring matches are the fallback, in one
    // statement for their order (by product id), narrowed by the search
    // mirror unless it holds very many.
    auto statement = attachedDatabase().run([exact, base, code, pattern, order, match](SQLite::Database& db) {
        std::vector<Products> rows = readAll<Products>(db, exact.sql, exact.values);
        // A caller that asked for exactOnly gets the empty list here, so a scan that must not
        // guess never reaches the substring search.
        if (!rows.empty() || match == BarcodeMatch::exactOnly) return rows;
        ProductQuery contains = base;
        if (const auto found = TextSearchIndex::rowsContaining(db, TextSearchIndex::products, code);
            found && found->size() <= kFallbackRowsAtMost) {
            // The mirror did answer and knows no row with this text, so the still empty exact
            // result is final.
            if (found->empty()) return rows;
            contains.sql += TextSearchIndex::rowCondition(*found, 0, found->size());
        }
        // Still needed after narrowing: the mirror serves the search over name, category and SKU
        // as well, so a candidate may contain the code in one of those and not in its barcode.
        contains.where(QStringLiteral("\"barcode\" LIKE ?"), pattern);
        contains.sql += order;
        return readAll<Products>(db, contains.sql, contains.values);
    });
    co_return co_await std::move(statement);
}

QCoro::Task<void> ProductDao::prepareSearch() {
    // Hands back the job's task directly, without a coroutine of its own; the closure captures
    // nothing that would have to stay alive.
    return attachedDatabase().run(
        [](SQLite::Database& db) { TextSearchIndex::prepare(db, TextSearchIndex::products); });
}

QCoro::Task<std::optional<Products>> ProductDao::getProductsById(QString productId) {
    // No flags are checked, so an inactive product is found as well. An id that is not stored
    // gives nullopt.
    auto rows = read(QStringLiteral("SELECT * FROM \"product_entity\" WHERE \"product_i_d\" = ?"), {productId});
    std::vector<Products> found = co_await std::move(rows);
    if (found.empty()) co_return std::nullopt;
    co_return std::move(found.front());
}

QCoro::Task<std::vector<Products>> ProductDao::getProductsByIds(QStringList productIds) {
    if (productIds.isEmpty()) co_return std::vector<Products>{};
    auto statement = attachedDatabase().run([productIds](SQLite::Database& db) {
        std::vector<Products> rows;
        // The chunks run in list order, but within a chunk SQLite chooses the order, and unknown
        // ids simply have no row. Callers should match the result by product id and not by
        // position.
        for (qsizetype start = 0; start < productIds.size(); start += kIdsPerStatement) {
            const QStringList chunk = productIds.mid(start, kIdsPerStatement);
            std::vector<SqlValue> values(chunk.begin(), chunk.end());
            auto part =
                readAll<Products>(db,
                                  QStringLiteral("SELECT * FROM \"product_entity\" WHERE \"product_i_d\" IN (") +
                                      productMarks(chunk.size()) + QLatin1Char(')'),
                                  values);
            rows.insert(rows.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
        }
        return rows;
    });
    co_return co_await std::move(statement);
}

QCoro::Task<std::vector<Products>> ProductDao::getProducts(PageRequest pageRequest) {
    // This text has no WHERE clause, so where() cannot be used on it; only the page is appended.
    ProductQuery q{QStringLiteral("SELECT * FROM \"product_entity\""), {}};
    productPage(q, pageRequest);
    auto rows = read(q.sql, q.values);
    co_return co_await std::move(rows);
}

QCoro::Task<int> ProductDao::getProductCount() {
    auto count = getCount(table());
    co_return co_await std::move(count);
}

// ---- stock ------------------------------------------------------------------

QCoro::Task<void> ProductDao::replaceInventory(Updates updates) {
    // The pointer to productId tells the helper which id of an update to match against
    // product_i_d. If an id occurs twice, with 4 and then 7, the later element wins and the stock
    // ends at 7.
    return applyStockChanges(attachedDatabase(), QStringLiteral("product_entity"), QStringLiteral("inventory_amount"),
                             QStringLiteral("product_i_d"), StockChange::replace,
                             stockItemsOf(updates, &zt_core::InventoryUpdate::productId));
}

QCoro::Task<void> ProductDao::decreaseInventory(Updates updates) {
    // A relative change, so repeated ids add up: decreases of 2 and 3 on one product with a stock
    // of 4 leave it at -1. Applying the same list again would subtract again.
    return applyStockChanges(attachedDatabase(), QStringLiteral("product_entity"), QStringLiteral("inventory_amount"),
                             QStringLiteral("product_i_d"), StockChange::decrease,
                             stockItemsOf(updates, &zt_core::InventoryUpdate::productId));
}

QCoro::Task<void> ProductDao::increaseInventory(Updates updates) {
    // Also relative: sending a list twice adds its amounts twice, whereas replaceInventory() with
    // the same list ends at the same stock.
    return applyStockChanges(attachedDatabase(), QStringLiteral("product_entity"), QStringLiteral("inventory_amount"),
                             QStringLiteral("product_i_d"), StockChange::increase,
                             stockItemsOf(updates, &zt_core::InventoryUpdate::productId));
}

}  // namespace zt_database
