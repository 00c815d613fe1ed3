/*
 * Checks what opening the local SQLite file does to files left at different schema versions: it
 * upgrades older ones step by step and refuses newer or damaged ones without changing them. A test
 * first builds a file with synthesise and may add rows to it, then opens it through DbHelper,
 * whose first statement triggers the upgrade. Afterwards it mostly looks at the file through a
 * separate SQLite connection, so that the result on disk counts and not the holder's view of it.
 * DbHelper is one instance for the whole process, so it has to be cleared between tests, and
 * between the rounds of a loop that reuses the path.
 */
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/table_dao.h"
#include "zt_database/database/app_database.h"
#include "zt_database/database/db_helper.h"
#include "zt_database/database/schema_migration.h"
#include "zt_database/entities/table_specs.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/log_capture.h"
#include "zt_testing/test_support.h"

#include <thread>

using namespace zt_database;
using zt_testing::await;

namespace {

bool hasTable(SQLite::Database& db, const char* table) {
    SQLite::Statement q(db, "SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name=?");
    q.bind(1, table);
    // COUNT(*) gives a row even when nothing matches, so a single step is enough and the column
    // can be read without checking for a result.
    q.executeStep();
    return q.getColumn(0).getInt() == 1;
}

bool hasColumn(SQLite::Database& db, const char* table, const char* column) {
    for (const auto& r : selectRows(db, QString("PRAGMA table_info(%1)").arg(table))) {
        if (r.value("name").toString() == column) return true;
    }
    return false;
}

bool hasIndex(SQLite::Database& db, const char* index) {
    SQLite::Statement q(db, "SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND name=?");
    q.bind(1, index);
    q.executeStep();
    return q.getColumn(0).getInt() == 1;
}

void dropColumn(SQLite::Database& db, const char* table, const char* column) {
    // SQLite throws on a DROP COLUMN for a table or column that is not there; the check turns that
    // case into no change.
    if (hasTable(db, table) && hasColumn(db, table, column)) {
        db.exec(std::string("ALTER TABLE ") + table + " DROP COLUMN " + column);
    }
}

// A file as an older version left it: the current schema with what the steps
// after `version` add taken away again.
void synthesise(const QString& path, int version) {
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    SchemaMigration::create(db);
    // Goes down from the current version, so the step added last is undone first: for version 17
    // it runs the cases from the current step down to 18 and leaves step 17's work in place. The
    // order matters, because some cases build on what a higher one left: case 20 makes the search
    // index that case 19 drops.
    for (int step = AppDatabase::schemaVersion; step > version; --step) {
        switch (step) {
            case 28:
                db.exec("DROP INDEX idx_product_entity_page_order");
                db.exec("DROP INDEX idx_order_entity_created_day");
                break;
            case 27: db.exec("DROP INDEX idx_customer_entity_count"); break;
            case 26:
                db.exec("DROP INDEX idx_order_entity_running");
                db.exec("DROP INDEX idx_order_item_entity_order_id");
                break;
            case 25: db.exec("DROP INDEX idx_hsn_code_tax_slab_mapping_hsn_code"); break;
            case 24: db.exec("DROP INDEX idx_sync_outbox_entity_is_synced"); break;
            case 22:
                // Before 22 the category indexes held the category alone and
                // the custom prices had none.
                db.exec("DROP INDEX idx_custom_price_detail_entity_list_product");
                // Index names are unique in a database, so the wider indexes must go before the
                // narrow ones can take their names. For still older files cases 16 and 14 drop
                // them again by these same names.
                db.exec("DROP INDEX idx_product_entity_category_id");
                db.exec("DROP INDEX idx_product_entity_sub_category_id");
                db.exec("CREATE INDEX idx_product_entity_category_id ON product_entity (category_i_d)");
                db.exec("CREATE INDEX idx_product_entity_sub_category_id ON product_entity (sub_category_i_d)");
                break;
            case 21:
                // Before 21 the three flags had no default.
                db.exec("DROP TABLE global_type_payment_account_i_d_mapping_entity");
                // SQLite cannot take a default off a column in place, so each table is dropped
                // while still empty and made again by hand. is_active is NOT NULL without a
                // DEFAULT here, so an insert that leaves it out fails; the same holds for the
                // flags of the two tables below.
                db.exec("CREATE TABLE \"global_type_payment_account_i_d_mapping_entity\" (\"account_i_d\" INTEGER NULL, "
                        "\"payments_u_i_display_text\" TEXT NULL, \"key\" TEXT NOT NULL, \"is_system_integrated\" "
                        "INTEGER NOT NULL DEFAULT 0 CHECK (\"is_system_integrated\" IN (0, 1)), \"is_active\" INTEGER NOT "
                        "NULL, \"print_name\" TEXT NULL, \"is_rounding_enabled\" INTEGER NOT NULL DEFAULT 0 CHECK "
                        "(\"is_rounding_enabled\" IN (0, 1)), PRIMARY KEY (\"key\"))");
                db.exec("DROP TABLE global_remark_entity");
                db.exec("CREATE TABLE \"global_remark_entity\" (\"ID\" INTEGER NOT NULL, \"remarkType\" TEXT NULL, "
                        "\"remarkTypeVal\" TEXT NULL, \"remark\" TEXT NULL, \"refundSecurity\" INTEGER NOT NULL CHECK "
                        "(\"refundSecurity\" IN (0, 1)), \"isActive\" INTEGER NOT NULL CHECK (\"isActive\" IN (0, 1)), "
                        "PRIMARY KEY (\"ID\"))");
                db.exec("DROP TABLE mapped_payment_terminal_entity");
                db.exec(R"(CREATE TABLE "mapped_payment_terminal_entity" ("device_id" INTEGER NOT NULL, "device_name" TEXT NULL, )"
                        R"("manufacturer" TEXT NULL, "model_number" TEXT NULL, "device_type" TEXT NULL, "serial_number" )"
                        R"(TEXT NULL, "device_serial_number" TEXT NULL, "description" TEXT NULL, "registration_time_local" )"
                        R"(TEXT NULL, "registration_time_utc" TEXT NULL, "registration_user" INTEGER NULL, )"
                        R"("last_updated_local" TEXT NULL, "last_updated_utc" TEXT NULL, "updation_user" TEXT NULL, )"
                        R"("timezone" TEXT NULL, "is_active" INTEGER NOT NULL, "mid" TEXT NULL, "tid" TEXT NULL, )"
                        R"("store_id" INTEGER NULL, "payment_provider" INTEGER NULL, PRIMARY KEY ("device_id")))");
                break;
            // The place of a case in the switch has no effect; the loop alone sets the order in
            // which the steps are undone.
            case 23: db.exec("DROP TABLE zeza_rovu_socket_event_key_entity"); break;
            case 20:
                // Version 19's search index: an FTS5 table kept by triggers.
                db.exec("CREATE VIRTUAL TABLE product_search_index USING fts5(haystack, tokenize = 'trigram')");
                // The tests ask whether the triggers and the table exist, not what they index, so
                // a constant SELECT will do as the body.
                db.exec("CREATE TRIGGER product_search_index_insert AFTER INSERT ON product_entity BEGIN SELECT 1; END");
                db.exec("CREATE TRIGGER product_search_index_delete AFTER DELETE ON product_entity BEGIN SELECT 1; END");
                db.exec("CREATE TRIGGER product_search_index_update AFTER UPDATE ON product_entity BEGIN SELECT 1; END");
                // A file created at 18 or 19 was made without the barcode index.
                db.exec("DROP INDEX idx_product_entity_barcode");
                break;
            case 19:
                // Takes away what case 20 has just made, since a file below 19 never had the
                // search index. The triggers need their own DROP: they belong to product_entity
                // and would outlive the search table.
                for (const char* trigger : {"insert", "delete", "update"})
                    db.exec(std::string("DROP TRIGGER product_search_index_") + trigger);
                db.exec("DROP TABLE product_search_index");
                break;
            case 18:
                dropColumn(db, "pending_payment_entity", "request_payload");
                break;
            case 17:
                dropColumn(db, "order_entity", "parent_order_i_d");
                // Takes the whole table, including whatever case 18 left of it, so that a file of
                // 16 lacks it entirely and step 17 has to create it.
                db.exec("DROP TABLE pending_payment_entity");
                break;
            case 16: db.exec("DROP INDEX idx_product_entity_sub_category_id"); break;
            case 15: db.exec("DROP TABLE sales_order_config_entity"); break;
            case 14: db.exec("DROP INDEX idx_product_entity_category_id"); break;
            case 13: db.exec("DROP TABLE weighing_scale_entity"); break;
            case 12: dropColumn(db, "order_entity", "num_receipt_prints"); break;
            case 10:
                dropColumn(db, "order_entity", "discount_details");
                dropColumn(db, "order_entity", "charges_details");
                db.exec("DROP TABLE hsn_code_list");
                db.exec("DROP TABLE hsn_code_tax_slab_mapping");
                break;
            case 9:
                dropColumn(db, "order_item_entity", "remarks");
                db.exec("DROP TABLE channel_entity");
                db.exec("DROP TABLE price_list_summary_entity");
                db.exec("DROP TABLE custom_price_detail_entity");
                break;
            case 8:
                db.exec("DROP TABLE sync_outbox_entity");
                dropColumn(db, "order_item_entity", "modifiers");
                break;
            case 7:
                dropColumn(db, "modifier_product_map_entity", "batch_variant_i_d");
                dropColumn(db, "order_item_entity", "bundle_items");
                break;
            case 5: dropColumn(db, "zeza_rovu_socket_sync_queue_entity", "table_id"); break;
            case 4: dropColumn(db, "zeza_rovu_socket_sync_queue_entity", "priority"); break;
            case 3: db.exec("DROP TABLE zeza_rovu_socket_sync_queue_entity"); break;
            case 2: dropColumn(db, "customer_entity", "country_code"); break;
            // Steps 6 and 11 have no case. The column that step 6 adds is not in a newly created
            // schema, so there is nothing to take away, and the test for version 10 makes the old
            // order transaction table itself.
            default: break;
        }
    }
    // Written last, over whatever number the creation left. This number tells the opening which
    // steps are still to run, so it must match what the loop took away.
    db.exec("PRAGMA user_version = " + std::to_string(version));
}

// Gives each test a document folder of its own and empties the process-wide holder afterwards. The
// folder is a member, so it outlives TearDown and is still there while the holder lets go of its
// file.
class UpgradeTest : public ::testing::Test {
protected:
    void SetUp() override {
        zt_testing::useTestDatabase(docs.path(), "dev");
        // SQLite creates a missing file but not a missing folder, and synthesise writes here
        // before the holder has opened anything.
        QDir().mkpath(folder());
    }
    void TearDown() override {
        // There may be nothing to clear: some loops clear the holder themselves, and a failed
        // assertion can end a test before init.
        if (DbHelper::instance().hasDatabase()) await(DbHelper::instance().clearDatabase());
    }
    // Must be the place where the holder looks for its file under the folder and the "dev" name
    // given in SetUp. Otherwise the holder would open some other file and the one built by
    // synthesise would never be upgraded.
    QString folder() const { return docs.file(".sellory/dev"); }
    QString path() const { return folder() + "/db.sqlite"; }

