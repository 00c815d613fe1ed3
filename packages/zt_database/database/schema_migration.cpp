#include "zt_database/database/schema_migration.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include "zt_database/database/app_database.h"
#include "zt_database/entities/sql_types.h"
#include "zt_database/entities/table_specs.h"

namespace zt_database {

namespace {

// A category's or sub-category's page is read in the catalogue's default
// order (the product id as a number): with that order in the index a page of
// 50 walks 50 entries instead of sorting the whole category. Before version
// 22 both indexes held the id of the category alone.
const char* kCategoryIndex =
    "CREATE INDEX IF NOT EXISTS idx_product_entity_category_id ON product_entity (category_i_d, CAST(product_i_d AS "
    "INTEGER))";
const char* kSubCategoryIndex =
    "CREATE INDEX IF NOT EXISTS idx_product_entity_sub_category_id ON product_entity (sub_category_i_d, "
    "CAST(product_i_d AS INTEGER))";

// The backup badge counts the tasks still to send on every outbox change: with
// this index that count reads the few unsynced entries, not every stored task.
const char* kOutboxSyncedIndex =
    "CREATE INDEX IF NOT EXISTS idx_sync_outbox_entity_is_synced ON sync_outbox_entity (is_synced)";

// The tax slab viewer pages the distinct codes and reads a page's slabs by
// code: with the index neither reads the whole table.
const char* kHsnSlabCodeIndex =
    "CREATE INDEX IF NOT EXISTS idx_hsn_code_tax_slab_mapping_hsn_code ON hsn_code_tax_slab_mapping (hsn_code)";

// The running orders' list reads the few running rows of a till that keeps
// every order it has sold, and then their lines by order id: without these
// both read the whole tables.
QString runningOrderIndex() {
    return QStringLiteral("CREATE INDEX IF NOT EXISTS idx_order_entity_running ON order_entity (order_i_d) WHERE ") +
           QString::fromLatin1(kRunningOrderCondition);
}
const char* kOrderItemOrderIndex =
    "CREATE INDEX IF NOT EXISTS idx_order_item_entity_order_id ON order_item_entity (order_i_d)";

// The customers list counts the stored customers each time it opens: COUNT(*)
// walks this index of the ids alone, a few pages, where the table itself
// (every column of every customer) is thousands. Reads by id still go by the
// table's own key.
const char* kCustomerCountIndex =
    "CREATE INDEX IF NOT EXISTS idx_customer_entity_count ON customer_entity (customer_i_d)";

// The catalogue's default order (the product id as a number) over all the
// products: the stock and billing grids' first page walks its first entries
// instead of sorting the whole table on every page.
const char* kProductPageOrderIndex =
    "CREATE INDEX IF NOT EXISTS idx_product_entity_page_order ON product_entity (CAST(product_i_d AS INTEGER))";

// The day's summary reads one day's orders out of every order the till has
// kept: by the day of the local creation time, the expression the read
// compares (kCreatedOnDays), so a year of orders is not scanned for one day.
const char* kOrderCreatedDayIndex =
    "CREATE INDEX IF NOT EXISTS idx_order_entity_created_day ON order_entity (substr(creation_date_local, 1, 10))";

// Serves a page's or cart's custom prices of one list (a list may map the
// whole catalogue).
const char* kCustomPriceIndex =
    "CREATE INDEX IF NOT EXISTS idx_custom_price_detail_entity_list_product ON custom_price_detail_entity "
    "(price_list_i_d, product_i_d)";

// Serves the exact barcode match of a scan (a substring match reads the
// whole table).
const char* kBarcodeIndex = "CREATE INDEX IF NOT EXISTS idx_product_entity_barcode ON product_entity (barcode)";

// Version 19 kept an FTS5 trigram index of the product texts by triggers on
// product_entity; it cost more than the rest of a catalogue download to keep
// (every row's texts tokenized on every write) and was replaced by the
// accessor's search mirror in memory (daos/product_search_index.h). Version
// 20 drops it.
const QStringList kRetiredSearchIndexDrops = {
    "DROP TRIGGER IF EXISTS product_search_index_insert",
    "DROP TRIGGER IF EXISTS product_search_index_delete",
    "DROP TRIGGER IF EXISTS product_search_index_update",
    "DROP TABLE IF EXISTS product_search_index",
};

QString createStatementOf(const char* sqlName) {
    const TableSpec* spec = tableSpecByName(QString::fromUtf8(sqlName));
    return TableInfo(nullptr, *spec).createStatement();
}

// SQLite cannot change a column's default in place: the table is made again
// under its current declaration and its rows copied over, column by column.
QStringList rebuildStatementsOf(const char* sqlName) {
    const QString name = QString::fromUtf8(sqlName);
    const TableInfo table(nullptr, *tableSpecByName(name));
    QStringList columns;
    for (const Column& c : table.columns()) columns << quoteIdentifier(c.sqlName());
    const QString list = columns.join(QStringLiteral(", "));
    const QString old = quoteIdentifier(name + QStringLiteral("_before_rebuild"));
    return {QStringLiteral("DROP TABLE IF EXISTS ") + old,
            QStringLiteral("ALTER TABLE ") + quoteIdentifier(name) + QStringLiteral(" RENAME TO ") + old,
            table.createStatement(),
            QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(quoteIdentifier(name), list, old),
            QStringLiteral("DROP TABLE ") + old};
}

// Version 21: the payment modes' and mapped terminals' "is_active" default to
// 1, the remarks' two flags to false, so a write that leaves them out stores
// a value instead of failing on NOT NULL.
QStringList defaultFlagsStatements() {
    QStringList statements;
    for (const char* table :
         {"global_type_payment_account_i_d_mapping_entity", "global_remark_entity", "mapped_payment_terminal_entity"})
        statements += rebuildStatementsOf(table);
    return statements;
}

void setUserVersion(SQLite::Database& db, int version) {
    db.exec("PRAGMA user_version = " + std::to_string(version) + ";");
}

}  // namespace

int SchemaMigration::userVersion(SQLite::Database& db) {
    return db.execAndGet("PRAGMA user_version;").getInt();
}

void SchemaMigration::onOpen(SQLite::Database& db) {
    const int stored = userVersion(db);
    if (stored == AppDatabase::schemaVersion) return;
    if (stored == 0) {
        create(db);
    } else if (stored > AppDatabase::schemaVersion) {
        // Relabelling it would let this build write rows into tables it does
        // not know the shape of, and hand the newer build a file it would
        // then try to upgrade again.
        throw NewerDatabaseError(
            QStringLiteral("This local database was written by a newer version of the app (schema version %1; this "
                           "version reads up to %2). Please update the app; the file has been kept unchanged.")
                .arg(stored)
                .arg(AppDatabase::schemaVersion)
                .toStdString());
    } else {
        upgrade(db, stored);
    }
}

void SchemaMigration::create(SQLite::Database& db) {
    SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
    for (const TableSpec& spec : allTableSpecs()) {
        db.exec(TableInfo(nullptr, spec).createStatement().toStdString());
    }
    db.exec(kCategoryIndex);
    db.exec(kSubCategoryIndex);
    db.exec(kBarcodeIndex);
    db.exec(kCustomPriceIndex);
    db.exec(kOutboxSyncedIndex);
    db.exec(kHsnSlabCodeIndex);
    db.exec(runningOrderIndex().toStdString());
    db.exec(kOrderItemOrderIndex);
    db.exec(kCustomerCountIndex);
    db.exec(kProductPageOrderIndex);
    db.exec(kOrderCreatedDayIndex);
    setUserVersion(db, AppDatabase::schemaVersion);
    transaction.commit();
}

QStringList SchemaMigration::stepStatements(int step, int v) {
    switch (step) {
        case 2:
            if (v < 2) return {"ALTER TABLE customer_entity ADD COLUMN country_code TEXT NULL"};
            break;
        case 3:
            if (v < 3) return {createStatementOf("zeza_rovu_socket_sync_queue_entity")};
            break;
        case 4:
            if (v == 3)
                return {"ALTER TABLE zeza_rovu_socket_sync_queue_entity ADD COLUMN priority INTEGER NOT NULL "
                        "DEFAULT 100"};
            break;
        case 5:
            if (v == 3 || v == 4) return {"ALTER TABLE zeza_rovu_socket_sync_queue_entity ADD COLUMN table_id TEXT NULL"};
            break;
        case 6:
            if (v < 6)
                return {"ALTER TABLE table_entity ADD COLUMN cloud_table_id INTEGER NULL",
                        "ALTER TABLE order_entity ADD COLUMN cloud_table_id INTEGER NULL"};
            break;
        case 7:
            if (v < 7)
                return {"ALTER TABLE modifier_product_map_entity ADD COLUMN batch_variant_i_d INTEGER NOT NULL "
                        "DEFAULT -1",
                        "ALTER TABLE order_item_entity ADD COLUMN bundle_items TEXT NULL"};
            break;
        case 8:
            if (v < 8)
                return {createStatementOf("sync_outbox_entity"),
                        "ALTER TABLE order_item_entity ADD COLUMN modifiers TEXT NULL"};
            break;
        case 9:
            if (v < 9)
                return {"ALTER TABLE order_item_entity ADD COLUMN remarks TEXT NULL", createStatementOf("channel_entity"),
                        createStatementOf("price_list_summary_entity"),
                        createStatementOf("custom_price_detail_entity")};
            break;
        case 10:
            if (v < 10)
                return {"ALTER TABLE order_entity ADD COLUMN discount_details TEXT NULL",
                        "ALTER TABLE order_entity ADD COLUMN charges_details TEXT NULL",
                        createStatementOf("hsn_code_list"), createStatementOf("hsn_code_tax_slab_mapping")};
            break;
        case 11:
            if (v < 11)
                return {"DROP TABLE IF EXISTS order_transaction_entity", createStatementOf("order_transaction_entity")};
            break;
        case 12:
            if (v < 12) return {"ALTER TABLE order_entity ADD COLUMN num_receipt_prints INTEGER NOT NULL DEFAULT 0"};
            break;
        case 13:
            if (v < 13) return {createStatementOf("weighing_scale_entity")};
            break;
        case 14:
            if (v < 14) return {kCategoryIndex};
            break;
        case 15:
            if (v < 15) return {createStatementOf("sales_order_config_entity")};
            break;
        case 16:
            if (v < 16) return {kSubCategoryIndex};
            break;
        case 17:
            if (v < 17)
                return {"ALTER TABLE order_entity ADD COLUMN parent_order_i_d TEXT NULL",
                        createStatementOf("pending_payment_entity"), kBarcodeIndex};
            break;
        case 18:
            if (v == 17)
                return {"ALTER TABLE pending_payment_entity ADD COLUMN request_payload TEXT NULL", kBarcodeIndex};
            break;
        case 19:
            // Built the search index that step 20 drops: an older file skips both.
            break;
        case 20:
            // Files created at 18 or 19 were made without the barcode index.
            if (v == 19) return kRetiredSearchIndexDrops + QStringList{kBarcodeIndex};
            if (v < 19) return {kBarcodeIndex};
            break;
        case 21:
            if (v < 21) return defaultFlagsStatements();
            break;
        case 22:
            // The two product indexes are made again in the page order.
            if (v < 22)
                return {"DROP INDEX IF EXISTS idx_product_entity_category_id", kCategoryIndex,
                        "DROP INDEX IF EXISTS idx_product_entity_sub_category_id", kSubCategoryIndex,
                        kCustomPriceIndex};
            break;
        case 23:
            if (v < 23) return {createStatementOf("zeza_rovu_socket_event_key_entity")};
            break;
        case 24:
            if (v < 24) return {kOutboxSyncedIndex};
            break;
        case 25:
            if (v < 25) return {kHsnSlabCodeIndex};
            break;
        case 26:
            if (v < 26) return {runningOrderIndex(), kOrderItemOrderIndex};
            break;
        case 27:
            if (v < 27) return {kCustomerCountIndex};
            break;
        case 28:
            if (v < 28) return {kProductPageOrderIndex, kOrderCreatedDayIndex};
            break;
        default: break;
    }
    return {};
}

int SchemaMigration::versionAfterStep(int step) {
    if (step == 3) return 5;
    if (step == 17) return 18;
    return step;
}

void SchemaMigration::upgrade(SQLite::Database& db, int from) {
    int version = from;
    for (int step = 2; step <= AppDatabase::schemaVersion; ++step) {
        if (stepStatements(step, version).isEmpty()) continue;
        SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
        // Read again under the write lock: the other connection on this file
        // (the background dispatcher's) may have run the step while this one
        // waited for the lock.
        version = userVersion(db);
        const QStringList statements = stepStatements(step, version);
        if (statements.isEmpty()) continue;
        for (const QString& sql : statements) db.exec(sql.toStdString());
        version = versionAfterStep(step);
        setUserVersion(db, version);
        transaction.commit();
    }
    // A file of version 17 ends with step 18, every older one with step 17.
    if (userVersion(db) != AppDatabase::schemaVersion) setUserVersion(db, AppDatabase::schemaVersion);
}

}  // namespace zt_database
