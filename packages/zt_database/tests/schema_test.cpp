#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <iostream>

#include "zt_database/database/schema_migration.h"
#include "zt_database/entities/sql_types.h"
#include "zt_database/entities/table_specs.h"
#include "schema_golden.h"
#include "zt_testing/test_support.h"

using namespace zt_database;

namespace {

// name -> stored CREATE statement, in the order the file keeps them.
std::vector<std::pair<QString, QString>> storedSchema(SQLite::Database& db) {
    std::vector<std::pair<QString, QString>> schema;
    for (const auto& r : selectRows(db, "SELECT name, sql FROM sqlite_master WHERE type IN ('table', 'index') AND "
                                        "name NOT LIKE 'sqlite_%' ORDER BY rowid"))
        schema.emplace_back(r.value("name").toString(), r.value("sql").toString());
    return schema;
}

}  // namespace

// The stored statements of a new file against the reviewed text of every
// table: a key that loses AUTOINCREMENT, a default, a CHECK, a REFERENCES or
// a NOT NULL that changes shows here, not in a terminal's file.
TEST(SchemaTest, NewFileStoresExactlyTheReviewedDeclarationOfEveryTable) {
    zt_testing::TempFolder folder;
    SQLite::Database db(folder.file("db.sqlite").toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    SchemaMigration::create(db);
    const auto stored = storedSchema(db);

    QStringList actual;
    for (const auto& [name, sql] : stored) actual << name + QLatin1Char('|') + sql;
    const QStringList golden = QString::fromUtf8(kSchemaGolden).trimmed().split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(actual.size(), golden.size()); ++i) {
        EXPECT_EQ(actual.value(i), golden.value(i)) << "entry " << i;
    }
    // The whole text, for a reviewed update of the golden.
    if (::testing::Test::HasFailure()) std::cout << actual.join(QLatin1Char('\n')).toStdString() << '\n';
}

// Key columns that SQLite assigns must never hand out the id of a deleted
// row again: a line id reused could attach an old KOT or refund to a new line.
TEST(SchemaTest, DeletedIdsOfAutoIncrementKeysAreNotHandedOutAgain) {
    zt_testing::TempFolder folder;
    SQLite::Database db(folder.file("db.sqlite").toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    SchemaMigration::create(db);
    struct Case {
        const char* table;
        const char* key;
    };
    for (const Case c : {Case{"order_item_entity", "order_item_i_d"}, Case{"order_information_entity", "id"},
                         Case{"updated_order_information_entity", "id"},
                         Case{"customer_address_entity", "address_i_d"}}) {
        SCOPED_TRACE(c.table);
        const TableSpec* spec = tableSpecByName(QString::fromUtf8(c.table));
        ASSERT_NE(spec, nullptr);
        // Every column a plain insert must carry gets a value of its type.
        QStringList names, marks;
        std::vector<SqlValue> values;
        for (const ColumnSpec& column : spec->columns) {
            if (qstrcmp(column.sql, c.key) == 0 || column.nullable || column.defaultValue) continue;
            names << quoteIdentifier(QString::fromUtf8(column.sql));
            marks << QStringLiteral("?");
            values.push_back(column.type == ColumnType::text ? SqlValue(QStringLiteral("x")) : SqlValue(0));
        }
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(quoteIdentifier(QString::fromUtf8(c.table)), names.join(", "), marks.join(", "));
        execute(db, insert, values);
        execute(db, insert, values);
        const qint64 last = db.getLastInsertRowid();
        execute(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                        .arg(quoteIdentifier(QString::fromUtf8(c.table)), quoteIdentifier(QString::fromUtf8(c.key))),
                {last});
        execute(db, insert, values);
        EXPECT_EQ(db.getLastInsertRowid(), last + 1);
    }
}