    // Opens the file through the holder (the opening runs the upgrade) and
    // gives back the statements the opening ran.
    QStringList open() {
        DbHelper::instance().init();
        auto db = DbHelper::instance().db();
        auto statements = std::make_shared<QStringList>();
        auto mutex = std::make_shared<std::mutex>();
        // Set before the first run, because that run opens the file and the opening's own
        // statements are wanted. The lambda shares ownership of the list and the mutex, since the
        // connection keeps it after this method has returned and may still call it for later
        // statements.
        db->connection().setStatementObserver([statements, mutex](const QString& sql) {
            std::lock_guard lock(*mutex);
            statements->append(sql);
        });
        // The body is empty because any statement block makes the connection open the file; a
        // failed upgrade comes out of await as an exception.
        await(db->run([](SQLite::Database&) {}));
        // The lock is held while the list is copied, so that a statement noted at the same moment
        // cannot change it halfway.
        std::lock_guard lock(*mutex);
        return *statements;
    }

    zt_testing::TempFolder docs;
};

int versionOf(const QString& path) {
    // Read-only, so a missing file throws instead of being created with version 0.
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    return SchemaMigration::userVersion(db);
}

}  // namespace

TEST_F(UpgradeTest, CurrentFileRunsNoStepAndEveryOpeningStartsWithTheJournalStatement) {
    synthesise(path(), AppDatabase::schemaVersion);
    const QStringList ran = open();
    // Stops the test here, since front() on an empty list is undefined.
    ASSERT_FALSE(ran.isEmpty());
    EXPECT_EQ(ran.front(), "PRAGMA journal_mode=WAL;");
    // filter keeps each statement that contains the text anywhere, so this also catches an ALTER
    // or CREATE in the middle of a longer text.
    EXPECT_EQ(ran.filter("ALTER").size() + ran.filter("CREATE").size(), 0);
    EXPECT_EQ(versionOf(path()), AppDatabase::schemaVersion);
}

