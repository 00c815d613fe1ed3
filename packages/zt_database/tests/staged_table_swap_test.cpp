// The staged download that replaces a table by renaming its copy into place:
// what readers rely on survives the swap (the name, the declaration, indices,
// triggers, views and other tables' triggers naming it, the watchers), the
// swap writes no row, and a failed swap or a process killed between pages or
// inside the swap's transaction leaves the old table whole.
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSet>

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include "offline_work_fixture.h"
#include "product_test_rows.h"
#include "zt_database/daos/product_dao.h"
#include "zt_database/daos/staged_table.h"
#include "zt_database/database/db_helper.h"
#include "zt_testing/test_support.h"

using namespace zt_database;
using zt_database::testing::OfflineWorkTest;
using zt_database::testing::productTestRow;
using zt_testing::await;

namespace {

constexpr const char* kKillFolder = "ZT_STAGED_KILL_FOLDER";
constexpr const char* kKillAt = "ZT_STAGED_KILL_AT";
constexpr const char* kMarker = "staged_kill_marker";

// An index expression the kill cases build on the table: the child's version
// stops its worker inside the swap's transaction (the swap makes the
// table's indices again, so it calls this once per row); everywhere else it
// gives its argument back.
void passThrough(sqlite3_context* context, int, sqlite3_value** values) { sqlite3_result_value(context, values[0]); }
void holdInsideTheSwap(sqlite3_context*, int, sqlite3_value**) {
    QFile marker(qEnvironmentVariable(kKillFolder) + QLatin1Char('/') + QLatin1String(kMarker));
    if (marker.open(QIODevice::WriteOnly)) marker.close();
    for (;;) pause();  // until the parent's SIGKILL
}
void registerHold(std::shared_ptr<AppDatabase> db, void (*fn)(sqlite3_context*, int, sqlite3_value**)) {
    await(db->run([fn](SQLite::Database& d) {
        sqlite3_create_function(d.getHandle(), "zt_hold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fn, nullptr,
                                nullptr);
    }));
}

const std::function<ColumnMap(const int&)> kNewRow = [](const int& n) {
    Products row = productTestRow(QString::number(n), QStringLiteral("New %1").arg(n));
    row.barcode = QStringLiteral("N%1").arg(n);
    return row.toColumns();
};

std::vector<int> ids(int from, int to) {
    std::vector<int> out;
    for (int n = from; n <= to; ++n) out.push_back(n);
    return out;
}

class StagedTableSwapTest : public OfflineWorkTest {
protected:
    void storeOldCatalogue() {
        for (int n = 1; n <= 3; ++n) {
            Products row = productTestRow(QStringLiteral("9%1").arg(n), QStringLiteral("Old %1").arg(n));
            row.barcode = QStringLiteral("O%1").arg(n);
            await(ProductDao(db).insert(row));
        }
    }
    // Everything the file declares on or about the table, as stored.
    std::string schemaAround(const QString& table) {
        std::string out;
        for (const ResultRow& r : rows("SELECT type, name, sql FROM main.sqlite_master WHERE tbl_name = ? OR "
                                       "(type IN ('view', 'trigger') AND sql LIKE '%' || ? || '%') ORDER BY type, name",
                                       {table, table})) {
            out += (r.value("type").toString() + '|' + r.value("name").toString() + '|' + r.value("sql").toString())
                       .toStdString() +
                   '\n';
        }
        return out;
    }
    QStringList names() {
        QStringList out;
        for (const ResultRow& r : rows("SELECT product_name FROM product_entity ORDER BY rowid")) {
            out << r.value("product_name").toString();
        }
        return out;
    }
    qint64 copiesLeft(const StagedTable& staged) {
        return rows("SELECT (SELECT COUNT(*) FROM main.sqlite_master WHERE name = ?1) + "
                    "(SELECT COUNT(*) FROM temp.sqlite_master WHERE name = ?1) AS c",
                    {staged.stagingName()})
            .front()
            .value("c")
            .toLongLong();
    }
    qint64 totalChanges() { return rows("SELECT total_changes() AS c").front().value("c").toLongLong(); }
};

TEST_F(StagedTableSwapTest, TheRenamedCopyKeepsWhatReadersRelyOnAndWritesNoRowInTheSwap) {
    storeOldCatalogue();
    // What a reader may rely on besides the table's own indices: a unique
    // index, one over an expression, a trigger on it, a view over it and
    // another table's trigger that writes into it.
    sql("CREATE UNIQUE INDEX zt_test_unique_sku ON product_entity (sku)");
    sql("CREATE INDEX zt_test_lower_name ON product_entity (lower(product_name))");
    sql("CREATE TABLE zt_test_log (what TEXT)");
    sql("CREATE TRIGGER zt_test_logged AFTER INSERT ON product_entity BEGIN "
        "INSERT INTO zt_test_log VALUES (NEW.product_name); END");
    sql("CREATE VIEW zt_test_names AS SELECT product_name FROM product_entity");
    sql("CREATE TRIGGER zt_test_category_adds AFTER INSERT ON category_entity BEGIN "
        "INSERT INTO product_entity (product_i_d, product_name, price_includes_taxes, is_inventory_managed) "
        "VALUES ('c' || NEW.category_i_d, 'From category', 0, 0); END");
    const std::string before = schemaAround("product_entity");
    ASSERT_NE(before.find("zt_test_category_adds"), std::string::npos);

    QSet<QString> told;
    QObject::connect(&db->connection(), &DatabaseConnection::tablesUpdated,
                     [&told](const QSet<QString>& tables) { told.unite(tables); });
    StagedTable staged(db, ProductDao(db).table());
    EXPECT_EQ(staged.stagingSchema(), "main");
    await(staged.open());
    EXPECT_EQ(await(staged.stage<int>(ids(1, 2500), kNewRow)), 2500);
    EXPECT_EQ(await(staged.stage<int>(ids(2400, 4000), kNewRow)), 1601);  // 2400-2500 twice: one row each
    EXPECT_EQ(names().size(), 3) << "nothing changes before the swap";
    told.clear();

    const qint64 changesBefore = totalChanges();
    EXPECT_EQ(await(staged.swapIn()), 4000);
    EXPECT_EQ(totalChanges(), changesBefore) << "the swap renames; it writes no row";
    EXPECT_TRUE(zt_testing::spinUntil([&told] { return told.contains("product_entity"); }));

    EXPECT_EQ(schemaAround("product_entity"), before);
    EXPECT_EQ(copiesLeft(staged), 0);
    EXPECT_EQ(count("product_entity"), 4000);
    EXPECT_EQ(names().front(), "New 1");
    EXPECT_EQ(rows("SELECT COUNT(*) AS c FROM zt_test_names").front().value("c").toLongLong(), 4000);
    EXPECT_EQ(rows("PRAGMA integrity_check").front().value("integrity_check").toString(), "ok");
    // The swapped table answers through its indices and fires its triggers.
    const auto plan = rows("EXPLAIN QUERY PLAN SELECT product_i_d FROM product_entity WHERE barcode = 'N7'");
    EXPECT_TRUE(plan.front().value("detail").toString().contains("idx_product_entity_barcode"));
    const std::vector<Products> scanned = await(ProductDao(db).getProductByBarcode("N3999", ProductDaoSource::billing));
    ASSERT_EQ(scanned.size(), 1u);
    EXPECT_EQ(scanned.front().productName, "New 3999");
    sql("INSERT INTO category_entity (category_i_d, category_name, description, category_type) "
        "VALUES (77, 'Snacks', '', 'GENERAL')");
    EXPECT_EQ(count("product_entity"), 4001);
    EXPECT_EQ(rows("SELECT what FROM zt_test_log").back().value("what").toString(), "From category");
    EXPECT_ANY_THROW(sql("INSERT INTO product_entity (product_i_d, sku, price_includes_taxes, is_inventory_managed) "
                         "VALUES ('x1', 'S', 0, 0), ('x2', 'S', 0, 0)"))
        << "the unique index was made again";
}

// The staged rows break one of the table's own indices: the swap fails as a
// whole, the old table, its rows and its schema as they were; the copy stays
// until the download discards it.
TEST_F(StagedTableSwapTest, ASwapThatFailsInsideItsTransactionLeavesTheOldTableWhole) {
    storeOldCatalogue();
    sql("CREATE UNIQUE INDEX zt_test_unique_barcode ON product_entity (barcode)");
    const std::string before = schemaAround("product_entity");
    StagedTable staged(db, ProductDao(db).table());
    await(staged.open());
    const std::function<ColumnMap(const int&)> sameBarcode = [](const int& n) {
        Products row = productTestRow(QString::number(n), QStringLiteral("Dup %1").arg(n));
        row.barcode = QStringLiteral("SAME");
        return row.toColumns();
    };
    await(staged.stage<int>(ids(1, 10), sameBarcode));
    EXPECT_ANY_THROW(await(staged.swapIn()));
    EXPECT_EQ(names(), (QStringList{"Old 1", "Old 2", "Old 3"}));
    EXPECT_EQ(schemaAround("product_entity"), before);
    EXPECT_EQ(copiesLeft(staged), 1);
    await(staged.discard());
    EXPECT_EQ(copiesLeft(staged), 0);
    EXPECT_EQ(names(), (QStringList{"Old 1", "Old 2", "Old 3"}));
    EXPECT_EQ(rows("PRAGMA integrity_check").front().value("integrity_check").toString(), "ok");
}

// A download written over by key keeps its copy out of the file, as before.
TEST_F(StagedTableSwapTest, AMergingCopyStaysOutOfTheFile) {
    storeOldCatalogue();
    StagedTable staged(db, ProductDao(db).table(), StagedTable::Ending::merge);
    EXPECT_EQ(staged.stagingSchema(), "temp");
    await(staged.open());
    await(staged.stage<int>(ids(1, 5), kNewRow));
    EXPECT_EQ(rows("SELECT COUNT(*) AS c FROM temp.sqlite_master WHERE name = ?", {staged.stagingName()})
                  .front()
                  .value("c")
                  .toLongLong(),
              1);
    EXPECT_EQ(await(staged.mergeIn()), 5);
    EXPECT_EQ(count("product_entity"), 8);
    EXPECT_EQ(copiesLeft(staged), 0);
}

// The download's process killed with SIGKILL between two staged pages, and
// inside the swap's transaction (after the old table was dropped and the
// copy renamed, while the indices are made again): the file holds the old
// catalogue whole, and the next download drops the copy left behind and
// swaps as usual.
TEST_F(StagedTableSwapTest, AKillBetweenPagesOrInsideTheSwapLeavesTheOldCatalogueWhole) {
    const char* points[] = {"page", "swap"};
    for (const char* point : points) {
        SCOPED_TRACE(point);
        await(db->run([](SQLite::Database& d) { d.exec("DROP INDEX IF EXISTS zt_test_hold_index"); }));
        sql("DELETE FROM product_entity");
        storeOldCatalogue();
        registerHold(db, &passThrough);
        sql("CREATE INDEX zt_test_hold_index ON product_entity (zt_hold(barcode))");
        const std::string before = schemaAround("product_entity");
        QFile::remove(docs.file(QLatin1String(kMarker)));

        QProcess child;
        QProcessEnvironment environment = zt_testing::childTestEnvironment();
        environment.insert(QString::fromLatin1(kKillFolder), docs.path());
        environment.insert(QString::fromLatin1(kKillAt), QString::fromLatin1(point));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=StagedTableKillChild.*")});
        ASSERT_TRUE(child.waitForStarted());
        ASSERT_TRUE(zt_testing::spinUntil([&] { return QFile::exists(docs.file(QLatin1String(kMarker))); }, 120000));
        ::kill(pid_t(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(30000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

        EXPECT_EQ(names(), (QStringList{"Old 1", "Old 2", "Old 3"}));
        EXPECT_EQ(schemaAround("product_entity"), before);
        EXPECT_EQ(rows("PRAGMA integrity_check").front().value("integrity_check").toString(), "ok");
        StagedTable next(db, ProductDao(db).table());
        EXPECT_EQ(copiesLeft(next), 1) << "the killed download's copy is still in the file";
        await(next.open());
        await(next.stage<int>(ids(1, 50), kNewRow));
        EXPECT_EQ(await(next.swapIn()), 50) << "the left copy's rows are not brought in";
        EXPECT_EQ(names().front(), "New 1");
        EXPECT_EQ(schemaAround("product_entity"), before);
        EXPECT_EQ(copiesLeft(next), 0);
    }
}

// The child of the kill case: stages a page into the parent's file, then
// waits to be killed between pages or inside the swap.
TEST(StagedTableKillChild, StagesAPageThenWaits) {
    const QString folder = qEnvironmentVariable(kKillFolder);
    if (folder.isEmpty()) GTEST_SKIP() << "run by the kill case";
    zt_testing::useTestDatabase(folder);
    DbHelper::instance().init();
    std::shared_ptr<AppDatabase> db = DbHelper::instance().db();
    const bool atSwap = qEnvironmentVariable(kKillAt) == QLatin1String("swap");
    registerHold(db, atSwap ? &holdInsideTheSwap : &passThrough);
    StagedTable staged(db, ProductDao(db).table());
    await(staged.open());
    await(staged.stage<int>(ids(1, 3000), kNewRow));
    if (atSwap) {
        await(staged.swapIn());  // never returns: the index build holds
    } else {
        QFile marker(folder + QLatin1Char('/') + QLatin1String(kMarker));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.close();
        for (;;) pause();
    }
}

}  // namespace
