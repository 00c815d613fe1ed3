/*
 * Exercises BatchVariantDao from the declared columns through page inserts, code lookups and stock
 * changes to its registration for injection. Records are mostly made from JSON through the DTO's
 * own mapper, so what a missing or odd key turns into is tested along with the storing. Stored
 * values are mostly read back with raw SQL, independent of the DAO under test. The DAO calls are
 * asynchronous and each is awaited before the next, so the steps within a test run in the order
 * written and later checks build on earlier writes.
 */
#include <gtest/gtest.h>

#include "column_expectations.h"
#include "offline_work_fixture.h"
#include "zt_core/json/json_parse.h"
#include "zt_database/daos/batch_variant_dao.h"
#include "zt_database/daos/dao_use_case_module.h"
#include "zt_database/database/watch_query.h"
#include "zt_testing/database/test_database.h"

using namespace zt_database;
using zt_core::InventoryUpdate;
using zt_database::testing::OfflineWorkTest;
using zt_testing::await;

namespace {

// Keys left out of the text get the mapper's fallback values, so omitting one is a deliberate part
// of a test's input.
zt_core::BatchVariantDTO batchRecord(const std::string& json) {
    return zt_core::BatchVariantDTO::fromJson(zt_core::parseJsonText(json));
}

// A downloaded batch of the product with the barcode and a manufacturing date.
zt_core::BatchVariantDTO batchOf(qint64 id, qint64 product, const QString& barcode) {
    // Fields not set below keep the mapper's fallbacks. Among them is_active comes out as 1, so
    // these batches start active and a test that needs an inactive one has to switch it off.
    zt_core::BatchVariantDTO d = batchRecord(R"({"variantID":1,"manufacturingDate":"2026-01-01"})");
    d.batchVariantID = id;
    d.productID = product;
    d.barcode = barcode;
    return d;
}

// The base fixture supplies the open database `db` and the raw SQL helpers `rows`, `sql` and
// `count`.
class BatchVariantDaoTest : public OfflineWorkTest {
protected:
    // The id has to exist: front() on an empty result is undefined behaviour, not a failed
    // expectation.
    ResultRow batchRow(qint64 id) {
        return rows("SELECT * FROM batch_product_variant_entity WHERE batch_variant_i_d = ?", {id}).front();
    }
    // Keeps the order and any duplicates of the result, so comparing the list checks the sort
    // order and not just which batches were found.
    QList<qint64> batchIdsOf(const std::vector<BatchProductVariants>& found) {
        QList<qint64> ids;
        for (const auto& r : found) ids << r.batchVariantID;
        return ids;
    }
};

}  // namespace

// A plain TEST without the fixture, since comparing declarations needs no open database.
TEST(BatchVariantDeclaration, MatchesTheColumnTable) {
    using T = ColumnType;
    // Stands for a column without a declared default. That differs from the default "''" further
    // down, which is the SQL literal for an empty text.
    const char* none = nullptr;
    // An entry reads: name, type, nullable, default, minimum length, maximum length, with -1 for
    // no bound. So barcode is unbounded, while remarks stops at 256 characters.
    std::vector<zt_database::testing::ColumnExpectation> expected{
        {"batch_variant_i_d", T::integer, false, none, -1, -1},
        {"product_i_d", T::integer, false, none, -1, -1},
        {"variant_i_d", T::integer, false, none, -1, -1},
        {"batch_variant_name", T::text, true, none, -1, 256},
        {"product_name", T::text, true, none, -1, 256},
        {"variant_name", T::text, true, none, -1, 256},
        {"barcode", T::text, true, none, -1, -1},
        {"serial_number", T::text, true, none, -1, 256},
        {"remarks", T::text, true, none, -1, 256},
        // The column table asks at least 1 character; the declaration keeps
        // no minimum (an empty date is stored as NULL by the mapper anyway).
        {"manufacturing_date", T::text, true, none, -1, 256},
        {"expiry_date", T::text, true, none, -1, 256},
        {"imei_number", T::text, true, none, -1, 256},
        {"voucher_code", T::text, true, none, -1, 256},
        {"inventory", T::real, false, "0.0", -1, -1},
        {"inventory_cost", T::real, false, "0.0", -1, -1},
        {"mrp", T::real, false, "0.0", -1, -1},
        {"selling_price", T::real, false, "0.0", -1, -1},
        {"cost_per_unit", T::real, false, "0.0", -1, -1},
        {"stock_attribute_i_ds", T::text, true, none, -1, -1},
    };
    static const char* const attributes[] = {"attribute1",  "attribute2",  "attribute3",  "attribute4",  "attribute5",
                                             "attribute6",  "attribute7",  "attribute8",  "attribute9",  "attribute10",
                                             "attribute11", "attribute12", "attribute13", "attribute14", "attribute15",
                                             "attribute16", "attribute17", "attribute18", "attribute19", "attribute20"};
    // The twenty attribute columns share one shape, so they are generated between the 19 columns
    // above and the 10 below.
    for (const char* a : attributes) expected.push_back({a, T::text, true, none, -1, 256});
    // Defaults are SQL source text: '0' in quotes is a text default for the period columns, while
    // a bare 0 is a number for the enable flags.
    for (const zt_database::testing::ColumnExpectation& e : std::vector<zt_database::testing::ColumnExpectation>{
             {"prod_batch_image_location", T::text, false, "''", -1, -1},
             {"enable_return", T::integer, false, "0", -1, -1},
             {"return_period", T::text, false, "'0'", -1, -1},
             {"return_period_start_reference", T::text, true, none, -1, -1},
             {"enable_exchange", T::integer, false, "0", -1, -1},
             {"exchange_period", T::text, false, "'0'", -1, -1},
             {"exchange_configuration", T::text, true, none, -1, -1},
             {"linked_product_i_d", T::integer, true, none, -1, -1},
             {"fullfillment_active_days", T::text, false, "''", -1, -1},
             {"is_active", T::boolean, false, "1", -1, -1}})
        expected.push_back(e);
    zt_database::testing::expectDeclaredColumns(declarationOf<BatchProductVariantEntityTable>(), expected,
                                                {"batch_variant_i_d"});
    // A default-constructed row still writes a key for each field, absent values included: 19 + 20
    // + 10 = 49, the column count in the table list.
    EXPECT_EQ(BatchProductVariants{}.toJson().size(), 49u);
}