TEST_F(UpgradeTest, Version17RunsStep18) {
    synthesise(path(), 17);
    const QStringList ran = open();
    // Step 21's table rebuilds rename; the only column added is step 18's.
    EXPECT_EQ(ran.filter("ADD COLUMN").size(), 1);
    EXPECT_EQ(ran.filter("ADD COLUMN").front(),
              "ALTER TABLE pending_payment_entity ADD COLUMN request_payload TEXT NULL");
    EXPECT_EQ(versionOf(path()), AppDatabase::schemaVersion);
    SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
    // synthesise dropped this index, as it does for versions below 20, so finding it shows that
    // the upgrade built it.
    EXPECT_TRUE(hasIndex(db, "idx_product_entity_barcode"));
}

// Without the index every exact barcode scan reads the whole product table.
TEST_F(UpgradeTest, AVersion18Or19FileWithoutTheBarcodeIndexHasItAfterOpening) {
    for (const int version : {18, 19}) {
        SCOPED_TRACE(version);
        // Each round starts from no file: on a leftover one the schema would be created over
        // tables that already exist.
        QFile::remove(path());
        synthesise(path(), version);
        {
            SQLite::Database before(path().toStdString(), SQLite::OPEN_READONLY);
            // Guards the test itself: if the index were there beforehand, finding it after the
            // opening would prove nothing.
            ASSERT_FALSE(hasIndex(before, "idx_product_entity_barcode"));
        }
        open();
        SQLite::Database after(path().toStdString(), SQLite::OPEN_READONLY);
        EXPECT_TRUE(hasIndex(after, "idx_product_entity_barcode"));
        EXPECT_EQ(SchemaMigration::userVersion(after), AppDatabase::schemaVersion);
    }
}

