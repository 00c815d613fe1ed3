#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <utility>

#include <QDir>
#include <SQLiteCpp/Database.h>

#include "offline_work_fixture.h"
#include "product_test_rows.h"
#include "zt_database/daos/product_dao.h"
#include "zt_database/daos/staged_table.h"
#include "zt_database/database/db_helper.h"
#include "zt_database/entities/product_entity_mapper.h"

using namespace zt_database;
using zt_database::testing::OfflineWorkTest;
using zt_database::testing::productTestRow;
using zt_testing::await;

namespace {

QStringList searchIndexIds(const std::vector<Products>& rows) {
    QStringList ids;
    for (const Products& r : rows) ids << r.productID;
    std::sort(ids.begin(), ids.end());
    return ids;
}

class ProductSearchIndexTest : public OfflineWorkTest {
protected:
    void storeSearchCatalogue() {
        struct Row {
            const char* id;
            std::optional<QString> name, category, barcode, sku;
        };
        const Row catalogue[] = {
            {"1", "Masala Chai", "Drinks", "8901000000017", "SKU-1"},
            {"2", "MASALA dosa", "Food", "8901000000024", "SKU-2"},
            {"3", "Café Crème", "Drinks", "8901000000031", "SKU-3"},  // not ASCII: LIKE folds A-Z only
            {"4", "100% Juice", "Drinks", "8901000000048", "SKU_4"},  // the wildcards as text
            {"5", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
            {"6", "Tea", "Drinks", "123", "AB"},       // "tea" + "drinks": across the field boundary
            {"7", "Green tea box", "Gifts", "51234", "GT-7"},
        };
        for (const Row& r : catalogue) {
            Products row = productTestRow(QString::fromLatin1(r.id), r.name);
            row.categoryName = r.category;
            row.barcode = r.barcode;
            row.sku = r.sku;
            await(ProductDao(db).insert(row));
        }
    }

    // The statements the connection runs until `stopWatching`.
    void watchStatements() {
        db->connection().setStatementObserver([this](const QString& statement) {
            std::lock_guard lock(seenMutex_);
            seen_ << statement;
        });
    }
    QStringList stopWatching() {
        db->connection().setStatementObserver({});
        std::lock_guard lock(seenMutex_);
        return std::exchange(seen_, {});
    }

    // The same filters and LIKE without the index: what the search must equal.
    QStringList plainLike(const QString& text) {
        const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
        QStringList ids;
        for (const auto& r : rows("SELECT product_i_d FROM product_entity NOT INDEXED WHERE is_active = 1 AND "
                                  "is_sellable_on_p_o_s = 1 AND (product_name LIKE ?1 OR category_name LIKE ?1 OR "
                                  "barcode LIKE ?1 OR sku LIKE ?1)",
                                  {pattern}))
            ids << r.value("product_i_d").toString();
        std::sort(ids.begin(), ids.end());
        return ids;
    }

private:
    std::mutex seenMutex_;
    QStringList seen_;
};

}  // namespace

TEST_F(ProductSearchIndexTest, TheIndexedSearchAnswersExactlyWhatThePlainLikeAnswers) {
    storeSearchCatalogue();
    const struct {
        const char* text;
        QStringList expected;
    } cases[] = {
        {"masala", {"1", "2"}},          // A-Z in any case
        {"SALA C", {"1"}},               // a space inside the text
        {"café", {"3"}},                 // exact non-ASCII text
        {"CAFÉ", {}},                    // LIKE does not fold É, nor does the search
        {"rème", {"3"}},
        {"0% J", {"4"}},                 // % in the text stays a wildcard: "0", anything, " J"
        {"100_", {"1", "2", "3", "4"}},  // _ stands for one character: the barcodes hold "1000"
        {"KU_4", {"4"}},                 // _ matches "_" itself, and would "-" too
        {"teadrinks", {}},               // never across two fields
        {"8901000", {"1", "2", "3", "4"}},
        {"1234", {"7"}},
        {"dri", {"1", "3", "4", "6"}},   // category names count
        {"zzz", {}},
        {"ea", {"6", "7"}},              // two characters
        {"%", {"1", "2", "3", "4", "6", "7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const QStringList found = searchIndexIds(await(ProductDao(db).getProductByQuery(text, ProductDaoSource::billing)));
        EXPECT_EQ(found, plainLike(text));
        EXPECT_EQ(found, c.expected);
    }
}

TEST_F(ProductSearchIndexTest, TheIndexFollowsUpsertsRenamesAndDeletes) {
    storeSearchCatalogue();
    Products renamed = productTestRow("1", QStringLiteral("Ginger Chai"));
    await(ProductDao(db).insert(renamed));  // the upsert of a stored key
    EXPECT_TRUE(searchIndexIds(await(ProductDao(db).getProductByQuery("masala c", ProductDaoSource::billing))).isEmpty());
    EXPECT_EQ(searchIndexIds(await(ProductDao(db).getProductByQuery("ginger", ProductDaoSource::billing))),
              QStringList{"1"});
    await(ProductDao(db).clearTable());
    EXPECT_TRUE(await(ProductDao(db).getProductByQuery("ginger", ProductDaoSource::billing)).empty());
    storeSearchCatalogue();
    EXPECT_EQ(searchIndexIds(await(ProductDao(db).getProductByQuery("masala c", ProductDaoSource::billing))),
              QStringList{"1"});
}

// After the download's preparation a search reads no whole table: only the
// rows written since.
TEST_F(ProductSearchIndexTest, APreparedSearchReadsOnlyTheRowsWrittenSince) {
    storeSearchCatalogue();
    await(ProductDao(db).prepareSearch());
    watchStatements();
    EXPECT_EQ(searchIndexIds(await(ProductDao(db).getProductByQuery("masala", ProductDaoSource::billing))),
              (QStringList{"1", "2"}));
    await(ProductDao(db).insert(productTestRow("1", QStringLiteral("Ginger Chai"))));
    EXPECT_EQ(searchIndexIds(await(ProductDao(db).getProductByQuery("ginger", ProductDaoSource::billing))),
              QStringList{"1"});
    const QStringList seen = stopWatching();
    EXPECT_EQ(seen.filter("ORDER BY rowid").size(), 0) << seen.join('\n').toStdString();
    EXPECT_GE(seen.filter("WHERE rowid = ?").size(), 1);
}

// Writes the connection's worker never saw: a second connection on the file
// (the background dispatcher's), and a table dropped and made again.
TEST_F(ProductSearchIndexTest, TheSearchSeesWritesOfAnotherConnectionAndARebuiltTable) {
    storeSearchCatalogue();
    EXPECT_EQ(searchIndexIds(await(ProductDao(db).getProductByQuery("masala", ProductDaoSource::billing))),
              (QStringList{"1", "2"}));
    {
        SQLite::Database other(QDir(DbHelper::dataFolder()).filePath(QStringLiteral("db.sqlite")).toStdString(),
                               SQLite::OPEN_READWRITE);
        other.setBusyTimeout(5000);
        other.exec("UPDATE product_entity SET product_name = 'Lemon Soda' WHERE product_i_d = '2'");
    }
    EXPECT_EQ(searchIndexIds(await(ProductDao(db).getProductByQuery("masala", ProductDaoSource::billing))),
              QStringList{"1"});
    EXPECT_EQ(searchIndexIds(await(ProductDao(db).getProductByQuery("lemon", ProductDaoSource::billing))),
              QStringList{"2"});
    const QString create = rows("SELECT sql FROM sqlite_master WHERE name = 'product_entity'").front().value("sql").toString();
    sql("DROP TABLE product_entity");
    sql(create);
    sql("INSERT INTO product_entity (product_i_d, product_name, price_includes_taxes, is_inventory_managed) "
        "VALUES ('9', 'Masala Oats', 1, 1)");
    EXPECT_EQ(searchIndexIds(await(ProductDao(db).getProductByQuery("masala", ProductDaoSource::billing))),
              QStringList{"9"});
}

// Inside a transaction the search reads the table itself (its writes may still
// be undone); many matches are scanned too; both give the plain scan's rows,
// the limited read its first rows in the same order.
TEST_F(ProductSearchIndexTest, ATransactionAndManyMatchesReadTheTableWithTheSameAnswer) {
    sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
        "INSERT INTO product_entity (product_i_d, product_name, price_includes_taxes, is_inventory_managed) "
        "SELECT 'b' || i, 'Bulk item ' || i, 1, 1 FROM n");
    const auto ids = [](const std::vector<Products>& found) {
        QStringList list;
        for (const Products& p : found) list << p.productID;
        return list;
    };
    const QStringList firstFifty = ids(await(ProductDao(db).getProductByQuery("bulk", ProductDaoSource::billing, false, 50)));
    ASSERT_EQ(firstFifty.size(), 50);
    EXPECT_EQ(firstFifty.front(), "b1");
    EXPECT_EQ(firstFifty.back(), "b50");
    EXPECT_EQ(searchIndexIds(await(ProductDao(db).getProductByQuery("item 14", ProductDaoSource::billing))).size(),
              111);  // 14, 140-149, 1400-1499
    // The first matches past the filters lie beyond the first slice of rows.
    sql("UPDATE product_entity SET is_sellable_on_p_o_s = 0 WHERE CAST(substr(product_i_d, 2) AS INTEGER) <= 600");
    await(ProductDao(db).prepareSearch());
    const QStringList past = ids(await(ProductDao(db).getProductByQuery("bulk", ProductDaoSource::billing, false, 50)));
    ASSERT_EQ(past.size(), 50);
    EXPECT_EQ(past.front(), "b601");
    EXPECT_EQ(past.back(), "b650");
    sql("UPDATE product_entity SET is_sellable_on_p_o_s = 1");
    QStringList insideTransaction;
    auto work = [this, &insideTransaction]() -> QCoro::Task<void> {
        Products renamed = productTestRow(QStringLiteral("b7"), QStringLiteral("Renamed seven"));
        auto write = ProductDao(db).insert(renamed);
        co_await std::move(write);
        auto search = ProductDao(db).getProductByQuery(QStringLiteral("renamed"), ProductDaoSource::billing);
        insideTransaction = searchIndexIds(co_await std::move(search));
        throw std::runtime_error("undo");
    };
    EXPECT_THROW(await(db->transaction<void>(work)), std::runtime_error);
    EXPECT_EQ(insideTransaction, QStringList{"b7"});
    EXPECT_TRUE(await(ProductDao(db).getProductByQuery("renamed", ProductDaoSource::billing)).empty());
    EXPECT_EQ(searchIndexIds(await(ProductDao(db).getProductByQuery("item 7", ProductDaoSource::billing))),
              plainLike("item 7"));
}

TEST_F(ProductSearchIndexTest, ABarcodeFallsBackToTheContainingCodesOnlyWithoutAnExactOne) {
    storeSearchCatalogue();
    EXPECT_EQ(searchIndexIds(await(ProductDao(db).getProductByBarcode("123", ProductDaoSource::billing))),
              QStringList{"6"});
    EXPECT_EQ(searchIndexIds(await(ProductDao(db).getProductByBarcode("0000004", ProductDaoSource::billing))),
              QStringList{"4"});
}

// A staged download: pages written into the staging copy leave the table as
// it was until the swap, which replaces it whole in one transaction.
TEST_F(ProductSearchIndexTest, StagedPagesReplaceTheTableOnlyAtTheSwapAndADiscardKeepsIt) {
    storeSearchCatalogue();
    const auto columnsOf = [](const QString& id) {
        Products row = productTestRow(id, QStringLiteral("Staged %1").arg(id));
        return row.toColumns();
    };
    const std::function<ColumnMap(const QString&)> columns = columnsOf;
    {
        StagedTable staged(db, ProductDao(db).table());
        await(staged.open());
        EXPECT_EQ(await(staged.stage<QString>({"100", "101"}, columns)), 2);
        EXPECT_EQ(await(staged.stage<QString>({"101", "102"}, columns)), 2);  // 101 twice: one row
        EXPECT_EQ(count("product_entity"), 7) << "nothing changes before the swap";
        await(staged.discard());
        EXPECT_EQ(count("product_entity"), 7);
    }
    StagedTable staged(db, ProductDao(db).table());
    await(staged.open());
    await(staged.stage<QString>({"100", "101"}, columns));
    await(staged.stage<QString>({"101", "102"}, columns));
    EXPECT_EQ(await(staged.swapIn()), 3);
    EXPECT_EQ(count("product_entity"), 3);
    EXPECT_EQ(searchIndexIds(await(ProductDao(db).getProductByQuery("staged", ProductDaoSource::billing))),
              (QStringList{"100", "101", "102"}));
    EXPECT_TRUE(await(ProductDao(db).getProductByQuery("masala", ProductDaoSource::billing)).empty());
    // The staging copy is gone with the swap; a new download opens a fresh one.
    EXPECT_TRUE(rows("SELECT name FROM sqlite_temp_master WHERE name = ?1 UNION ALL "
                     "SELECT name FROM main.sqlite_master WHERE name = ?1",
                     {staged.stagingName()})
                    .empty());
}

// The download's way: the swap rewrites more rows than are listed, the
// download then prepares the search, and the first keystroke after it reads
// neither the whole table nor single rows again: only the found rows.
TEST_F(ProductSearchIndexTest, TheFirstSearchAfterAStagedSwapAndItsPreparationReadsOnlyTheFoundRows) {
    storeSearchCatalogue();
    EXPECT_EQ(searchIndexIds(await(ProductDao(db).getProductByQuery("masala", ProductDaoSource::billing))),
              (QStringList{"1", "2"}));
    const std::function<ColumnMap(const int&)> columns = [](const int& n) {
        return productTestRow(QString::number(n), QStringLiteral("Swapped item %1").arg(n)).toColumns();
    };
    std::vector<int> page;
    for (int n = 1; n <= 4200; ++n) page.push_back(n);
    StagedTable staged(db, ProductDao(db).table());
    await(staged.open());
    await(staged.stage<int>(page, columns));
    EXPECT_EQ(await(staged.swapIn()), 4200);
    await(ProductDao(db).prepareSearch());

    watchStatements();
    const QStringList found =
        searchIndexIds(await(ProductDao(db).getProductByQuery("item 419", ProductDaoSource::billing)));
    const QStringList seen = stopWatching();
    EXPECT_EQ(found, plainLike("item 419"));
    EXPECT_EQ(found.size(), 11);  // 419, 4190-4199
    EXPECT_TRUE(await(ProductDao(db).getProductByQuery("masala", ProductDaoSource::billing)).empty());
    EXPECT_EQ(seen.filter("ORDER BY rowid").size(), 0) << seen.join('\n').toStdString();
    EXPECT_EQ(seen.filter("WHERE rowid = ?").size(), 0) << seen.join('\n').toStdString();
    EXPECT_EQ(seen.filter("rowid IN (").size(), 1) << "the mirror answered";
}

// A catalogue page of a search and its total: the pages together are the
// whole search in its order, and the count agrees with them, across the
// mirror's slices of 500 rows and on the plain path inside a transaction.
TEST_F(ProductSearchIndexTest, SearchPagesAndTheirCountAgreeWithTheWholeSearch) {
    sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) "
        "INSERT INTO product_entity (product_i_d, product_name, category_i_d, is_active, is_sellable_on_p_o_s, "
        "price_includes_taxes, is_inventory_managed) "
        "SELECT 'b' || i, 'Bulk item ' || i, i % 3, 1, 1, 1, 1 FROM n");
    sql("UPDATE product_entity SET is_active = 0 WHERE product_i_d = 'b2'");
    ProductDao dao(db);
    const auto ids = [](const std::vector<Products>& found) {
        QStringList list;
        for (const Products& p : found) list << p.productID;
        return list;
    };
    const auto pageOf = [&](const char* text, qint64 page) {
        return ids(await(dao.getProductPageByQuery(QString::fromUtf8(text), ProductDaoSource::inventory,
                                                   zt_core::PageRequest{page, 50})));
    };
    const QStringList whole = ids(await(dao.getProductByQuery("item 1", ProductDaoSource::inventory)));
    QStringList paged;
    for (qint64 page = 1;; ++page) {
        const QStringList one = pageOf("item 1", page);
        if (one.isEmpty()) break;
        ASSERT_LE(one.size(), 50);
        paged += one;
    }
    EXPECT_EQ(paged, whole);
    EXPECT_EQ(await(dao.countProductByQuery("item 1", ProductDaoSource::inventory)), whole.size());
    EXPECT_EQ(await(dao.countProductByQuery("bulk", ProductDaoSource::inventory)), 1199);  // b2 is inactive
    EXPECT_EQ(await(dao.countProductByQuery("no such thing", ProductDaoSource::inventory)), 0);
    EXPECT_EQ(pageOf("bulk", 24).size(), 49);
    EXPECT_TRUE(pageOf("bulk", 25).isEmpty());
    // The category's count is the rows its read gives.
    EXPECT_EQ(await(dao.countProductByCategoryId(1)), 400);
    EXPECT_EQ(await(dao.countProductByCategoryId(2)), 399);
    EXPECT_EQ(await(dao.getProductByCategoryId(2, 1, false, zt_core::PageRequest{8, 50})).size(), 49u);
    // Inside a transaction the mirror does not answer: the plain path counts alike.
    int counted = 0;
    auto work = [&dao, &counted]() -> QCoro::Task<void> {
        auto count = dao.countProductByQuery(QStringLiteral("bulk"), ProductDaoSource::inventory);
        counted = co_await std::move(count);
    };
    await(db->transaction<void>(work));
    EXPECT_EQ(counted, 1199);
}