// Follows one set of stored batches through a good page, a re-download and a page that fails, so
// the row counts further down depend on the steps before them.
TEST_F(BatchVariantDaoTest, DownloadedPages) {
    BatchVariantDao dao(db);
    // An empty page is accepted and reports 0 stored rows.
    EXPECT_EQ(await(dao.insertPage({})), 0);
    // Well past the 256 characters allowed to the neighbouring text columns, to show that the
    // barcode has no such limit.
    const std::string longBarcode(600, '8');
    // One page mixes a number sent as text, a text that is no number, an overlong barcode and a
    // record without an id. None of them fails the page, and the result counts all four.
    EXPECT_EQ(await(dao.insertPage({
                  batchRecord(R"({"batchVariantID":1,"productID":9,"variantID":2,"inventory":"12.50",
                      "manufacturingDate":"","costPerUnit":3.5,"returnPeriod":15,"attribute18":"red"})"),
                  batchRecord(R"({"batchVariantID":2,"productID":9,"variantID":2,"inventory":"abc"})"),
                  batchRecord(R"({"batchVariantID":3,"productID":9,"variantID":2,"inventory":7,"barcode":")" +
                              longBarcode + R"("})"),
                  batchRecord(R"({"productID":9,"variantID":2})"),
              })),
              4);
    ResultRow r = batchRow(1);
    EXPECT_EQ(r.value("inventory").toDouble(), 12.5);
    EXPECT_TRUE(r.value("manufacturing_date").isNull());  // empty: NULL, and the page is stored
    EXPECT_EQ(r.value("cost_per_unit").toDouble(), 3.5);
    // Sent as the number 15 but kept as text, because return_period is a text column.
    EXPECT_EQ(r.value("return_period").toString(), "15");
    EXPECT_EQ(r.value("exchange_period").toString(), "-1");  // missing: the text -1, not the default
    EXPECT_EQ(r.value("attribute18").toString(), "red");
    EXPECT_TRUE(r.value("imei_number").isNull());
    EXPECT_TRUE(r.value("attribute3").isNull());
    EXPECT_TRUE(r.value("stock_attribute_i_ds").isNull());
    // The column is nullable, yet a missing link is stored as -1 and not as NULL, so a test for
    // NULL wouldn't find the batches without a link.
    EXPECT_EQ(r.value("linked_product_i_d").toLongLong(), -1);
    EXPECT_EQ(r.value("is_active").toLongLong(), 1);
    // The unreadable amount "abc" becomes 0 and doesn't reject the record.
    EXPECT_EQ(batchRow(2).value("inventory").toDouble(), 0.0);
    EXPECT_EQ(batchRow(3).value("inventory").toDouble(), 7.0);
    EXPECT_EQ(batchRow(3).value("barcode").toString().size(), 600);  // no bound
    EXPECT_EQ(batchRow(-1).value("product_i_d").toLongLong(), 9);    // no id: -1

    // A re-download replaces the row: a stock lowered by sales since is overwritten.
    await(dao.decreaseInventory({InventoryUpdate{"", "3", 5}}));
    // 7 - 5 = 2. The product id in the update was empty, so the batch is found by its own id
    // alone.
    EXPECT_EQ(batchRow(3).value("inventory").toDouble(), 2.0);
    await(dao.insertPage({batchRecord(R"({"batchVariantID":3,"productID":9,"variantID":2,"inventory":"7"})")}));
    EXPECT_EQ(batchRow(3).value("inventory").toDouble(), 7.0);

    // A text of 257 characters fails its page; earlier pages stay.
    const std::string name(257, 'n');
    // Batch 20 is valid and comes first in the page, yet it must not remain once batch 21 breaks
    // the 256 limit: a page is stored whole or not at all.
    EXPECT_THROW(await(dao.insertPage({batchOf(20, 9, "x"), batchRecord(R"({"batchVariantID":21,"productID":9,
                      "variantID":2,"remarks":")" + name + R"("})")})),
                 InvalidDataException);
    // The four are batches 1, 2, 3 and -1; the second download of batch 3 replaced its row and
    // added none.
    EXPECT_EQ(count("batch_product_variant_entity"), 4);
    // The same batch 20 goes in by itself, which shows that its neighbour caused the failure.
    await(dao.insertDto(batchOf(20, 9, "x")));
    EXPECT_EQ(count("batch_product_variant_entity"), 5);
}

// The lookup has two stages: batches whose code equals the scan win, and only when there are none
// does it fall back to codes that contain the scan.
TEST_F(BatchVariantDaoTest, ScannedCodes) {
    BatchVariantDao dao(db);
    await(dao.insertPage({batchOf(1, 10, "8901"), batchOf(2, 9, "18901"), batchOf(3, 9, ""), batchOf(4, 9, "8901")}));
    // The IMEI contains 8901 as well, so batch 3 would turn up in the first lookup if partial
    // matches were mixed with exact ones.
    sql("UPDATE batch_product_variant_entity SET imei_number = '358901' WHERE batch_variant_i_d = 3");
    // Batch 4 has the same barcode as batch 1, so its absence from the results can only come from
    // being inactive.
    sql("UPDATE batch_product_variant_entity SET is_active = 0 WHERE batch_variant_i_d = 4");
    sql("UPDATE batch_product_variant_entity SET serial_number = 'SN-77' WHERE batch_variant_i_d = 2");
    // 8901 is a barcode: that batch alone, not 18901 (nor the inactive one).
    EXPECT_EQ(batchIdsOf(await(dao.getBatchVariantsByBarcode("8901"))), QList<qint64>{1});
    // An exact serial number counts like an exact barcode; batch 2 has a different barcode.
    EXPECT_EQ(batchIdsOf(await(dao.getBatchVariantsByBarcode("SN-77"))), QList<qint64>{2});
    // No exact code 890: the containing ones, product 9 before product 10,
    // the IMEI match with an empty barcode included.
    const auto found = await(dao.getBatchVariantsByBarcode("890"));
    // Batches 1, 2 and 3 contain 890; batch 4 does too but is inactive. Batches 2 and 3 both
    // belong to product 9, so only the product of the first result is checked, not which of the
    // two leads.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found.front().productID, 9);
    EXPECT_EQ(found.back().batchVariantID, 1);
    // Batches 2, 3 and 4: unlike the code lookup, the lookup by product doesn't filter on
    // is_active.
    EXPECT_EQ(await(dao.getBatchVariantByProductId(9)).size(), 3u);  // the inactive one too
}

// A scanned batch code finds its batch under every spelling of the same code
// (capitals, small letters, the leading zeros of another length of a trade
// item number), and nothing that only contains it.
TEST_F(BatchVariantDaoTest, AScanFindsItsBatchUnderEverySpellingOfItAndNoPartOfOne) {
    BatchVariantDao dao(db);
    // Batch 3 gets no barcode, so its match below has to come from the serial number set next.
    await(dao.insertPage({batchOf(1, 10, "0012345678905"), batchOf(2, 11, "LOT-7A"), batchOf(3, 12, "")}));
    sql("UPDATE batch_product_variant_entity SET serial_number = 'SN-77X' WHERE batch_variant_i_d = 3");
    struct Case {
        const char* scanned;
        QList<qint64> batches;
    };
    // The stored 13 digits are found with 12 and with 14 digits, which differ only in leading
    // zeros. The same number cut to 11 digits has none of the trade item lengths (8, 12, 13 or 14)
    // and finds nothing. LOT-7 is only a part of LOT-7A, so it finds nothing either.
    const std::vector<Case> cases{
        {"012345678905", {1}}, {"00012345678905", {1}}, {"lot-7a", {2}}, {"sn-77x", {3}},
        {"12345678905", {}},   {"LOT-7", {}},
    };
    for (const Case& c : cases) {
        // Adds the scanned text to a failure message, since all cases share one expectation.
        SCOPED_TRACE(c.scanned);
        // exactOnly switches off the fallback to containing codes; with it, LOT-7 would be a
        // candidate for LOT-7A.
        EXPECT_EQ(batchIdsOf(await(dao.getBatchVariantsByBarcode(c.scanned, zt_database::BarcodeMatch::exactOnly))),
                  c.batches);
    }
}

// Checks the stock arithmetic and, with two watches, that changing stock doesn't wake those who
// watch the batch table.
TEST_F(BatchVariantDaoTest, StockUpdatesApplyInOrderAndAreUnannounced) {
    BatchVariantDao dao(db);
    await(dao.insertPage({batchRecord(R"({"batchVariantID":57,"productID":9,"variantID":1,"inventory":"5"})"),
                          batchRecord(R"({"batchVariantID":58,"productID":9,"variantID":1,"inventory":"1.5"})")}));
    // Declared before the watches, whose callbacks hold references to them: locals are destroyed
    // in reverse order, so the counters outlive the watches.
    int runs = 0, barrier = 0;
    // The query yields the same value each time, so `runs` counts how often the watch fired and
    // not how often the data changed.
    auto watch = watchTables<int>(
        &db->connection(), {"batch_product_variant_entity"},
        [](SQLite::Database& d) { return selectCount(d, "SELECT 1 AS c"); }, [&runs](const int&) { ++runs; });
    // A second watch on an unrelated table serves as a marker: its next run tells the test when it
    // may stop waiting for the first.
    auto other = watchTables<int>(
        &db->connection(), {"category_entity"}, [](SQLite::Database& d) { return selectCount(d, "SELECT 1 AS c"); },
        [&barrier](const int&) { ++barrier; });
    // Both watches run once on their own at the start. Waiting for that fixes the baseline at 1,
    // so a late first run can't be mistaken for a reaction to the stock updates.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return runs == 1 && barrier == 1; }));
    await(dao.decreaseInventory({InventoryUpdate{"9", "57", 1}, InventoryUpdate{"9", "57", 2},
                                 InventoryUpdate{"9", "58", 2}, InventoryUpdate{"9", "none", 1}}));
    // Both updates of batch 57 apply, one after the other: 5 - 1 - 2 = 2. The update with the id
    // "none" fits no batch and doesn't stop the others.
    EXPECT_EQ(batchRow(57).value("inventory").toDouble(), 2.0);
    // 1.5 - 2 = -0.5: stock isn't held at zero, so selling more than is recorded stays visible as
    // a negative amount.
    EXPECT_EQ(batchRow(58).value("inventory").toDouble(), -0.5);
    await(dao.increaseInventory({InventoryUpdate{"9", "57", 0.5}}));
    await(dao.replaceInventory({InventoryUpdate{"9", "58", 4}}));
    EXPECT_EQ(batchRow(57).value("inventory").toDouble(), 2.5);
    // Replacing sets the amount outright: the earlier -0.5 plays no part, where adding 4 would
    // have given 3.5.
    EXPECT_EQ(batchRow(58).value("inventory").toDouble(), 4.0);
    // A write that is announced, made after all the stock writes. Checking `runs` straight away
    // would prove little, because a notification could still be on its way.
    await(zt_testing::TestCategoryDao(db).insertDto({1, "c"}));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return barrier == 2; }));
    // Still the one initial run: three rounds of stock changes reached no watcher of the batch
    // table, so a screen that shows stock can't rely on a watch to refresh after them.
    EXPECT_EQ(runs, 1);
}

// provide() has to finish before inject() can hand out the DAO. Running a query through the
// injected object shows that it is usable and not merely registered; the database has no batches
// yet, so the result is empty.
TEST_F(BatchVariantDaoTest, TheAccessorIsRegistered) {
    await(DaoUseCaseModule().provide());
    EXPECT_TRUE(
        await(zt_core::CoreDependencyInjection::inject<BatchVariantDao>()->getBatchVariantByProductId(1)).empty());
}