// Rows written before keep their values; a write that leaves the flags out
// stores the defaults instead of failing on NOT NULL.
TEST_F(UpgradeTest, Version20GivesThePaymentModesRemarksAndTerminalsTheirFlagDefaults) {
    synthesise(path(), 20);
    {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
        // Stores 0 although the new default is 1, so the check after the upgrade can tell a kept
        // value from one that the rebuild filled in.
        db.exec("INSERT INTO global_type_payment_account_i_d_mapping_entity (key, is_active) VALUES ('PAYMENT_CARD', 0)");
        // Shows that the old table really has no defaults. The refused insert leaves no row, so ID
        // 1 is still free for the insert after the upgrade.
        EXPECT_THROW(db.exec("INSERT INTO global_remark_entity (ID) VALUES (1)"), SQLite::Exception);
    }
    const QStringList ran = open();
    // A rebuild ends by renaming a table, so three renames mean one rebuild for each of the three
    // tables.
    EXPECT_EQ(ran.filter("RENAME TO").size(), 3);
    SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
    EXPECT_EQ(SchemaMigration::userVersion(db), AppDatabase::schemaVersion);
    db.exec("INSERT INTO global_type_payment_account_i_d_mapping_entity (key) VALUES ('PAYMENT_CASH')");
    db.exec("INSERT INTO global_remark_entity (ID, remark) VALUES (1, 'Wrong item')");
    db.exec("INSERT INTO mapped_payment_terminal_entity (device_id) VALUES (5)");
    // The inner SELECT sorts the keys so that the joined text comes out in a fixed order. The card
    // row keeps its 0 and the new cash row takes the default 1.
    EXPECT_EQ(db.execAndGet("SELECT group_concat(key || '=' || is_active, ',') FROM (SELECT * FROM "
                            "global_type_payment_account_i_d_mapping_entity ORDER BY key)")
                  .getString(),
              "PAYMENT_CARD=0,PAYMENT_CASH=1");
    // The remark's two flags default to 0, unlike those of the payment modes and terminals, which
    // default to 1.
    EXPECT_EQ(db.execAndGet("SELECT refundSecurity || ',' || isActive FROM global_remark_entity").getString(), "0,0");
    EXPECT_EQ(db.execAndGet("SELECT is_active FROM mapped_payment_terminal_entity").getInt(), 1);
    EXPECT_TRUE(hasColumn(db, "mapped_payment_terminal_entity", "payment_provider"));
    // A leftover helper table would mean that the rebuild had not finished its clean-up.
    EXPECT_FALSE(hasTable(db, "global_remark_entity_before_rebuild"));
}

// A file of 21 gets the category indexes in the page order and the custom
// prices' index, as a new file has them; its rows stay.
TEST_F(UpgradeTest, Version21RemakesTheCategoryIndexesInPageOrderAndIndexesTheCustomPrices) {
    // Gives the name and the CREATE text of the idx_ indexes in name order, so two files can be
    // compared as lists. Because the text is included, an index with the right name but other
    // columns counts as a difference.
    const auto indexSql = [](const QString& file) {
        SQLite::Database db(file.toStdString(), SQLite::OPEN_READONLY);
        QStringList out;
        for (const auto& r : selectRows(db, "SELECT name || '|' || sql AS s FROM sqlite_master WHERE type = 'index' "
                                            "AND name LIKE 'idx_%' ORDER BY name"))
            out << r.value("s").toString();
        return out;
    };
    const QString fresh = docs.file("fresh.sqlite");
    {
        SQLite::Database db(fresh.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        SchemaMigration::create(db);
    }
    synthesise(path(), 21);
    {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
        ASSERT_FALSE(hasIndex(db, "idx_custom_price_detail_entity_list_product"));
        db.exec("INSERT INTO price_list_summary_entity (id, price_rule) VALUES (7, 'CUSTOM')");
        db.exec("INSERT INTO custom_price_detail_entity (id, price_list_i_d, product_i_d, price) VALUES (1, 7, 5, 9.5)");
    }
    // The old file must differ before the opening, or the equality afterwards would hold without
    // any step having run.
    ASSERT_NE(indexSql(path()), indexSql(fresh));
    const QStringList ran = open();
    // Step 22 makes three, steps 24, 25 and 27 one each, and steps 26 and 28 two each: 3 + 3 + 4 =
    // 10. The barcode index is not among them, since a file of 21 already has it. A new step that
    // adds an index changes this number.
    EXPECT_EQ(ran.filter("CREATE INDEX").size(), 10)
        << "the two category indexes, the custom prices', the outbox's, the tax slabs' codes, the running orders', "
           "the order lines' order id, the customers' count, the catalogue's page order and the orders' day";
    EXPECT_EQ(versionOf(path()), AppDatabase::schemaVersion);
    EXPECT_EQ(indexSql(path()), indexSql(fresh));
    SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("SELECT price FROM custom_price_detail_entity WHERE product_i_d = 5").getDouble(), 9.5);
}

