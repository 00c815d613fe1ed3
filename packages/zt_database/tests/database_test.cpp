/*
 * Exercises the database layer on real SQLite files in a temporary folder: opening and creation,
 * validation and upserts, transactions with savepoints, watch queries and locking between
 * connections. Most tests call init on the shared DbHelper, take its AppDatabase and hand it
 * lambdas through run or transaction, which execute on the connection's worker thread while await
 * holds the test until the result or exception is back. A few build an AppDatabase directly and
 * use just its table declarations, without running a statement. In the watch tests an extra read
 * is awaited after a write so that pending notifications have arrived before they are counted.
 */
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <mutex>
#include <set>
#include <thread>

#include "zt_database/daos/base_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_database/database/schema_migration.h"
#include "zt_database/database/watch_query.h"
#include "zt_database/entities/table_specs.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

using namespace zt_database;
using zt_testing::await;

namespace {

// DbHelper is one shared instance for the whole process, so the fixture points it at a new folder
// before a test and clears it afterwards. It does not call init; tests that need an open database
// do that themselves.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        zt_testing::useTestDatabase(docs.path());
    }
    void TearDown() override {
        // The guard covers tests that never call init. Clearing happens while the temporary folder
        // still exists, because docs is a member and is destroyed only after TearDown.
        if (DbHelper::instance().hasDatabase()) await(DbHelper::instance().clearDatabase());
    }
    // Has to match the folder the database layer derives from the test root, since the tests look
    // there for the file and its permissions.
    QString folder() const { return docs.file(".sellory/prod"); }
    QString dbPath() const { return folder() + "/db.sqlite"; }

    zt_testing::TempFolder docs;
};

// Literal arguments: g++ 12 destroys a converted temporary argument of a
// coroutine twice, so the helpers take plain character pointers.
QCoro::Task<qint64> countOf(std::shared_ptr<AppDatabase> db, const char* tableName) {
    const QString table = QString::fromUtf8(tableName);
    auto count = db->run([table](SQLite::Database& d) {
        // COUNT(*) without grouping returns exactly one row even for an empty table, so front() is
        // valid. The table name is quoted into the text because SQL parameters can stand for
        // values only, not for identifiers.
        return selectRows(d, "SELECT COUNT(*) AS c FROM " + quoteIdentifier(table)).front().value("c").toLongLong();
    });
    // The task is a named local that is moved into co_await, for the same reason as in
    // insertCategory below.
    co_return co_await std::move(count);
}

// Writes one category with a plain upsert, outside any DAO. Called inside a transaction's work it
// becomes part of that transaction; called elsewhere it stands alone.
QCoro::Task<void> insertCategory(std::shared_ptr<AppDatabase> db, qint64 id, const char* nameText) {
    const QString name = QString::fromUtf8(nameText);
    // Built outside the co_await expression: g++ 12 destroys temporaries of a
    // co_await expression twice.
    auto write = db->run([db, id, name](SQLite::Database& d) {
        // image_location, is_active and sort_order are left out, so a new row takes their declared
        // defaults. The lambda captures db by value, which keeps the database alive until the
        // worker has run it.
        ColumnMap row{{"category_i_d", id}, {"category_name", name}, {"description", ""}, {"category_type", "T"}};
        upsertColumns(d, db->categoryEntity(), row, "Categories(...)");
    });
    co_await std::move(write);
}

using zt_testing::TestCategoryDao;

}  // namespace

TEST_F(DatabaseTest, UsingTheDatabaseBeforeInitFails) {
    try {
        DbHelper::instance().db();
        // Reached only if db() did not throw. FAIL() ends the test at once, and the catch clause
        // names StateError, so another exception type also fails the test.
        FAIL();
    } catch (const StateError& e) {
        EXPECT_STREQ(e.what(), "AppDatabase not initialized. Call DbHelper.instance.init() first.");
    }
    // Asking for the table names before init gives an empty list instead of the exception that
    // db() throws.
    EXPECT_TRUE(DbHelper::instance().getDatabaseTables().isEmpty());
}

