/*
 * Checks the product table from its declaration through to the way SQLite reads it. The
 * declaration tests compare the column list and the enumerations with values written out here. The
 * insert tests send a column map through insertColumns, look at what was stored or refused, and
 * read one row back through ProductDao. The form test needs no stored row and works on a Products
 * and a ProductEntityCompanion in memory. The last three tests run EXPLAIN QUERY PLAN and search
 * its text for index names, so renaming an index, or changing a query so that its index no longer
 * fits, fails here.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include "column_expectations.h"
#include "offline_work_fixture.h"
#include "product_test_rows.h"
#include "zt_core/models/catalogue/billing_product_filter.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/daos/product_dao.h"
#include "zt_database/entities/product_rows.h"

using namespace zt_database;
using zt_database::testing::OfflineWorkTest;
using zt_database::testing::productTestRow;
using zt_testing::await;

namespace {

// Offers two ways to write a raw product row. insertNamed lets each exception through, while
// refusal turns an InvalidDataException into text and leaves the others alone, so a test can tell
// a refusal by the check from one by SQLite.
class ProductTableTest : public OfflineWorkTest {
protected:
    // Writes the columns through the check before a write, as an insert.
    void insertNamed(const ColumnMap& columns) {
        // The closure holds its own copy of the columns, so it doesn't depend on the caller's map
        // however db->run schedules it. The await makes an exception from the write surface here,
        // in the caller.
        await(db->run([columns](SQLite::Database& d) {
            const auto& t = declarationOf<ProductEntityTable>();
            return insertColumns(d, t, columns, QStringLiteral("row"));
        }));
    }
    // Gives the text of the check's refusal, or an empty string when the row was stored. An
    // exception of another type, such as SQLite::Exception, isn't caught and ends the test, so an
    // empty result does mean that the write went through.
    QString refusal(const ColumnMap& columns) {
        try {
            insertNamed(columns);
        } catch (const InvalidDataException& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
    // These are the three columns that are neither nullable nor given a default, the same three
    // that the declaration test expects to be required on insert. The id is a text because
    // product_i_d is a text column.
    static ColumnMap productRequiredColumns(const QString& id = QStringLiteral("1")) {
        return {{"product_i_d", id}, {"price_includes_taxes", true}, {"is_inventory_managed", false}};
    }
};

}  // namespace

// The declaration against the column table (SQL name, type, null rule,
// default, length bounds) that the table is specified by, column by column.
TEST(ProductTableDeclaration, MatchesTheColumnTableInOrder) {
    using T = ColumnType;
    // A null pointer stands for "no default", which differs from a default of empty text:
    // printer_i_ds has "''" and tags has none. Defaults are compared as SQL literals, so a text
    // default carries its own quotes, as in "'OTHER'".
    const char* none = nullptr;
    // Each entry reads: SQL name, type, whether null is allowed, default, shortest and longest
    // length, with -1 for a bound that isn't set. So {"product_name", text, true, none, 1, 256}
    // allows null and refuses both an empty text and one of 257 characters. There are 93 entries,
    // the number the JSON test also expects, so a new column has to be added here and counted
    // there.
    const std::vector<zt_database::testing::ColumnExpectation> expected{
        {"product_i_d", T::text, false, none, -1, -1},
        {"product_name", T::text, true, none, 1, 256},
        {"category_i_d", T::integer, true, none, -1, -1},
        {"sub_category_i_d", T::integer, true, none, -1, -1},
        {"category_name", T::text, true, none, -1, 256},
        {"hsn_or_s_a_c_code", T::text, true, none, -1, 256},
        {"sub_category_name", T::text, true, none, -1, 256},
        {"tax_i_ds", T::text, true, none, -1, 256},
        {"additional_charge_i_ds", T::text, true, none, -1, 256},
        {"variant_i_d", T::integer, true, none, -1, -1},
        {"variant_name", T::text, true, none, -1, 256},
        {"colour_i_d", T::integer, true, none, -1, -1},
        {"colour_name", T::text, true, none, -1, 256},
        {"size_i_d", T::integer, true, none, -1, -1},
        {"size_name", T::text, true, none, -1, 256},
        {"style_i_d", T::integer, true, none, -1, -1},
        {"style_name", T::text, true, none, -1, 256},
        {"brand_i_d", T::integer, true, none, -1, -1},
        {"brand_name", T::text, true, none, -1, 256},
        {"price", T::text, true, none, -1, 256},
        {"mrp", T::real, false, "0.0", -1, -1},
        {"barcode", T::text, true, none, -1, 256},
        {"sku", T::text, true, none, -1, 256},
        {"weight_unit", T::text, true, none, -1, 256},
        {"weight", T::text, true, none, -1, 256},
        {"price_includes_taxes", T::boolean, false, none, -1, -1},
        {"inventory_value", T::integer, true, none, -1, -1},
        {"measurement_unit_i_d", T::text, true, none, -1, 256},
        {"income_head", T::text, true, none, -1, 256},
        {"cost_centre", T::text, true, none, -1, 256},
        {"is_inventory_managed", T::boolean, false, none, -1, -1},
        {"is_gold_item", T::boolean, false, "0", -1, -1},
        {"enable_low_stock_alert_product", T::boolean, false, "0", -1, -1},
        {"photo_location", T::blob, true, none, -1, -1},
        {"short_description", T::text, true, none, -1, 140},
        {"sold_in", T::text, true, none, -1, 256},
        {"sold_in_value", T::text, true, none, -1, 256},
        {"batch_i_d", T::text, true, none, -1, 256},
        {"long_description", T::text, true, none, -1, -1},
        {"tags", T::text, true, none, -1, -1},
        {"low_stock_alert_quantity", T::text, true, none, -1, 256},
        {"inventory_amount", T::real, false, "0.0", -1, -1},
        {"cost_price", T::real, false, "0.0", -1, -1},
        {"enable_product_group", T::boolean, false, "0", -1, -1},
        {"is_sellable_on_p_o_s", T::boolean, false, "1", -1, -1},
        {"is_combo", T::boolean, false, "0", -1, -1},
        {"product_type", T::text, false, "'OTHER'", -1, 20},
        {"treatment_type", T::integer, false, "0", -1, -1},
        {"available_for", T::text, true, none, -1, 20},
        {"duration", T::integer, false, "0", -1, -1},
        {"duration_unit", T::text, true, none, -1, 20},
        {"extra_time_type", T::integer, false, "0", -1, -1},
        {"extra_time_duration", T::integer, false, "0", -1, -1},
        {"extra_time_duration_unit", T::text, true, none, -1, 20},
        {"initial_title", T::text, true, none, -1, 256},
        {"color_code", T::text, true, none, -1, 256},
        {"validity_duration", T::integer, true, none, -1, -1},
        {"validity_duration_unit", T::text, true, none, -1, 256},
        {"is_avail_while_purchase", T::boolean, true, none, -1, -1},
        {"printer_i_ds", T::text, false, "''", -1, -1},
        {"allow_manual_stock_in", T::boolean, false, "1", -1, -1},
        {"is_active", T::boolean, false, "1", -1, -1},
        {"allow_variable_pricing", T::boolean, false, "0", -1, -1},
        {"stock_attribute_i_ds", T::text, true, none, -1, 256},
        {"image_location", T::text, true, none, -1, 256},
        {"max_saleable_quantity", T::real, false, "0.0", -1, -1},
        {"allow_dynamic_pricing", T::real, false, "0.0", -1, -1},
        {"inventory_behaviour_on_sales", T::text, false, "'DECREASE'", -1, -1},
        {"manufacturer_i_d", T::integer, false, "0", -1, -1},
        {"manufacturer_name", T::text, true, none, -1, 256},
        {"sell_on_store", T::integer, false, "1", -1, -1},
        {"sell_online", T::integer, false, "0", -1, -1},
        {"online_price", T::real, false, "0.0", -1, -1},
        {"sort_order", T::integer, false, "0", -1, -1},
        {"is_promotional_product", T::boolean, false, "0", -1, -1},
        {"max_item_sellable_quantity", T::real, false, "0.0", -1, -1},
        {"enable_reservation_filter", T::boolean, false, "0", -1, -1},
        {"department_i_d", T::integer, false, "0", -1, -1},
        {"department_name", T::text, true, none, -1, -1},
        {"linked_product_i_d", T::integer, false, "0", -1, -1},
        {"linked_variant_i_d", T::integer, false, "0", -1, -1},
        {"linked_batch_variant_i_d", T::integer, false, "0", -1, -1},
        {"reclaim_type", T::text, true, none, -1, -1},
        {"reclaim_value", T::real, false, "0.0", -1, -1},
        {"security_amount", T::real, false, "0.0", -1, -1},
        {"enable_pricing_slabs", T::boolean, false, "0", -1, -1},
        {"disable_sales_on_stock_expiry", T::boolean, false, "0", -1, -1},
        {"redemption_entity_type", T::text, true, none, -1, 256},
        {"redemption_entity_type_list", T::text, true, none, -1, 256},
        {"income_head_name", T::text, true, none, -1, 256},
        {"income_head_i_d", T::text, true, none, -1, 256},
        {"default_batch_variant_i_d", T::integer, false, "-1", -1, -1},
        {"has_modifier", T::boolean, false, "0", -1, -1},
    };
    const auto& table = declarationOf<ProductEntityTable>();
    zt_database::testing::expectDeclaredColumns(table, expected, {"product_i_d"});
    // A column must be given on insert just when it refuses null and has no default.
    // price_includes_taxes (false, none) is required, is_active (false, "1") isn't, and neither is
    // barcode (true, none). Giving one of the three a default, or adding another column without
    // one, changes this set and also what productRequiredColumns has to supply.
    for (const Column& c : table.columns()) {
        const QString sql = c.sqlName();
        EXPECT_EQ(c.isRequiredOnInsert(),
                  sql == "product_i_d" || sql == "price_includes_taxes" || sql == "is_inventory_managed")
            << sql.toStdString();
    }
}

// The text forms carry the name of the type before the dot, so code that stores or compares them
// depends on both parts.
TEST(ProductTableDeclaration, EnumerationsAndTheirTextForms) {
    using zt_core::BillingProductFilter;
    EXPECT_EQ(toString(ProductDaoSource::billing), "ProductDaoSource.billing");
    EXPECT_EQ(toString(ProductDaoSource::inventory), "ProductDaoSource.inventory");
    EXPECT_EQ(zt_core::toString(BillingProductFilter::nameAtoZ), "BillingProductFilter.nameAtoZ");
    // Values 0 to 5 each have a filter of their own. A number outside that range, here 9 and -1,
    // falls back to creationDate, the filter of 0, so an unknown sort value gives a usable order
    // instead of an error.
    const std::vector<std::pair<qint64, BillingProductFilter>> cases{
        {0, BillingProductFilter::creationDate},   {1, BillingProductFilter::nameAtoZ},
        {2, BillingProductFilter::nameZtoA},       {3, BillingProductFilter::priceLowToHigh},
        {4, BillingProductFilter::priceHighToLow}, {5, BillingProductFilter::sortSequence},
        {9, BillingProductFilter::creationDate},   {-1, BillingProductFilter::creationDate},
    };
    for (const auto& [value, filter] : cases) {
        EXPECT_EQ(zt_core::billingProductFilterFromSortValue(value), filter) << value;
    }
    EXPECT_EQ(zt_core::sortValueOf(BillingProductFilter::sortSequence), 5);
}

// Writes three of the 93 columns and looks at what the other 90 hold. This ties the defaults in
// the declaration to what a stored row really contains, and then to the Products that the DAO
// builds from it.
TEST_F(ProductTableTest, AnInsertOfTheRequiredColumnsTakesTheDefaults) {
    insertNamed(productRequiredColumns());
    // front() needs at least one row. insertNamed throws if the write is refused, so this line is
    // reached only after the row was stored.
    const ResultRow r = rows("SELECT * FROM product_entity").front();
    EXPECT_EQ(r.value("product_type").toString(), "OTHER");
    EXPECT_EQ(r.value("is_sellable_on_p_o_s").toLongLong(), 1);
    EXPECT_EQ(r.value("is_active").toLongLong(), 1);
    EXPECT_EQ(r.value("allow_manual_stock_in").toLongLong(), 1);
    EXPECT_EQ(r.value("sell_on_store").toLongLong(), 1);
    // The type is checked before the value because a null would also read as an empty string. Only
    // the two lines together show that the default is an empty text and not null.
    EXPECT_EQ(r.value("printer_i_ds").typeId(), QMetaType::QString);
    EXPECT_EQ(r.value("printer_i_ds").toString(), "");
    EXPECT_EQ(r.value("inventory_behaviour_on_sales").toString(), "DECREASE");
    EXPECT_EQ(r.value("default_batch_variant_i_d").toLongLong(), -1);
    const auto& table = declarationOf<ProductEntityTable>();
    // Going through the declaration covers a new real or nullable column without an edit here.
    // Columns of another type that have a default pass through untested, which is why several of
    // those are named one by one around the loop.
    for (const Column& c : table.columns()) {
        SCOPED_TRACE(c.sqlName().toStdString());
        const SqlValue v = r.value(c.sqlName());
        // The real columns share the default 0.0. The type has to be Double as well, since an
        // integer 0 would pass the comparison of values.
        if (c.type() == ColumnType::real) {
            EXPECT_EQ(v.typeId(), QMetaType::Double);
            EXPECT_EQ(v.toDouble(), 0.0);
        } else if (!c.hasDefault() && c.isNullable()) {
            EXPECT_TRUE(v.isNull());
        }
    }
    EXPECT_EQ(r.value("has_modifier").toLongLong(), 0);
    EXPECT_EQ(r.value("treatment_type").toLongLong(), 0);
    // The row reads back as a Products with those values.
    ProductDao dao(db);
    const auto row = await(dao.getProductsById("1"));
    ASSERT_TRUE(row.has_value());
    // productTestRow knows the table's defaults but not what this insert gave, so
    // priceIncludesTaxes is set by hand. The comparison covers the whole row, so a changed table
    // default has to be changed in productTestRow too.
    Products expected = productTestRow("1");
    expected.priceIncludesTaxes = true;
    EXPECT_EQ(*row, expected);
}

// Runs each case against an empty table and checks both the message and the row count, so a
// refusal that had still written something would fail. Lengths are tried on both sides of a limit:
// 256 and 257, 140 and 141, 20 and 21.
TEST_F(ProductTableTest, TheCheckBeforeAnInsertRefusesMissingAndOverlongValues) {
    struct Case {
        const char* name;
        ColumnMap columns;
        QString reason;  // empty: stored
    };
    // Adds one column to the three required ones, so that column is the only thing left to refuse.
    // It appends without looking for the name, so it suits columns that productRequiredColumns
    // doesn't already hold; with product_i_d the map would name that column twice.
    const auto with = [](const char* column, SqlValue value) {
        ColumnMap c = productRequiredColumns();
        c.push_back({column, std::move(value)});
        return c;
    };
    // The messages use the field's name (priceIncludesTaxes), while the maps use the SQL name
    // (price_includes_taxes). A null name is stored although product_name has a shortest length of
    // 1: the length bounds apply to a text that is there, and whether null is allowed is a rule of
    // its own.
    const std::vector<Case> cases{
        {"no price_includes_taxes", {{"product_i_d", "1"}, {"is_inventory_managed", false}},
         "priceIncludesTaxes: This value was required, but isn't present"},
        {"no is_inventory_managed", {{"product_i_d", "1"}, {"price_includes_taxes", true}},
         "isInventoryManaged: This value was required"},
        {"no product_i_d", {{"price_includes_taxes", true}, {"is_inventory_managed", true}},
         "productID: This value was required"},
        {"an empty name", with("product_name", ""), "productName: Must at least be 1 characters long."},
        {"a name of 257", with("product_name", QString(257, 'n')), "productName: Must at most be 256 characters long."},
        {"a name of 256", with("product_name", QString(256, 'n')), {}},
        {"a null name", with("product_name", SqlValue()), {}},
        {"a short description of 141", with("short_description", QString(141, 's')),
         "shortDescription: Must at most be 140 characters long."},
        {"a short description of 140", with("short_description", QString(140, 's')), {}},
        {"a product type of 21", with("product_type", QString(21, 't')),
         "productType: Must at most be 20 characters long."},
        {"a product type of 20", with("product_type", QString(20, 't')), {}},
        {"long texts without bound", with("long_description", QString(5000, 'l')), {}},
        {"printer ids without bound", with("printer_i_ds", QString(900, '1')), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share id "1" and one table. Without this delete, the row stored for a null
        // name would still be counted in the next case, a short description of 141, which must
        // leave 0 rows.
        sql("DELETE FROM product_entity");
        const QString error = refusal(c.columns);
        if (c.reason.isEmpty()) {
            EXPECT_EQ(error, "");
            EXPECT_EQ(count("product_entity"), 1);
        } else {
            // The opening words show that the text comes from the check, and the reason shows
            // which column it stopped at. The reason is searched for and not compared as a whole,
            // because the message holds more than the part written in the case.
            EXPECT_TRUE(error.startsWith("Sorry, row cannot be used for that because:")) << error.toStdString();
            EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
            EXPECT_EQ(count("product_entity"), 0);
        }
    }
    // A boolean other than 0 or 1 is the database's own refusal.
    EXPECT_THROW(insertNamed(with("is_combo", qint64(2))), SQLite::Exception);
}

// Follows one row through its JSON, its text, its write columns and its equality, and then does
// the same for a companion with a single change. Nothing is written to the table, so the forms are
// tested apart from storage.
TEST_F(ProductTableTest, RowFormsJsonTextAndEquality) {
    Products row = productTestRow("42", QStringLiteral("Tea"));
    row.price = std::nullopt;
    row.mrp = 10;
    row.photoLocation = QByteArray("\x01\x02", 2);
    const zt_core::Json json = row.toJson();
    // One key for each declared column, the null ones included: price has no value and still
    // appears as null. The two lines below need a JSON object that keeps the order of insertion,
    // because with sorted keys isActive would come before productID.
    EXPECT_EQ(json.size(), 93u);
    EXPECT_EQ(json.begin().key(), "productID");
    EXPECT_EQ((--json.end()).key(), "hasModifier");
    // Stored values as they are: the id a text, the price null, whole reals keep the fraction.
    EXPECT_EQ(json["productID"].dump(), "\"42\"");
    // dump() gives the exact text, which a comparison of values would hide: the id keeps its
    // quotes, 10 is written as 10.0 because mrp is a real, and the two photo bytes become an array
    // of numbers.
    EXPECT_EQ(json["price"].dump(), "null");
    EXPECT_EQ(json["mrp"].dump(), "10.0");
    EXPECT_EQ(json["photoLocation"].dump(), "[1,2]");
    EXPECT_EQ(json["isActive"].dump(), "true");
    EXPECT_TRUE(row.toString().startsWith("Products(productID: 42, productName: Tea, categoryID: null"));
    EXPECT_TRUE(row.toString().endsWith("defaultBatchVariantID: -1, hasModifier: false)"));
    // The price left without a value is left out of a write.
    const ColumnMap columns = row.toColumns();
    // Leaving the column out isn't the same as writing null. An update built from this map doesn't
    // touch price, so a price already stored can't be cleared by setting the field to nullopt.
    EXPECT_TRUE(std::none_of(columns.begin(), columns.end(), [](const ColumnValue& c) { return c.column == "price"; }));

    Products same = row;
    same.photoLocation = QByteArray("\x01\x02", 2);  // another array, the same bytes
    EXPECT_EQ(row, same);
    // The length is the same and only the second byte differs, 2 against 3, so equality has to
    // compare the contents.
    same.photoLocation = QByteArray("\x01\x03", 2);
    EXPECT_NE(row, same);

    // A companion remembers which columns were set. Setting sell_on_store to 0 gives one column to
    // write, so a zero counts as a value and isn't taken for absent. The text form still names the
    // unset columns, and it ends with rowid, which the row's own JSON doesn't have.
    ProductEntityCompanion change;
    change.set("sell_on_store", qint64(0));
    EXPECT_EQ(change.toColumns().size(), 1u);
    EXPECT_TRUE(change.toString().startsWith(
        "ProductEntityCompanion(productID: Value.absent(), productName: Value.absent()"));
    EXPECT_TRUE(change.toString().contains("sellOnStore: Value(0)"));
    EXPECT_TRUE(change.toString().endsWith("hasModifier: Value.absent(), rowid: Value.absent())"));
}

// The exact barcode match of a scan has an index of its own.
TEST_F(ProductTableTest, TheBarcodeMatchUsesItsIndex) {
    // EXPLAIN QUERY PLAN describes how SQLite would run the statement and reads no products. The
    // two flags could also narrow the search, so the test asks that the planner pick the barcode
    // index for this exact set of conditions.
    const auto plan = rows("EXPLAIN QUERY PLAN SELECT * FROM product_entity WHERE is_active = ? AND "
                           "is_sellable_on_p_o_s = ? AND barcode = ?",
                           {qint64(1), qint64(1), QStringLiteral("123")});
    // A plan can have several rows, one for each step, so their details are joined before the
    // search.
    QStringList details;
    for (const ResultRow& r : plan) details << r.value("detail").toString();
    EXPECT_TRUE(details.join(' ').contains("idx_product_entity_barcode")) << details.join(' ').toStdString();
}

// A page of a category or sub-category walks its index in the page's order
// (no sort of the whole category), and the custom prices of a page or cart
// are found by list and product, not by reading every list's rows.
TEST_F(ProductTableTest, ACategoryPageAndAPagesCustomPricesReadThroughTheirIndexes) {
    // Pairs a statement with the index its plan must name. sql is a bare pointer, so the text
    // behind it has to outlive the list of cases.
    struct Case {
        const char* sql;
        std::vector<SqlValue> values;
        const char* index;
        bool sorted;  // whether the plan may still sort
    };
    // Ids are stored as text, where "10" sorts before "9", so the page orders by the id cast to an
    // integer. SQLite can take that order from an index only if the index holds the same
    // expression; changing the cast here or in the index would bring the sort back.
    const QString page = QStringLiteral(
        "SELECT * FROM \"product_entity\" WHERE \"is_active\" = ? AND \"is_sellable_on_p_o_s\" = ? AND %1 = ? "
        "ORDER BY CAST(\"product_i_d\" AS INTEGER) ASC LIMIT ? OFFSET ?");
    // Both strings stay alive as named locals because the cases keep only their c_str() pointers.
    // Built inside the list, they would be gone before the loop reads them.
    const std::string category = page.arg(QStringLiteral("\"category_i_d\"")).toStdString();
    const std::string subCategory = page.arg(QStringLiteral("\"sub_category_i_d\"")).toStdString();
    // The values follow the question marks: active 1, sellable 1, category 3, then limit 50 and
    // offset 100, which asks for rows 101 to 150. The custom price statements have no ORDER BY, so
    // they are held to their index alone.
    const std::vector<Case> cases = {
        {category.c_str(), {qint64(1), qint64(1), qint64(3), qint64(50), qint64(100)}, "idx_product_entity_category_id",
         false},
        {subCategory.c_str(), {qint64(1), qint64(1), qint64(3), qint64(50), qint64(0)},
         "idx_product_entity_sub_category_id", false},
        {"SELECT * FROM \"custom_price_detail_entity\" WHERE \"price_list_i_d\" = ? AND \"product_i_d\" IN (?, ?, ?)",
         {qint64(7), qint64(1), qint64(2), qint64(3)}, "idx_custom_price_detail_entity_list_product", true},
        {"SELECT * FROM \"custom_price_detail_entity\" WHERE \"price_list_i_d\" = ? AND \"product_i_d\" = ?",
         {qint64(7), qint64(1)}, "idx_custom_price_detail_entity_list_product", true},
    };
    for (const Case& c : cases) {
        const auto plan = rows(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromUtf8(c.sql), c.values);
        QStringList details;
        for (const ResultRow& r : plan) details << r.value("detail").toString();
        const QString all = details.join(' ');
        EXPECT_TRUE(all.contains(QString::fromLatin1(c.index))) << c.sql << ": " << all.toStdString();
        if (!c.sorted) {
            // SQLite names a separate sorting step "USE TEMP B-TREE FOR ORDER BY". Without those
            // words, the rows already leave the index in the page's order and LIMIT can end the
            // read early.
            EXPECT_FALSE(all.contains("TEMP B-TREE")) << c.sql << ": " << all.toStdString();
        }
    }
}

// The first page of the whole catalogue, in the grids' default order, walks
// the order's own index and stops at the page: no sort of every product.
TEST_F(ProductTableTest, TheWholeCataloguesPageWalksThePageOrderIndex) {
    // The condition is a piece of SQL that goes between the test for active and the order. Its
    // question marks therefore take the values after the first one and before the last two.
    struct Case {
        const char* source;
        const char* condition;
        std::vector<SqlValue> values;
    };
    // For stock in hand the values are active 1, "BUNDLE", amount above 0.0, limit 50 and offset
    // 100. NOT (product_type = ?) gives SQLite no range to jump to, so rows are tested one by one
    // as the index is walked, until the offset and the limit are used up.
    const std::vector<Case> cases = {
        {"billing", "\"is_sellable_on_p_o_s\" = ?", {qint64(1), qint64(1), qint64(50), qint64(0)}},
        {"inventory", "NOT (\"product_type\" = ?)", {qint64(1), QStringLiteral("BUNDLE"), qint64(50), qint64(0)}},
        {"inventory, in stock", "NOT (\"product_type\" = ?) AND \"inventory_amount\" > ?",
         {qint64(1), QStringLiteral("BUNDLE"), 0.0, qint64(50), qint64(100)}},
    };
    for (const Case& c : cases) {
        const QString sql = QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM \"product_entity\" WHERE \"is_active\" = ? AND ") +
                            QString::fromLatin1(c.condition) +
                            QStringLiteral(" ORDER BY CAST(\"product_i_d\" AS INTEGER) ASC LIMIT ? OFFSET ?");
        QStringList details;
        for (const ResultRow& r : rows(sql, c.values)) details << r.value("detail").toString();
        const QString all = details.join(' ');
        // The same index has to serve all three conditions. If a new condition made the planner
        // prefer another index, the order would no longer come for free and the check for a sort
        // below would fail as well.
        EXPECT_TRUE(all.contains("idx_product_entity_page_order")) << c.source << ": " << all.toStdString();
        EXPECT_FALSE(all.contains("TEMP B-TREE")) << c.source << ": " << all.toStdString();
    }
}