// A till that kept a year of sales at 27 gets the catalogue's page order and
// the orders' day indexed at its next start, its rows kept, and the day's
// read and the first page then go by them.
TEST_F(UpgradeTest, Version27IndexesTheCataloguePageOrderAndTheOrdersDay) {
    synthesise(path(), 27);
    {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
        ASSERT_FALSE(hasIndex(db, "idx_product_entity_page_order"));
        ASSERT_FALSE(hasIndex(db, "idx_order_entity_created_day"));
        // The two orders lie on neighbouring days, so the read for the 31st has to leave K1 out.
        db.exec("INSERT INTO order_entity (order_i_d, table_i_d, order_type, order_status, customer_details, "
                "billing_user_i_d, billing_user_name, creation_date_local) VALUES "
                "('K1', 1, 'TAKE_AWAY', 'ORST_DELIVERED', '', -1, '', '2026-12-30 21:00:00'), "
                "('K2', 2, 'TAKE_AWAY', 'ORST_DELIVERED', '', -1, '', '2026-12-31 09:15:00')");
    }
    const QStringList ran = open();
    EXPECT_EQ(ran.filter("CREATE INDEX").size(), 2) << ran.join('\n').toStdString();
    EXPECT_EQ(versionOf(path()), AppDatabase::schemaVersion);
    // Both ends are the same day, so this also shows that the last day is included in the range.
    const auto day = await(OrderDao(DbHelper::instance().db()).getCreatedOnDays("2026-12-31", "2026-12-31"));
    ASSERT_EQ(day.size(), 1u);
    EXPECT_EQ(day.front().orderID, "K2");
    SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
    EXPECT_TRUE(hasIndex(db, "idx_product_entity_page_order"));
    EXPECT_TRUE(hasIndex(db, "idx_order_entity_created_day"));
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM order_entity").getInt(), 2);
    // Joins the detail column of SQLite's query plan into one text; that column names the index
    // which a query goes by, if it uses one.
    const auto planOf = [&db](const std::string& sql) {
        QStringList details;
        for (const auto& r : selectRows(db, QString::fromStdString("EXPLAIN QUERY PLAN " + sql)))
            details << r.value("detail").toString();
        return details.join(' ');
    };
    EXPECT_TRUE(planOf(std::string("SELECT * FROM order_entity WHERE ") + kCreatedOnDays)
                    .contains("idx_order_entity_created_day"));
    // SQLite matches an indexed expression only when the query writes it the same way, so the CAST
    // is part of what is tested and not just a means of sorting.
    EXPECT_TRUE(planOf("SELECT * FROM product_entity WHERE is_active = 1 ORDER BY CAST(product_i_d AS INTEGER) LIMIT 50")
                    .contains("idx_product_entity_page_order"));
}

TEST_F(UpgradeTest, Version16AddsTheParentIdAndCreatesTheWholePendingPaymentTable) {
    synthesise(path(), 16);
    const QStringList ran = open();
    // Step 17 creates the table in its present form, request_payload included. Step 18 must then
    // skip its ALTER, which would fail on a column that already exists. The two filters together
    // keep only statements that contain both texts.
    EXPECT_EQ(ran.filter("request_payload TEXT NULL").filter("ALTER").size(), 0);
    SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
    EXPECT_TRUE(hasColumn(db, "order_entity", "parent_order_i_d"));
    EXPECT_EQ(selectRows(db, "PRAGMA table_info(pending_payment_entity)").size(), 8u);
    EXPECT_TRUE(hasIndex(db, "idx_product_entity_sub_category_id"));
    EXPECT_TRUE(hasIndex(db, "idx_product_entity_barcode"));
    EXPECT_EQ(SchemaMigration::userVersion(db), AppDatabase::schemaVersion);
}

TEST_F(UpgradeTest, QueueTableStepsFollowTheStoredVersion) {
    struct Case {
        int version;
        int alters;  // ALTER statements on the queue table
        bool created;
    };
    // From 2, step 3 creates the table with both columns, so steps 4 and 5 have nothing to add.
    // From 3 the table exists without priority and table_id, which gives two ALTERs; from 4 only
    // table_id is missing, which gives one; from 5 neither is.
    for (const Case c : {Case{2, 0, true}, Case{3, 2, false}, Case{4, 1, false}, Case{5, 0, false}}) {
        SCOPED_TRACE(c.version);
        QFile::remove(path());
        synthesise(path(), c.version);
        const QStringList ran = open();
        EXPECT_EQ(ran.filter("ALTER TABLE zeza_rovu_socket_sync_queue_entity").size(), c.alters);
        EXPECT_EQ(ran.filter("CREATE TABLE IF NOT EXISTS \"zeza_rovu_socket_sync_queue_entity\"").size(),
                  c.created ? 1 : 0);
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
        EXPECT_TRUE(hasColumn(db, "zeza_rovu_socket_sync_queue_entity", "priority"));
        EXPECT_TRUE(hasColumn(db, "zeza_rovu_socket_sync_queue_entity", "table_id"));
        // This column comes from step 6, which runs for all four starting versions.
        EXPECT_TRUE(hasColumn(db, "table_entity", "cloud_table_id"));
        EXPECT_TRUE(hasColumn(db, "customer_entity", "country_code"));
        EXPECT_EQ(SchemaMigration::userVersion(db), AppDatabase::schemaVersion);
        // The holder must let go of this round's file before the next round builds another at the
        // same path. The folder is made again in case clearing removed it too.
        await(DbHelper::instance().clearDatabase());
        QDir().mkpath(folder());
    }
}