// A folder that cannot be made is a failure of the machine, which a caller
// tells from a bug by its type; the message names the folder.
TEST_F(DatabaseTest, AFolderThatCannotBeMadeIsADatabaseError) {
    // A plain file now occupies the path that is used as the root, so no folder can be created
    // beneath it, whatever rights the user has.
    QFile blocker(docs.file("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    zt_testing::useTestDatabase(docs.file("blocker"));
    // init succeeds although the folder is impossible, because the file is opened only with the
    // first statement. The error therefore comes out of the awaited run below.
    DbHelper::instance().init();
    auto db = DbHelper::instance().db();
    try {
        await(db->run([](SQLite::Database&) { return 0; }));
        FAIL() << "expected a DatabaseError";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(std::string(e.what()),
                  ("Cannot create the database folder " + docs.file("blocker/.sellory/prod")).toStdString());
    }
}

TEST_F(DatabaseTest, FirstStatementCreatesTheFileInWalModeWithOwnerOnlyRights) {
    DbHelper::instance().init();
    auto db = DbHelper::instance().db();
    // Repeated calls hand out the same object, so everyone shares one connection and its queue.
    EXPECT_EQ(db, DbHelper::instance().db());
    EXPECT_FALSE(QFileInfo::exists(dbPath()));  // nothing before the first statement
    EXPECT_EQ(db->builtTableCount(), 0);
    const QString mode = await(db->run([](SQLite::Database& d) {
        return QString::fromStdString(d.execAndGet("PRAGMA journal_mode;").getString());
    }));
    EXPECT_EQ(mode, "wal");
    EXPECT_TRUE(QFileInfo::exists(dbPath()));
    const auto folderPerms = QFileInfo(folder()).permissions();
    EXPECT_TRUE(folderPerms & QFileDevice::ExeOwner);
    // In Qt's permission flags the low byte holds the group and other bits, and the owner's bits
    // lie above it, so the mask tests both groups at once.
    EXPECT_EQ(folderPerms & 0x00FF, 0);  // nothing for group or others
    const auto filePerms = QFileInfo(dbPath()).permissions();
    EXPECT_FALSE(filePerms & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
}

TEST_F(DatabaseTest, EveryStatementRunsOnTheWorkerThread) {
    DbHelper::instance().init();
    auto db = DbHelper::instance().db();
    std::mutex m;
    std::set<std::thread::id> threads;
    int statements = 0;
    // Installed before the first statement so that table creation is observed too. The observer
    // runs on the thread that executes the statement, hence the lock around the set and the
    // counter.
    db->connection().setStatementObserver([&](const QString&) {
        std::lock_guard lock(m);
        threads.insert(std::this_thread::get_id());
        ++statements;
    });
    await(insertCategory(db, 1, "Tea"));
    TestCategoryDao dao(db);
    await(dao.insertFromNetwork({{2, "Coffee"}}));
    EXPECT_EQ(await(dao.getCount(db->categoryEntity())), 2);
    std::lock_guard lock(m);
    // Creating the 70 tables alone needs 70 statements, so a higher count shows that creation
    // passed the observer as well as the category writes.
    EXPECT_GT(statements, 70);  // creation included
    ASSERT_EQ(threads.size(), 1);
    // A single thread id is not enough on its own: it must be the worker's and must differ from
    // the test's, or statements run directly on the calling thread could pass.
    EXPECT_EQ(*threads.begin(), db->connection().workerThreadId());
    EXPECT_NE(*threads.begin(), std::this_thread::get_id());
}

TEST_F(DatabaseTest, NewFileHoldsTheTablesInRegistryOrderAtTheCurrentVersion) {
    DbHelper::instance().init();
    auto db = DbHelper::instance().db();
    const auto tables = await(db->run([](SQLite::Database& d) {
        QStringList names;
        // In a new file the rowid order of sqlite_master follows creation, which lets the result
        // be compared with the registry position by position. The filter drops SQLite's own
        // tables, such as the sqlite_sequence that autoincrement brings.
        for (const auto& r : selectRows(d, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE "
                                           "'sqlite_%' ORDER BY rowid"))
            names << r.value("name").toString();
        return names;
    }));
    const QStringList registry = DbHelper::instance().getDatabaseTables();
    ASSERT_EQ(registry.size(), 70);
    EXPECT_EQ(registry.front(), "chain_entity");
    EXPECT_EQ(registry.back(), "zeza_rovu_socket_event_key_entity");
    // A set drops duplicates, so a size of 70 proves that no table is registered twice.
    EXPECT_EQ(QSet<QString>(registry.begin(), registry.end()).size(), 70);
    EXPECT_EQ(tables, registry);
    EXPECT_EQ(db->builtTableCount(), 70);
    const int version = await(db->run([](SQLite::Database& d) { return SchemaMigration::userVersion(d); }));
    EXPECT_EQ(version, 28);
    const auto columnCounts = await(db->run([](SQLite::Database& d) {
        std::vector<int> counts;
        // The counts follow the order of allTableSpecs, and table_info returns one row per column.
        // The first number below, 38, is thus the column count of the first spec. Adding a column
        // changes one number; adding a table inserts one at its position.
        for (const TableSpec& s : allTableSpecs()) {
            counts.push_back(static_cast<int>(
                selectRows(d, QString("PRAGMA table_info(%1)").arg(quoteIdentifier(s.sqlName))).size()));
        }
        return counts;
    }));
    const std::vector<int> declared{38, 37, 23, 24, 10, 9, 17, 7,  5,  6,  10, 93, 49, 4,  7,  6,  3,  37,
                                    37, 3,  7,  6,  7,  2,  17, 9,  12, 13, 5,  19, 28, 5,  15, 49, 8,  9,
                                    13, 6,  68, 15, 8,  27, 11, 10, 10, 12, 6,  19, 11, 7,  8,  25, 25, 41,
                                    13, 40, 11, 14, 27, 18, 20, 12, 10, 48, 7,  7,  6,  6,  14, 5};
    EXPECT_EQ(columnCounts, declared);
    // Indices that SQLite creates itself for keys and UNIQUE columns are named
    // sqlite_autoindex_..., so the idx_ pattern counts just the declared ones.
    const auto indices = await(db->run([](SQLite::Database& d) {
        return selectRows(d, "SELECT name FROM sqlite_master WHERE type='index' AND name LIKE 'idx_%'").size();
    }));
    // category, sub-category and barcode of product_entity; the custom prices by list; the outbox's synced
    // flag; the tax slabs' codes; the running orders; the order lines by order; the customers' ids to count;
    // the catalogue's page order; the orders' creation day
    EXPECT_EQ(indices, 11u);
}

TEST_F(DatabaseTest, ReadingAnAccessorTwiceGivesTheSameObjectPerDatabase) {
    // Two independent databases that run no statement; only the table objects behind their
    // accessors matter here.
    AppDatabase a(std::make_unique<DatabaseConnection>([] { return QString(); }, [](SQLite::Database&) {}));
    AppDatabase b(std::make_unique<DatabaseConnection>([] { return QString(); }, [](SQLite::Database&) {}));
    EXPECT_EQ(a.builtTableCount(), 0);
    EXPECT_EQ(&a.productEntity(), &a.productEntity());
    EXPECT_NE(static_cast<TableInfo*>(&a.productEntity()), static_cast<TableInfo*>(&b.productEntity()));
    // Three readings of productEntity on a built one object, and the reading on b did not count
    // towards a.
    EXPECT_EQ(a.builtTableCount(), 1);
}

// ---- validation, upsert, row reading ---------------------------------------

TEST_F(DatabaseTest, InsertFromNetworkWithAFailingRecordLeavesTheTableUnchanged) {
    DbHelper::instance().init();
    auto db = DbHelper::instance().db();
    TestCategoryDao dao(db);
    // A row stored beforehand makes the check stronger: the failed list must leave 1 row, which
    // tells an undone write apart from an emptied table.
    await(dao.insertFromNetwork({{9, "Kept"}}));
    try {
        // Only the middle record breaks the minimum length of 1. Record 1 before it and record 3
        // after it are valid, yet neither may be stored.
        await(dao.insertFromNetwork({{1, "Tea"}, {2, ""}, {3, "Juice"}}));
        FAIL();
    } catch (const InvalidDataException& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "Sorry, Categories(categoryID: 2, categoryName: , description: , categoryType: T, imageLocation: "
                  "null, isActive: true, sortOrder: 0) cannot be used for that because: \n"
                  "• categoryName: Must at least be 1 characters long.\n");
    }
    EXPECT_EQ(await(countOf(db, "category_entity")), 1);
    EXPECT_EQ(await(dao.insertFromNetwork({})), 0);
}

TEST_F(DatabaseTest, ABulkWriteOfFiveThousandRowsTakesOneWorkerJobPerChunk) {
    DbHelper::instance().init();
    auto db = DbHelper::instance().db();
    TestCategoryDao dao(db);
    EXPECT_EQ(await(dao.getCount(db->categoryEntity())), 0);  // opened before counting
    std::vector<zt_testing::TestCategory> rows;
    for (int i = 1; i <= 5000; ++i) rows.push_back({i, QStringLiteral("Category %1").arg(i)});

    const long before = db->connection().jobsRun();
    await(dao.insertFromNetwork(rows));
    // Division rounded up, so a last partial chunk counts as one. The expected 3 holds for a chunk
    // size from 1667 to 2499; another size needs new numbers here.
    const long chunks = (5000 + TestCategoryDao::kChunkRows - 1) / TestCategoryDao::kChunkRows;
    EXPECT_EQ(chunks, 3);
    EXPECT_EQ(db->connection().jobsRun() - before, chunks + 2);  // the chunks, BEGIN and COMMIT
    EXPECT_EQ(await(dao.getCount(db->categoryEntity())), 5000);

    // Written again, every row is an update of its key, in as many jobs.
    rows.back().name = QStringLiteral("Renamed");
    const long again = db->connection().jobsRun();
    await(dao.insertFromNetwork(rows));
    EXPECT_EQ(db->connection().jobsRun() - again, chunks + 2);
    // Still 5000 rows, so the second pass updated existing keys instead of adding rows.
    EXPECT_EQ(await(dao.getCount(db->categoryEntity())), 5000);
    EXPECT_EQ(await(dao.names()).back(), QStringLiteral("Renamed"));
}

TEST_F(DatabaseTest, ARecordFailingInALaterChunkUndoesTheEarlierChunks) {
    DbHelper::instance().init();
    auto db = DbHelper::instance().db();
    TestCategoryDao dao(db);
    std::vector<zt_testing::TestCategory> rows;
    for (int i = 1; i <= 4500; ++i) rows.push_back({i, QStringLiteral("Category %1").arg(i)});
    // Index 4100 is the record with key 4101. It has to lie behind at least one full chunk,
    // otherwise there would be no earlier write to undo and the test would prove nothing about
    // chunks.
    rows[4100].name.clear();  // in the third chunk
    EXPECT_THROW(await(dao.insertFromNetwork(rows)), InvalidDataException);
    // Zero rows remain because all chunks share one transaction, although each is a worker job of
    // its own.
    EXPECT_EQ(await(countOf(db, "category_entity")), 0);
}

TEST_F(DatabaseTest, ARecordTwiceInAListWrittenRightAfterEmptyingTheTableKeepsOneRowOfTheLast) {
    DbHelper::instance().init();
    auto db = DbHelper::instance().db();
    TestCategoryDao dao(db);
    await(dao.insertFromNetwork({{1, "Old"}, {5, "Gone"}}));
    // As a download's first page: emptied and refilled in one transaction,
    // where the rows are first tried as plain inserts.
    auto work = [&dao]() -> QCoro::Task<void> {
        auto clear = dao.clearTable();
        co_await std::move(clear);
        // Key 1 comes twice, so the second plain insert meets a row that is already there. The
        // write must then fall back to an update, leaving "Green tea" for key 1 and no error.
        auto save = dao.insertFromNetwork({{1, "Tea"}, {2, "Coffee"}, {1, "Green tea"}});
        co_await std::move(save);
    };
    // The work is a coroutine that reaches dao through its capture, so both the closure and dao
    // have to outlive it. They are locals of this test, which waits here for the end.
    await(db->transaction<void>(work));
    EXPECT_EQ(await(dao.names()), (std::vector<QString>{"Green tea", "Coffee"}));
    // After the transaction the table is no longer taken as empty: an
    // existing key is updated in place.
    await(dao.insertFromNetwork({{2, "Espresso"}}));
    EXPECT_EQ(await(dao.names()), (std::vector<QString>{"Green tea", "Espresso"}));
}

TEST_F(DatabaseTest, CheckBeforeAWriteReportsEachFailedColumn) {
    AppDatabase db(std::make_unique<DatabaseConnection>([] { return QString(); }, [](SQLite::Database&) {}));
    const auto& t = db.categoryEntity();
    struct Case {
        ColumnMap row;
        bool inserting;
        QStringList problems;
    };
    // The cases pin the rules of the check: 256 characters pass and 257 do not; missing required
    // columns count only when inserting, as an update may name just a few; an explicit null in a
    // not null column is refused even in an update. The missing key in the third case is not
    // reported.
    const std::vector<Case> cases{
        {{{"category_i_d", 1}, {"category_name", QString(256, 'a')}, {"description", ""}, {"category_type", "x"}},
         true, {}},
        {{{"category_i_d", 1}, {"category_name", QString(257, 'a')}, {"description", ""}, {"category_type", "x"}},
         true, {"categoryName: Must at most be 256 characters long."}},
        {{{"category_name", "a"}}, true, {"description: This value was required, but isn't present",
                                            "categoryType: This value was required, but isn't present"}},
        {{{"category_name", "a"}}, false, {}},
        {{{"description", SqlValue()}}, false,
         {"description: This column is not nullable and doesn't have a default value. Null fields thus can't be "
          "inserted."}},
    };
    for (const Case& c : cases) {
        QStringList got;
        // Joining the pairs into text compares the number, order and wording of the problems in
        // one step.
        for (const auto& [field, reason] : t.integrityProblems(c.row, c.inserting)) got << field + ": " + reason;
        EXPECT_EQ(got, c.problems);
    }
}

TEST_F(DatabaseTest, ManufacturingDateTakesAnEmptyTextButNotAnOverlongOne) {
    AppDatabase db(std::make_unique<DatabaseConnection>([] { return QString(); }, [](SQLite::Database&) {}));
    const auto& t = db.batchProductVariantEntity();
    struct Case {
        QString date;
        QStringList problems;
    };
    // Lengths 0, 256 and 257 cover both ends of the range. The check runs as an update, so the
    // other columns of the table may be absent without being reported.
    for (const Case& c : {Case{"", {}}, Case{QString(256, '1'), {}},
                          Case{QString(257, '1'), {"manufacturingDate: Must at most be 256 characters long."}}}) {
        QStringList got;
        for (const auto& [field, reason] : t.integrityProblems({{"manufacturing_date", c.date}}, false))
            got << field + ": " + reason;
        EXPECT_EQ(got, c.problems) << c.date.size();
    }
}

TEST_F(DatabaseTest, UpsertKeepsStoredValuesOfNullFieldsAndRowReadingChecksNulls) {
    DbHelper::instance().init();
    auto db = DbHelper::instance().db();
    auto rows = await(db->run([db](SQLite::Database& d) {
        auto& t = db->categoryEntity();
        // Values stand in declared column order: position 4 is imageLocation, 5 is isActive and 6
        // is sortOrder. Both rows have key 1, so the second upsert updates the first row. Its null
        // image leaves img.png in place, while false and 2 overwrite true and 0.
        std::vector<SqlValue> first{1, "Tea", "", "T", "img.png", true, 0};
        std::vector<SqlValue> second{1, "Green tea", "", "T", SqlValue(), false, 2};
        upsertColumns(d, t, t.rowColumns(first), t.rowText(first));
        upsertColumns(d, t, t.rowColumns(second), t.rowText(second));
        return selectRows(d, "SELECT * FROM category_entity");
    }));
    ASSERT_EQ(rows.size(), 1u);
    const auto values = db->categoryEntity().readRow(rows.front());
    EXPECT_EQ(values[1].toString(), "Green tea");
    EXPECT_EQ(values[4].toString(), "img.png");
    EXPECT_EQ(values[5].toBool(), false);
    EXPECT_EQ(db->categoryEntity().rowJson(values).dump(),
              R"({"categoryID":1,"categoryName":"Green tea","description":"","categoryType":"T",)"
              R"("imageLocation":"img.png","isActive":false,"sortOrder":2})");
    // A copy with null in a not null column. Reading must throw rather than turn the null into an
    // empty name.
    ResultRow broken = rows.front();
    broken.insert("category_name", SqlValue());
    EXPECT_THROW(db->categoryEntity().readRow(broken), NullValueError);
    ResultRow prefixed;
    // Renames the keys to the form c.category_name, as a join with aliased columns would give
    // them, and expects the same values when the alias is passed.
    for (auto it = rows.front().begin(); it != rows.front().end(); ++it) prefixed.insert("c." + it.key(), it.value());
    EXPECT_EQ(db->categoryEntity().readRow(prefixed, "c"), values);
    TestCategoryDao dao(db);
    // clearTable returns the number of deleted rows, so a second call on the empty table gives 0.
    EXPECT_EQ(await(dao.clearTable()), 1);
    EXPECT_EQ(await(dao.clearTable()), 0);
}

// ---- transactions and watch queries ----------------------------------------

namespace {

QCoro::Task<void> failingInner(std::shared_ptr<AppDatabase> db) {
    {
        auto step = insertCategory(db, 2, "Rolled back");
        co_await std::move(step);
    }
    // Thrown after the insert has succeeded, so there is a real write for the savepoint to undo.
    throw std::runtime_error("inner failed");
}

// Writes before and after a nested transaction that fails. The flag is set through a pointer, so
// the caller must keep the variable alive until the work ends.
QCoro::Task<void> outerWork(std::shared_ptr<AppDatabase> db, bool* innerFailed) {
    {
        auto step = insertCategory(db, 1, "Kept");
        co_await std::move(step);
    }
    try {
        // Started inside a running transaction, this becomes a savepoint within it. Catching the
        // exception here is what saves the outer work; if it escaped, the insert of key 1 would be
        // rolled back too.
        auto inner = db->transaction<void>([db] { return failingInner(db); });
        co_await std::move(inner);
    } catch (const std::runtime_error&) {
        *innerFailed = true;
    }
    {
        auto step = insertCategory(db, 3, "Also kept");
        co_await std::move(step);
    }
}

QCoro::Task<void> failingOuter(std::shared_ptr<AppDatabase> db) {
    {
        auto step = insertCategory(db, 7, "Never");
        co_await std::move(step);
    }
    throw std::runtime_error("outer failed");
}

// Ordering by key makes the result comparable whatever the order of the writes. Several tests also
// await this read simply to let earlier queued work and its notifications finish.
QCoro::Task<QStringList> namesOf(std::shared_ptr<AppDatabase> db) {
    auto read = db->run([](SQLite::Database& d) {
        QStringList names;
        for (const auto& r : selectRows(d, "SELECT category_name FROM category_entity ORDER BY category_i_d"))
            names << r.value("category_name").toString();
        return names;
    });
    co_return co_await std::move(read);
}

QCoro::Task<QStringList> outsideWhileTransactionRuns(std::shared_ptr<AppDatabase> db, QStringList* seenOutside) {
    // Started while the transaction's work is suspended: it waits for the
    // commit and then sees both rows.
    auto read = namesOf(db);
    *seenOutside = co_await std::move(read);
    co_return QStringList(*seenOutside);
}

// Starts a foreign read between its two writes. A read that did not wait would see only "A", which
// is how the test tells the two behaviours apart.
QCoro::Task<void> twoWrites(std::shared_ptr<AppDatabase> db, QStringList* seenOutside) {
    {
        auto step = insertCategory(db, 1, "A");
        co_await std::move(step);
    }
    std::optional<QCoro::Task<QStringList>> outside;
    {
        // As if started by another caller (a timer, a screen), not by this work.
        zt_database::detail::ContextScope other(nullptr);
        // Started but not awaited: the read waits for this transaction to end, so awaiting it here
        // would block both for good. The scope closes before the next write, so "B" belongs to the
        // transaction again.
        outside.emplace(outsideWhileTransactionRuns(db, seenOutside));
    }
    {
        auto step = insertCategory(db, 2, "B");
        co_await std::move(step);
    }
    Q_UNUSED(outside);
}

}  // namespace

// Counts emissions step by step: 1 for the initial result, 2 after the commit although several
// inserts ran, still 2 after the failed transaction, and 3 after a single write outside any
// transaction.
TEST_F(DatabaseTest, NestedFailureRollsBackOnlyItsSavepointAndTheWatchEmitsOnceAfterCommit) {
    DbHelper::instance().init();
    auto db = DbHelper::instance().db();
    std::vector<QStringList> emitted;
    auto watch = watchTables<QStringList>(
        &db->connection(), {"category_entity"},
        [](SQLite::Database& d) {
            QStringList names;
            for (const auto& r : selectRows(d, "SELECT category_name FROM category_entity ORDER BY category_i_d"))
                names << r.value("category_name").toString();
            return names;
        },
        [&](const QStringList& names) { emitted.push_back(names); });
    await(namesOf(db));  // the first emission has arrived by now
    ASSERT_EQ(emitted.size(), 1u);

    bool innerFailed = false;
    await(db->transaction<void>([db, &innerFailed] { return outerWork(db, &innerFailed); }));
    EXPECT_TRUE(innerFailed);
    EXPECT_EQ(await(namesOf(db)), QStringList({"Kept", "Also kept"}));
    ASSERT_EQ(emitted.size(), 2u);
    EXPECT_EQ(emitted.back(), QStringList({"Kept", "Also kept"}));

    EXPECT_THROW(await(db->transaction<void>([db] { return failingOuter(db); })), std::runtime_error);
    EXPECT_EQ(await(namesOf(db)), QStringList({"Kept", "Also kept"}));
    // One more read gives a wrong late notification the chance to arrive before the count is
    // checked.
    await(namesOf(db));
    EXPECT_EQ(emitted.size(), 2u);  // nothing for the rolled-back write

    await(insertCategory(db, 5, "Outside"));
    await(namesOf(db));
    EXPECT_EQ(emitted.size(), 3u);
}

TEST_F(DatabaseTest, OtherCallersWaitForTheTransactionToEnd) {
    DbHelper::instance().init();
    auto db = DbHelper::instance().db();
    QStringList seenOutside;
    await(db->transaction<void>([db, &seenOutside] { return twoWrites(db, &seenOutside); }));
    // Nobody awaited the foreign read, so this later read lets it finish before seenOutside is
    // examined.
    await(namesOf(db));
    EXPECT_EQ(seenOutside, QStringList({"A", "B"}));
}

// Watches the custom prices but changes only the price list table. No custom price is ever stored
// here, so the second emission has to come from the deletion of the list itself.
TEST_F(DatabaseTest, DeletingAPriceListAnnouncesItsCustomPrices) {
    DbHelper::instance().init();
    auto db = DbHelper::instance().db();
    int emissions = 0;
    auto watch = watchTables<int>(
        &db->connection(), {"custom_price_detail_entity"}, [](SQLite::Database&) { return 0; },
        [&](const int&) { ++emissions; });
    await(db->run([](SQLite::Database& d) {
        execute(d, "INSERT INTO price_list_summary_entity (id) VALUES (1)");
    }));
    await(countOf(db, "price_list_summary_entity"));
    // Only the initial emission so far: inserting a price list does not announce its prices.
    EXPECT_EQ(emissions, 1);
    await(db->run([](SQLite::Database& d) { execute(d, "DELETE FROM price_list_summary_entity"); }));
    await(countOf(db, "price_list_summary_entity"));
    EXPECT_EQ(emissions, 2);
}

TEST_F(DatabaseTest, ChangeSetWritesOnlyPresentEntriesAndPrintsAbsentOnes) {
    AppDatabase db(std::make_unique<DatabaseConnection>([] { return QString(); }, [](SQLite::Database&) {}));
    const auto& t = db.subCategoryEntity();
    // Entries are positional, one per column. std::nullopt means absent and leaves the column
    // alone, while an empty SqlValue is a present null and is written. Positions 0 and 2 are
    // present, and with the rowid that makes three columns.
    const TableInfo::ChangeSet entries{SqlValue(4), std::nullopt, SqlValue(), std::nullopt, std::nullopt};
    const ColumnMap map = t.changeSetColumns(entries, SqlValue(9));
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(map[0].column, "sub_category_i_d");
    EXPECT_EQ(map[1].column, "description");
    EXPECT_TRUE(map[1].value.isNull());
    EXPECT_EQ(map[2].column, "rowid");
    EXPECT_EQ(t.changeSetText("SubCategoryEntityCompanion", entries, std::optional<SqlValue>(SqlValue(9))),
              "SubCategoryEntityCompanion(subCategoryID: Value(4), subCategoryName: Value.absent(), description: "
              "Value(null), isActive: Value.absent(), categoryID: Value.absent(), rowid: Value(9))");
    // A whole number in a real column keeps its decimal part in the text, so it does not look like
    // an integer.
    EXPECT_EQ(valueText(SqlValue(0.0), ColumnType::real), "0.0");
}

TEST_F(DatabaseTest, DropsOnTheMainConnectionDropWhileDeletesStillReachWatches) {
    DbHelper::instance().init();
    auto db = DbHelper::instance().db();
    int emissions = 0;
    auto watch = watchTables<int>(
        &db->connection(), {"brand_entity"}, [](SQLite::Database&) { return 0; }, [&](const int&) { ++emissions; });
    await(db->run([](SQLite::Database& d) {
        execute(d, "INSERT INTO brand_entity (brand_i_d, brand_name, description) VALUES (1, 'B', '')");
    }));
    await(countOf(db, "brand_entity"));
    // One emission for the initial result and one for the insert.
    EXPECT_EQ(emissions, 2);
    // Without WHERE: the truncate shortcut would skip the update hook.
    await(db->run([](SQLite::Database& d) { execute(d, "DELETE FROM brand_entity"); }));
    await(countOf(db, "brand_entity"));
    EXPECT_EQ(emissions, 3);
    const auto left = await(db->run([](SQLite::Database& d) {
        // Drops have to take effect on the same connection that reports full deletes row by row,
        // so neither name may be left in sqlite_master afterwards.
        d.exec("DROP INDEX idx_product_entity_category_id");
        d.exec("DROP TABLE brand_entity");
        return selectRows(d, "SELECT name FROM sqlite_master WHERE name IN ('brand_entity', "
                             "'idx_product_entity_category_id')")
            .size();
    }));
    EXPECT_EQ(left, 0u);
}

namespace {

// Two writes in one transaction, so the second round of the locking test covers BEGIN and COMMIT
// and not just a lone statement.
QCoro::Task<void> insertTwoCategories(std::shared_ptr<AppDatabase> db) {
    {
        auto step = insertCategory(db, 11, "In a transaction");
        co_await std::move(step);
    }
    auto step = insertCategory(db, 12, "Also");
    co_await std::move(step);
}

}  // namespace

// A second connection on the file (the background dispatcher's) holds the
// write lock for a moment: statements and transactions wait for it.
TEST_F(DatabaseTest, WritesWaitForAnotherConnectionsImmediateTransaction) {
    DbHelper::instance().init();
    auto db = DbHelper::instance().db();
    // Creates the file and its tables before the lock is taken. The second connection below is
    // opened without the create flag and needs the file to exist.
    await(countOf(db, "category_entity"));  // opened
    SQLite::Database other(dbPath().toStdString(), SQLite::OPEN_READWRITE);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // IMMEDIATE takes the write lock at once; a plain BEGIN would take it only with the first
        // write, and there would be nothing to wait for.
        other.exec("BEGIN IMMEDIATE");
        // The lock is released from another thread because this one is held up in await until the
        // write gets through.
        std::thread release([&other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            other.exec("COMMIT");
        });
        if (round == 0) {
            EXPECT_NO_THROW(await(insertCategory(db, 10, "Plain")));
        } else {
            EXPECT_NO_THROW(await(db->transaction<void>([db] { return insertTwoCategories(db); })));
        }
        // Joined before the next round, so that the connection is used by one thread at a time and
        // its transaction has ended before the next BEGIN. EXPECT_NO_THROW catches a failed write,
        // so the join is reached in that case too.
        release.join();
    }
    // One row from the plain write and two from the transaction.
    EXPECT_EQ(await(countOf(db, "category_entity")), 3);
}

// A column an upgrade adds (cloud_table_id) or a query that lists columns in
// its own order must not move a value into its neighbour.
TEST_F(DatabaseTest, RowsAndChangeSetsAreMatchedToColumnsByName) {
    DbHelper::instance().init();
    auto db = DbHelper::instance().db();
    const auto rows = await(db->run([](SQLite::Database& d) {
        d.exec("ALTER TABLE category_entity ADD COLUMN cloud_table_id INTEGER NULL");
        d.exec("INSERT INTO category_entity (category_i_d, category_name, description, category_type, "
               "cloud_table_id) VALUES (1, 'Tea', 'Hot', 'T', 99)");
        // Lists the columns in the reverse of their declared order, with the undeclared one first.
        // Reading by position would put 99 into the category's key.
        return selectRows(d, "SELECT cloud_table_id, sort_order, is_active, image_location, category_type, "
                             "description, category_name, category_i_d FROM category_entity");
    }));
    ASSERT_EQ(rows.size(), 1u);
    const auto& t = db->categoryEntity();
    // isActive and sortOrder were not inserted and show their defaults, and the undeclared column
    // does not appear in the JSON.
    EXPECT_EQ(t.rowJson(t.readRow(rows.front())).dump(),
              R"({"categoryID":1,"categoryName":"Tea","description":"Hot","categoryType":"T",)"
              R"("imageLocation":null,"isActive":true,"sortOrder":0})");

    const auto& sub = db->subCategoryEntity();
    // Given in the wrong order on purpose: the change set sorts the names into declared positions,
    // so the key comes first and description second.
    const TableInfo::ChangeSet entries = sub.changeSetOf({{"description", "d"}, {"sub_category_i_d", 4}});
    const ColumnMap map = sub.changeSetColumns(entries);
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[0].column, "sub_category_i_d");
    EXPECT_EQ(map[0].value.toInt(), 4);
    EXPECT_EQ(map[1].column, "description");
    EXPECT_EQ(map[1].value.toString(), "d");
    EXPECT_EQ(sub.columnIndex("description"), 2);
    EXPECT_EQ(sub.columnIndex("cloud_table_id"), -1);
    // An unknown name throws instead of being dropped, so a misspelt column cannot lose its value
    // silently.
    EXPECT_THROW(sub.changeSetOf({{"cloud_table_id", 1}}), std::invalid_argument);
}