TEST_F(UpgradeTest, Version10LosesOnlyTheOrderTransactionRows) {
    synthesise(path(), 10);
    {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
        // The table as an old version had it, with a payment line in it.
        db.exec("DROP TABLE order_transaction_entity");
        db.exec("CREATE TABLE order_transaction_entity (local_id INTEGER PRIMARY KEY, order_i_d TEXT)");
        db.exec("INSERT INTO order_transaction_entity (order_i_d) VALUES ('o1')");
        // A row in an unrelated table, to show that the upgrade empties the order transactions and
        // nothing here.
        db.exec("INSERT INTO state_entity (id, state_name, country, short_code, is_active) VALUES (1, 'Goa', "
                "'IN', 'GA', 1)");
    }
    open();
    SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM order_transaction_entity").getInt(), 0);
    // The old table had two columns, so 40 shows that it was made anew and not merely emptied.
    EXPECT_EQ(selectRows(db, "PRAGMA table_info(order_transaction_entity)").size(), 40u);
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM state_entity").getInt(), 1);
    // dflt_value holds the default as SQL text, hence the comparison with '0' in quotes. The query
    // counts 1 only if the column exists and has that default.
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM pragma_table_info('order_entity') WHERE name = "
                            "'num_receipt_prints' AND dflt_value = '0'")
                  .getInt(),
              1);
}

namespace {

// The file must reach the user as a clear refusal, reach support as an error
// under "Database", and stay on disk byte for byte.
void expectRefusedAndKept(const QString& path, const QByteArray& before, const char* messageStart) {
    // Takes errors only, so ordinary messages from the opening do not disturb the count below. The
    // log engine has to be set up before the first attempt, or the error would have nowhere to go.
    auto collect = std::make_shared<zt_testing::CollectingStrategy>(zt_logging::LogLevel::error);
    await(zt_logging::LogEngine::instance().initialize("Sellory", "dev", zt_logging::LogContext::object(), {collect}));
    DbHelper::instance().init();
    auto db = DbHelper::instance().db();
    // Two attempts, yet a single event is expected below: the second must be refused with the same
    // message but not be logged again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            await(db->run([](SQLite::Database&) {}));
            // Reached only if the opening succeeded. ADD_FAILURE records the failure and goes on,
            // so the closing and the checks below still run.
            ADD_FAILURE() << "opened";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromUtf8(messageStart))) << e.what();
        }
    }
    // Closing has to work even though the file was never opened successfully, and it ends the
    // connection before the bytes are compared.
    await(db->close());
    ASSERT_EQ(collect->events.size(), 1u);
    EXPECT_EQ(collect->events.front().tag, "Database");
    EXPECT_EQ(collect->events.front().level, zt_logging::LogLevel::error);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    // The log engine is shared by the whole process; without the reset, later tests would go on
    // logging into this collector.
    zt_logging::LogEngine::instance().resetForTesting();
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST_F(UpgradeTest, NewerFileIsRefusedAndKeptAsItIs) {
    synthesise(path(), AppDatabase::schemaVersion);
    {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
        // The journal mode is kept in the file's header. It must be set before the bytes are
        // taken, because an opening starts with the same statement and would otherwise change the
        // header itself.
        db.exec("PRAGMA journal_mode=WAL;");  // as a newer build leaves it
        db.exec("PRAGMA user_version = " + std::to_string(AppDatabase::schemaVersion + 1));
    }
    // The writing connection is closed by now, and closing the last connection in WAL mode moves
    // its changes into the main file, so these bytes hold the raised version. The temporary array
    // behind constData() lives until the call returns.
    expectRefusedAndKept(path(), bytesOf(path()),
                         QStringLiteral("This local database was written by a newer version of the app (schema version "
                                        "%1; this version reads up to %2).")
                             .arg(AppDatabase::schemaVersion + 1)
                             .arg(AppDatabase::schemaVersion)
                             .toUtf8()
                             .constData());
    EXPECT_EQ(versionOf(path()), AppDatabase::schemaVersion + 1);
}

TEST_F(UpgradeTest, CorruptFileIsRefusedLoggedAndNeverDeleted) {
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The bytes lack SQLite's file header, so SQLite refuses the file as soon as it reads it.
        file.write(QByteArray(8192, 'x'));
    }
    expectRefusedAndKept(path(), QByteArray(8192, 'x'), "The local database file is damaged and cannot be opened.");
}

// Another connection on the file (the background dispatcher's) holds the
// write lock while this one opens and has an upgrade to run.
TEST_F(UpgradeTest, OpeningWhileAnotherConnectionWritesWaitsOrFailsClearlyAndRetries) {
    synthesise(path(), 17);
    SQLite::Database other(path().toStdString(), SQLite::OPEN_READWRITE);
    other.exec("PRAGMA journal_mode=WAL;");
    // IMMEDIATE takes the write lock at once, without waiting for a first write.
    other.exec("BEGIN IMMEDIATE");

    DbHelper::instance().init();
    auto db = DbHelper::instance().db();
    // A short wait keeps the expected failure quick; it must be set before the first run, which
    // opens the file.
    db->connection().setBusyTimeout(100);
    EXPECT_THROW(await(db->run([](SQLite::Database&) {})), DatabaseBusyError);
    // Can be read while the other connection still holds its lock, because in WAL mode a writer
    // does not block readers. The file is unchanged, so the upgrade can start again from 17.
    EXPECT_EQ(versionOf(path()), 17);

    // Within the timeout: the opening waits and then upgrades.
    std::thread release([&other] {
        // Longer than the 100 ms that failed above, so the second opening succeeds only if it uses
        // the longer wait set below.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.exec("COMMIT");
    });
    db->connection().setBusyTimeout(DatabaseConnection::defaultBusyTimeoutMs);
    // The same db object is tried again: a busy failure must not stick to it, or the app would
    // need a restart once the lock is gone.
    EXPECT_NO_THROW(await(db->run([](SQLite::Database&) {})));
    // The thread uses other by reference, so it has to end before other goes out of scope.
    // EXPECT_NO_THROW catches a failure above, which makes sure that this line is reached.
    release.join();
    EXPECT_EQ(versionOf(path()), AppDatabase::schemaVersion);
}

TEST_F(UpgradeTest, AFailingStepLeavesTheVersionBeforeItAndFailsEveryStatement) {
    synthesise(path(), 11);
    {
        // Step 12 will find its column already there and fail.
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("ALTER TABLE order_entity ADD COLUMN num_receipt_prints INTEGER NOT NULL DEFAULT 0");
    }
    DbHelper::instance().init();
    auto db = DbHelper::instance().db();
    EXPECT_THROW(await(db->run([](SQLite::Database&) {})), std::exception);
    // The second statement must fail as well: a failed upgrade must not leave a half-upgraded
    // database open for use.
    EXPECT_THROW(await(db->run([](SQLite::Database&) {})), std::exception);
    await(db->close());
    // Still 11, so a later opening would begin again at the step that failed.
    EXPECT_EQ(versionOf(path()), 11);
    SQLite::Database check(path().toStdString(), SQLite::OPEN_READONLY);
    EXPECT_FALSE(hasTable(check, "weighing_scale_entity"));  // step 13 never ran
}

TEST_F(UpgradeTest, ForeignKeysAreDeclaredButNotEnforced) {
    open();
    auto db = DbHelper::instance().db();
    const auto left = await(db->run([](SQLite::Database& d) {
        d.exec("INSERT INTO price_list_summary_entity (id, list_name, list_description, item_count, price_rule, "
               "margin_type, margin_value) VALUES (1, 'a', 'b', 1, 'r', 't', 1.0)");
        // List 99 does not exist, and the row is accepted all the same.
        d.exec("INSERT INTO custom_price_detail_entity (id, price_list_i_d, product_i_d, variant_i_d, product_name, "
               "price, price_remarks) VALUES (1, 99, 1, 1, 'p', 1.0, 'r')");
        d.exec("INSERT INTO custom_price_detail_entity (id, price_list_i_d, product_i_d, variant_i_d, product_name, "
               "price, price_remarks) VALUES (2, 1, 1, 1, 'p', 1.0, 'r')");
        // Removes the list that row 2 refers to. Enforced keys would refuse this or act on the
        // row; both rows remain, so the result is 2.
        d.exec("DELETE FROM price_list_summary_entity");
        return d.execAndGet("SELECT COUNT(*) FROM custom_price_detail_entity").getInt();
    }));
    EXPECT_EQ(left, 2);
}

TEST_F(UpgradeTest, Version1RunsEveryStepAndEndsWithTheWholeSchema) {
    synthesise(path(), 1);
    {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("INSERT INTO state_entity (id, state_name, country, short_code, is_active) VALUES (5, 'Goa', "
                "'IN', 'GA', 1)");
    }
    const QStringList ran = open();
    EXPECT_EQ(ran.filter("ALTER TABLE customer_entity ADD COLUMN country_code").size(), 1);
    SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(SchemaMigration::userVersion(db), AppDatabase::schemaVersion);
    // Compares the file with the declared tables and columns, so a column added to a spec without
    // an upgrade step for it fails here. A missing table ends the test, since checking its columns
    // would only repeat the failure.
    for (const TableSpec& spec : allTableSpecs()) {
        SCOPED_TRACE(spec.sqlName);
        ASSERT_TRUE(hasTable(db, spec.sqlName));
        for (const ColumnSpec& column : spec.columns) EXPECT_TRUE(hasColumn(db, spec.sqlName, column.sql)) << column.sql;
    }
    EXPECT_TRUE(hasIndex(db, "idx_product_entity_category_id"));
    EXPECT_TRUE(hasIndex(db, "idx_product_entity_sub_category_id"));
    EXPECT_TRUE(hasIndex(db, "idx_product_entity_barcode"));
    // Step 6's column, which nothing declares, and the rows already there.
    EXPECT_TRUE(hasColumn(db, "table_entity", "cloud_table_id"));
    EXPECT_TRUE(hasColumn(db, "order_entity", "cloud_table_id"));
    EXPECT_EQ(db.execAndGet("SELECT state_name FROM state_entity WHERE id = 5").getString(), "Goa");
}

TEST_F(UpgradeTest, NewFileHasNoCloudTableIdAnywhere) {
    open();
    SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
    // Joins each table with its own column list, so one query looks through the whole schema. A
    // new file is created directly and runs no step 6, which is where older files get this column.
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM sqlite_master m, pragma_table_info(m.name) c WHERE m.type = "
                            "'table' AND c.name = 'cloud_table_id'")
                  .getInt(),
              0);
    EXPECT_EQ(SchemaMigration::userVersion(db), AppDatabase::schemaVersion);
}

TEST_F(UpgradeTest, DiningTablesOfAFileFromVersion5ReadAndWriteBesideTheUndeclaredColumn) {
    synthesise(path(), 5);
    {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("INSERT INTO table_entity (table_i_d, tableName, room_i_d, floor_i_d, store_i_d, table_type_i_d, "
                "created_by, timezone, seat_count_max) VALUES (1, 'T1', 2, 1, 9, 3, 4, 'Asia/Kolkata', 6)");
    }
    open();
    TableDao dao(DbHelper::instance().db());
    zt_core::TableDTO dto;
    dto.tableID = 2;
    dto.tableName = "T2";
    dto.currentTableStatus = "OPEN";
    // The table has a column that the entity does not declare. An INSERT without column names
    // would fail here, since SQLite wants one value for each column of the table.
    await(dao.insertDto(dto));
    EXPECT_EQ(await(dao.getAll()).size(), 2u);
    // The result is the number of rows changed, so 1 means that table 1, written before the
    // upgrade, was found.
    EXPECT_EQ(await(dao.updateTableStatus("BILL_PRINTED", 1, {.billAmount = 10.0})), 1);
    // Gives back 11, the id that the next call needs to undo the split.
    EXPECT_EQ(await(dao.splitTables({1, "11", "T1-A", 11, 2, 4})), 11);
    EXPECT_TRUE(await(dao.unSplitTable(11)));
    await(dao.replaceLayout({}, {}, {dto}));
    // Table 2 was the only one passed to replaceLayout, and its status can still be read after the
    // layout was written again.
    EXPECT_EQ(await(dao.getTableState(2)), "OPEN");
    SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
    EXPECT_TRUE(hasColumn(db, "table_entity", "cloud_table_id"));
}

// Version 19's search index is dropped with its triggers (the products stay,
// and writing them no longer touches an index); an older file never gets it.
TEST_F(UpgradeTest, Version19DropsTheSearchIndexAndAnOlderFileNeverBuildsIt) {
    for (const int version : {19, 18}) {
        SCOPED_TRACE(version);
        QFile::remove(path());
        synthesise(path(), version);
        {
            SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
            // Checks the built file in both rounds: 19 has the search index, 18 does not.
            EXPECT_EQ(hasTable(db, "product_search_index"), version == 19);
            db.exec("INSERT INTO product_entity (product_i_d, product_name, price_includes_taxes, "
                    "is_inventory_managed) VALUES ('7', 'Masala Chai', 1, 1)");
        }
        const QStringList ran = open();
        // Only a file that stood at 19 has something to drop. One from 18 passes both steps
        // without the index being built or dropped.
        EXPECT_EQ(ran.filter("DROP TABLE IF EXISTS product_search_index").size(), version == 19 ? 1 : 0);
        EXPECT_EQ(ran.filter("product_search_index").filter("CREATE").size(), 0);
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
        EXPECT_EQ(SchemaMigration::userVersion(db), AppDatabase::schemaVersion);
        EXPECT_FALSE(hasTable(db, "product_search_index"));
        EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger'").getInt(), 0);
        EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM product_entity").getInt(), 1);
        // A trigger left behind would run on this update, so the write must go through with the
        // search table gone.
        db.exec("UPDATE product_entity SET product_name = 'Ginger Tea'");
        await(DbHelper::instance().clearDatabase());
        QDir().mkpath(folder());
    }
}
