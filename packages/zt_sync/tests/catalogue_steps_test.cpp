/*
 * Runs the catalogue download steps against a simulated back office and checks the rows left in
 * the database, the requests made and the progress announced. A test sets up the simulator's data
 * and some stored rows, builds steps with maker() and either awaits them directly or runs them
 * through ManualSync. Failures come from simulator faults, from triggers that refuse writes or
 * from missing session ids, and some are set inside onProgress so that they strike at a chosen
 * page. Counts taken before a run are compared with those after it, so stored rows and requests
 * have to be prepared or cleared in that order.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QSet>

#include <mutex>

#include "zt_core/network/error_response.h"
#include "zt_data_source/repository/catalogue_master_repositories.h"
#include "zt_data_source/repository/customer_repository.h"
#include "zt_data_source/repository/discount_repository.h"
#include "zt_data_source/repository/product_repository.h"
#include "zt_data_source/tests/simulator_database_fixture.h"
#include "zt_database/daos/product_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_database/entities/sql_types.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_sync/download/sync_runners.h"
#include "sync_test_steps.h"

using namespace zt_sync;
using zt_testing::await;

namespace {

// A session with fixed answers, except that its chain and store ids are public so a test can empty
// them. Steps share the object by pointer, so such a change also reaches steps that were already
// built.
class CatalogueStepsSession : public SyncSession {
public:
    std::optional<qint64> chain = 3;
    std::optional<qint64> store = 11;
    std::optional<qint64> chainID() const override { return chain; }
    std::optional<qint64> storeID() const override { return store; }
    std::optional<QString> deviceId() const override { return QStringLiteral("7"); }
    std::optional<QString> serialNumber() const override { return std::nullopt; }
    std::optional<QString> userId() const override { return std::nullopt; }
    zt_core::Industry industry() const override { return {}; }
};

using CatalogueStepMaker = std::function<std::shared_ptr<SyncUseCase>()>;

// The catalogue steps against the simulator's demo chain (3) and retail store
// (11), writing a real database file through the registered repositories.
class CatalogueStepsTest : public zt_data_source::sim_testing::SimulatorDatabaseTest {
protected:
    void SetUp() override {
        SimulatorDatabaseTest::SetUp();
        session = std::make_shared<CatalogueStepsSession>();
    }

    // Gives back a factory instead of a step, so a table of cases can build a new step for each
    // run. The repository is injected when the factory is called, while the session is the one
    // present when maker() ran. The factory captures this and must not outlive the fixture.
    template <typename Step, typename Repository>
    CatalogueStepMaker maker() {
        auto s = session;
        return [this, s]() -> std::shared_ptr<SyncUseCase> { return std::make_shared<Step>(inject<Repository>(), s); };
    }

    // The name goes into the SQL text as it is, within quotes, so it has to be a plain table name.
    // The lambda takes its own copy of the text because db->run() is given the work to carry out.
    int rowsIn(const QString& table) {
        const std::string sql = "SELECT COUNT(*) FROM \"" + table.toStdString() + "\"";
        return await(db->run([sql](SQLite::Database& d) { return d.execAndGet(sql).getInt(); }));
    }
    void execute(const QString& sql) {
        const std::string text = sql.toStdString();
        await(db->run([text](SQLite::Database& d) { d.exec(text); }));
    }
    // A write to the table fails as a full disk or a broken record would.
    void refuseWritesTo(const QString& table) {
        // Deletes are not refused. A replacing download can therefore empty the table and then
        // fail on the refill, which is the case where a missing rollback would lose rows. ABORT
        // undoes the failing statement alone and leaves an open transaction for the code under
        // test to roll back.
        for (const char* event : {"INSERT", "UPDATE"}) {
            execute(QStringLiteral("CREATE TEMP TRIGGER \"zt_refuse_%1_%2\" BEFORE %2 ON \"%1\" BEGIN "
                                   "SELECT RAISE(ABORT, 'refused by the test'); END")
                        .arg(table, QString::fromLatin1(event)));
        }
    }
    // Undoes refuseWritesTo() for the same table and has to follow it: without IF EXISTS, dropping
    // a trigger that is not there is itself an error.
    void acceptWritesTo(const QString& table) {
        for (const char* event : {"INSERT", "UPDATE"})
            execute(QStringLiteral("DROP TRIGGER temp.\"zt_refuse_%1_%2\"").arg(table, QString::fromLatin1(event)));
    }
    // Counts the rows deleted from the table from now on.
    void countDeletesFrom(const QString& table) {
        // Created without IF NOT EXISTS, so a test can start one count on its connection; a second
        // call would fail on the table name.
        execute(QStringLiteral("CREATE TEMP TABLE zt_deleted_rows (n INTEGER)"));
        // The trigger runs once per deleted row. Its presence also keeps SQLite from clearing the
        // whole table in one go for a DELETE without WHERE, so such a delete would be counted row
        // by row as well.
        execute(QStringLiteral("CREATE TEMP TRIGGER zt_count_deletes AFTER DELETE ON \"%1\" BEGIN "
                               "INSERT INTO zt_deleted_rows VALUES (1); END")
                    .arg(table));
    }
    int deletedRows() { return rowsIn(QStringLiteral("zt_deleted_rows")); }
    int stagingTables() {
        return await(db->run([](SQLite::Database& d) {
            // A replacing download stages in the file, a merging one in TEMP.
            return d.execAndGet("SELECT (SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'table' AND name LIKE "
                                "'zt_staged_%') + (SELECT COUNT(*) FROM main.sqlite_master WHERE type = 'table' AND "
                                "name LIKE 'zt_staged_%')")
                .getInt();
        }));
    }
    // Collects one offset per request, as header text. The tests compare the whole list, so a page
    // asked twice, left out or asked out of turn shows as a difference.
    std::vector<QByteArray> offsetsAsked(const QString& path) {
        std::vector<QByteArray> offsets;
        for (const auto& r : office->requests("GET", path)) offsets.push_back(r.header("offset"));
        return offsets;
    }
    // Stores two products with a name of their own. A later count of 2, or the name found under id
    // 900001, shows that a download left the stored catalogue in place.
    void storeOldProducts() {
        std::vector<zt_core::ProductDTO> old;
        for (qint64 id : {900001, 900002}) {
            old.push_back(zt_core::ProductDTO::fromJson(zt_core::Json{{"productID", id}, {"variantID", id},
                                                                      {"productName", "Old stock"}, {"price", "1"},
                                                                      {"isActive", 1}, {"isSellableOnPOS", 1}}));
        }
        await(inject<zt_data_source::ProductRepository>()->insertProducts(old));
    }

    std::shared_ptr<CatalogueStepsSession> session;
};

// The 11 in the path is the session's default store, so the constant matches requests made while
// that id is unchanged.
const QString kProductPages = QStringLiteral("v1/merchant/11/productsTest");

}  // namespace

TEST_F(CatalogueStepsTest, EachStepFillsItsTablesAndASecondRunLeavesTheSameRows) {
    using namespace zt_data_source;
    // Price lists and custom prices share a step and a path because one download fills both
    // tables, and each table needs its own row count.
    const struct {
        const char* name;
        CatalogueStepMaker make;
        const char* table;
        const char* path;
        bool filled;  // the demo chain has rows for it
    } cases[] = {
        {"categories", maker<SyncCategory, CategoryRepository>(), "category_entity", "v1/merchant/11/categories", true},
        {"brands", maker<SyncBrand, BrandRepository>(), "brand_entity", "v1/merchant/11/brands", true},
        {"departments", maker<SyncDepartment, DepartmentRepository>(), "department_entity",
         "v1/merchant/3/fetchDepartmentsApp", true},
        {"bundles", maker<SyncBundle, BundleRepository>(), "bundles_entity", "v1/merchant/3/fetchProductBundlesApp", true},
        {"taxes", maker<SyncTaxesAndCharges, TaxChargesRepository>(), "tax_entity", "v1/merchant/11/chargeList", true},
        {"hsn codes", maker<SyncHsnCode, HsnRepository>(), "hsn_code_list", "v1/merchant/3/getHSNCodeListIndia", true},
        // The slab table has no key: appended, a second run would hold every slab twice.
        {"hsn slabs", maker<SyncHSNTaxSlab, HsnRepository>(), "hsn_code_tax_slab_mapping",
         "v1/merchant/3/getHSNCodeTaxSlabMapping", true},
        {"modifiers", maker<SyncModifiers, ModifierRepository>(), "modifier_entity", "v1/merchant/3/modifiers", true},
        {"modifier groups", maker<SyncModifierGroups, ModifierRepository>(), "modifier_group_entity",
         "v1/merchant/3/modifierGroups", true},
        {"modifier group map", maker<SyncModifierGroupMap, ModifierRepository>(), "modifier_group_map_entity",
         "v1/merchant/3/modifierGroupsMap", true},
        {"modifier product map", maker<SyncModifierProductMap, ModifierRepository>(), "modifier_product_map_entity",
         "v1/merchant/3/productModifiers", true},
        // The demo store's five discounts, all active.
        {"discounts", maker<SyncDiscount, DiscountRepository>(), "discount_entity", "v1/merchant/11/discounts", true},
        {"units", maker<SyncMeasurementUnit, MeasurementUnitRepository>(), "measurement_unit_entity",
         "v1/merchant/3/getUnits", true},
        {"gift vouchers", maker<SyncGiftVoucher, GiftVoucherRepository>(), "gift_voucher_entity",
         "v1/merchant/3/fetchGiftVoucher", true},
        {"custom attributes", maker<SyncCustomAttributes, ProductRepository>(), "custom_attribute_entity",
         "v1/merchant/3/attributes", true},
        {"channels", maker<SyncChannel, ChannelRepository>(), "channel_entity", "v1/merchant/3/fetchChannels", true},
        {"price lists", maker<SyncChannelPrice, PriceListRepository>(), "price_list_summary_entity",
         "v1/merchant/3/getPriceListSummary", true},
        {"custom prices", maker<SyncChannelPrice, PriceListRepository>(), "custom_price_detail_entity",
         "v1/merchant/3/getPriceListSummary", true},
        {"customers", maker<SyncCustomer, CustomerRepository>(), "customer_entity", "v1/merchant/3/customerInfoApp",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases can share a path. Without the clearing, custom prices would count three requests:
        // two from the price list case before it and its own first one.
        office->clearRequests();
        auto step = c.make();
        await(step->call());
        // Checked before the second run, which asks the same path again.
        EXPECT_EQ(office->requests("GET", QString::fromLatin1(c.path)).size(), 1u);
        const int first = rowsIn(QString::fromLatin1(c.table));
        // The count is printed on a mismatch, since the comparison itself would show just two
        // booleans.
        EXPECT_EQ(first > 0, c.filled) << first;
        // A new step repeats the download over the filled table. Rows that were appended instead
        // of replaced or written over by key would raise the count, so equality with the first run
        // shows that repeating is harmless to the row count.
        await(c.make()->call());
        EXPECT_EQ(rowsIn(QString::fromLatin1(c.table)), first);
    }
}

// Each master a download replaces is emptied and refilled in one transaction:
// a write that fails leaves every row the previous run stored.
TEST_F(CatalogueStepsTest, AFailedWriteFailsTheStepAndKeepsWhatTheLastRunStored) {
    using namespace zt_data_source;
    // Each case has a table of its own, so the rows and triggers of one case do not disturb the
    // next.
    const struct {
        const char* name;
        CatalogueStepMaker make;
        const char* table;
    } cases[] = {
        {"categories", maker<SyncCategory, CategoryRepository>(), "category_entity"},
        {"taxes", maker<SyncTaxesAndCharges, TaxChargesRepository>(), "tax_entity"},
        {"bundles", maker<SyncBundle, BundleRepository>(), "bundles_entity"},
        {"modifiers", maker<SyncModifiers, ModifierRepository>(), "modifier_entity"},
        {"hsn slabs", maker<SyncHSNTaxSlab, HsnRepository>(), "hsn_code_tax_slab_mapping"},
        // Started and not awaited, a failed department write would end the step as a success.
        {"departments", maker<SyncDepartment, DepartmentRepository>(), "department_entity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString table = QString::fromLatin1(c.table);
        // The first run fills the table with writes still allowed. It must leave rows, because
        // with none stored the final comparison would hold without showing that anything was kept.
        await(c.make()->call());
        const int stored = rowsIn(table);
        ASSERT_GT(stored, 0);
        refuseWritesTo(table);
        // The exception type is left open, as the refusal starts in SQLite and not in an answer
        // from the back office. What counts is that the failure reaches whoever awaits the step.
        EXPECT_ANY_THROW(await(c.make()->call()));
        acceptWritesTo(table);
        EXPECT_EQ(rowsIn(table), stored);
    }
}

// Covers two ways to fail before any row is written: the server refuses the request, or the
// session lacks the id the step needs. The first must leave the stored categories as they were,
// the second must not send a request at all.
TEST_F(CatalogueStepsTest, AFailedRequestOrAMissingSessionIdChangesNothing) {
    using namespace zt_data_source;
    await(maker<SyncCategory, CategoryRepository>()()->call());
    const int categories = rowsIn("category_entity");
    // The star stands in the place of the store id. The result is asserted because a fault that
    // was not taken would let the next download succeed.
    ASSERT_TRUE(office->addFault(QStringLiteral("GET v1/merchant/*/categories=status:503")));
    EXPECT_THROW(await(maker<SyncCategory, CategoryRepository>()()->call()), zt_core::ErrorResponse);
    EXPECT_EQ(rowsIn("category_entity"), categories);

    // The category requests made above have to go, or the empty list expected at the end could not
    // be reached.
    office->clearRequests();
    // Both ids are emptied because the steps differ in which one they need: categories are asked
    // for under the store, HSN slabs under the chain.
    session->chain.reset();
    session->store.reset();
    for (const CatalogueStepMaker& make :
         {maker<SyncCategory, CategoryRepository>(), maker<SyncHSNTaxSlab, HsnRepository>(),
          maker<SyncProduct, ProductRepository>(), maker<SyncBatchVariant, ProductRepository>(),
          maker<SyncCustomer, CustomerRepository>(), maker<SyncProductImage, ProductRepository>()}) {
        auto step = make();
        // The step's type name is added to the message, as the loop has no trace to tell which of
        // the six failed.
        EXPECT_THROW(await(step->call()), MissingSessionValueError) << step->typeName().toStdString();
    }
    EXPECT_TRUE(office->requests().empty());
}

// An empty list that arrives with a successful answer must not be taken as an order to empty the
// table. One channel is stored first, so that there is something to lose.
TEST_F(CatalogueStepsTest, AnEmptyChannelListKeepsTheStoredChannels) {
    using namespace zt_data_source;
    zt_core::ChannelResponse channel = zt_core::ChannelResponse::fromJson(
        zt_core::Json{{"channelID", 4}, {"channelName", "Dine in"}, {"isActive", 1}});
    await(inject<ChannelRepository>()->insertChannels({channel}));
    ASSERT_EQ(rowsIn("channel_entity"), 1);
    // The demo chain has channels: this back office answers none.
    office->addFault(backoffice_sim::Fault::answer("GET", QStringLiteral("v1/merchant/*/fetchChannels"), 200,
                                                   R"({"status":true,"data":[]})"));
    await(maker<SyncChannel, ChannelRepository>()()->call());
    // Shows that the step did ask and received the empty list, so the row was not kept merely
    // because no download took place.
    EXPECT_EQ(office->requests("GET", QStringLiteral("v1/merchant/3/fetchChannels")).size(), 1u);
    EXPECT_EQ(rowsIn("channel_entity"), 1);
}

// 5,001 products as the second of four steps: two pages of 5000 asked for at
// offsets 0 and 5000, each announced before it is fetched, and the stored
// catalogue replaced once, after the last page.
TEST_F(CatalogueStepsTest, FiveThousandAndOneProductsAskTwoPagesAndReplaceTheTableOnce) {
    using namespace zt_data_source;
    // 5,001 is the smallest number that needs a second page of 5,000; that page holds a single
    // product.
    office->state().data = backoffice_sim::DemoData(1, 5001);
    storeOldProducts();
    // Set up after the old products are stored and before the download, so the trigger sits on the
    // table that is going to be replaced.
    countDeletesFrom(QStringLiteral("product_entity"));
    const SyncSteps steps{maker<SyncBrand, BrandRepository>()(), maker<SyncProduct, ProductRepository>()(),
                          maker<SyncCategory, CategoryRepository>()(), maker<SyncHsnCode, HsnRepository>()()};
    zt_sync::testing::RunnerLog run;
    auto subscription = run.listen(ManualSync().call(steps));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return run.done; }, 120000));
    // Each of the four steps is worth 25 percent. The product pages are reported against 25.0
    // because just Brand is finished by then, and the page value is the share of pages reached: 1
    // of 2 gives 50.0, 2 of 2 gives 100.0.
    EXPECT_EQ(run.lines->join(u'\n'), QStringList({"0.0 Starting sync...", "25.0 Brand",
                                                   "page 50.0 Syncing Product (1/2) of 25.0 Product",
                                                   "page 100.0 Syncing Product (2/2) of 25.0 Product", "50.0 Product",
                                                   "75.0 Category", "100.0 HsnCode", "100.0 Sync complete!"})
                                          .join(u'\n'));
    EXPECT_EQ(offsetsAsked(kProductPages), (std::vector<QByteArray>{"0", "5000"}));
    for (const auto& r : office->requests("GET", kProductPages)) EXPECT_EQ(r.header("limit"), "5000");
    // The old table is dropped whole with the swap (its delete counter with
    // it): no row is deleted one by one, and none before the last page.
    EXPECT_EQ(deletedRows(), 0);
    // The expected count is built from distinct ids because the table holds one row per product
    // id, so a repeated id in the demo data would count once. The two old products are not added
    // to it: the replacement must have removed them.
    QSet<qint64> distinct;
    for (int i = 0; i < 5001; ++i) distinct.insert(office->state().data.product(i)["productID"].get<qint64>());
    EXPECT_EQ(rowsIn("product_entity"), distinct.size());
    EXPECT_EQ(stagingTables(), 0);
}

// A back office without products must not empty the stored catalogue. The step knows the count
// before it asks for a page, so with zero it has no page to request and nothing to replace the
// table with.
TEST_F(CatalogueStepsTest, NoProductsFetchNoPageAndLeaveTheTableAsItWas) {
    using namespace zt_data_source;
    office->state().data = backoffice_sim::DemoData(1, 0);
    storeOldProducts();
    zt_sync::testing::RunnerLog run;
    auto subscription = run.listen(ManualSync().call({maker<SyncProduct, ProductRepository>()()}));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return run.done; }));
    // One page is announced even though there is none to fetch, which takes the page progress to
    // 100.0. Product is the sole step here, so its end also takes the whole run from 0.0 to 100.0.
    EXPECT_EQ(run.lines->join(u'\n'), QStringList({"0.0 Starting sync...", "page 100.0 Syncing Product (1/1) of 0.0 Product",
                                                   "100.0 Product", "100.0 Sync complete!"})
                                          .join(u'\n'));
    EXPECT_TRUE(office->requests("GET", kProductPages).empty());
    EXPECT_EQ(rowsIn("product_entity"), 2);
}

// The fault comes with the announcement of page 2, before its request.
TEST_F(CatalogueStepsTest, AFailureOnPageTwoKeepsTheStoredProductsAndVariants) {
    using namespace zt_data_source;
    // 40,000 products make 5,715 batch variants: two pages of them.
    office->state().data = backoffice_sim::DemoData(1, 40000);
    storeOldProducts();
    // The variant belongs to old product 900001, so both tables start with rows that the failing
    // downloads could destroy.
    zt_core::BatchVariantDTO oldVariant = zt_core::BatchVariantDTO::fromJson(
        zt_core::Json{{"batchVariantID", 900077}, {"productID", 900001}, {"batchVariantName", "OLD"}});
    await(inject<ProductRepository>()->insertBatchVariants({oldVariant}));
    const struct {
        const char* name;
        CatalogueStepMaker make;
        const char* pages;
        const char* table;
        // Pages of 5,000 rounded up: 40,000 products give 8, and 5,715 variants give 2.
        int pageCount;
    } cases[] = {
        {"products", maker<SyncProduct, ProductRepository>(), "v1/merchant/*/productsTest", "product_entity", 8},
        {"batch variants", maker<SyncBatchVariant, ProductRepository>(), "v1/merchant/*/getProductsBatchVariants",
         "batch_product_variant_entity", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left its fault and its requests in the simulator; both would spoil the
        // checks of this one.
        office->clearFaults();
        office->clearRequests();
        const int before = rowsIn(QString::fromLatin1(c.table));
        auto step = c.make();
        std::vector<std::pair<int, int>> announced;
        backoffice_sim::BackOffice* sim = office.get();
        const QString fault = QStringLiteral("GET ") + QString::fromLatin1(c.pages) + QStringLiteral("=status:500");
        // The callback borrows the local list by reference, which holds because the step is
        // awaited before the list goes out of scope.
        step->onProgress = [sim, fault, &announced](int page, int pages) {
            announced.emplace_back(page, pages);
            if (page == 2) sim->addFault(fault);
        };
        EXPECT_THROW(await(step->call()), zt_core::ErrorResponse);
        // The list ends with page 2, so the step stopped at the failure instead of going on to the
        // remaining pages, which matters most for the eight pages of products.
        EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{1, c.pageCount}, {2, c.pageCount}}));
        // Two requests mean that page 2 really was asked for and that the failed answer was not
        // followed by another try.
        EXPECT_EQ(office->requests("GET", QString::fromLatin1(c.pages)).size(), 2u);
        EXPECT_EQ(rowsIn(QString::fromLatin1(c.table)), before);
        EXPECT_EQ(stagingTables(), 0);
    }
    // Looks at the content as well as the count, since two rows alone would not prove that they
    // are the old ones.
    EXPECT_EQ(await(inject<ProductRepository>()->getProductDetailById(900001)).product.name, "Old stock");
}

// Page 2 is asked for before page 1 is written: a page that cannot be
// written fails the step with the stored catalogue whole, and the page asked
// ahead ends by itself (its answer dropped, nothing written from it); the
// next download runs as usual.
TEST_F(CatalogueStepsTest, APageFailingToBeWrittenKeepsTheCatalogueAndDropsThePageAskedAhead) {
    using namespace zt_data_source;
    // 12,000 products give three pages, so page 3 exists and can be seen not to have been asked
    // for.
    office->state().data = backoffice_sim::DemoData(1, 12000);
    storeOldProducts();
    const int before = rowsIn(QStringLiteral("product_entity"));
    std::vector<std::pair<int, int>> announced;
    auto failing = maker<SyncProduct, ProductRepository>()();
    // The failure is set at the announcement of page 1, when the staging table already exists but
    // has taken no row. The triggers are put on that table and not on the stored one, so it is the
    // staged write that fails.
    failing->onProgress = [this, &announced](int page, int pages) {
        announced.emplace_back(page, pages);
        // The staging copy is made by now; its first page's writes fail.
        if (page == 1) refuseWritesTo(QStringLiteral("zt_staged_product_entity"));
    };
    office->clearRequests();
    EXPECT_ANY_THROW(await(failing->call()));
    // Page 2 is in the list although page 1 could not be written, because the step announces and
    // requests it ahead of that write. Page 3 is missing because the failure ended the step.
    EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}}));
    // The step can fail before the request it sent ahead has reached the simulator, so the test
    // waits for that request instead of counting at once.
    ASSERT_TRUE(zt_testing::spinUntil([this] { return office->requests("GET", kProductPages).size() == 2u; }));
    EXPECT_EQ(offsetsAsked(kProductPages), (std::vector<QByteArray>{"0", "5000"}));
    EXPECT_EQ(rowsIn(QStringLiteral("product_entity")), before);
    EXPECT_EQ(stagingTables(), 0);

    // acceptWritesTo() is not needed here: SQLite drops a table's triggers together with the
    // table, so the new staging table of the same name accepts writes.
    await(maker<SyncProduct, ProductRepository>()()->call());
    EXPECT_GT(rowsIn(QStringLiteral("product_entity")), before);
    EXPECT_EQ(stagingTables(), 0);
}

// A product renamed on the back office is found by its new name in the
// billing search after the next download, and no longer by its old one: on
// the download's own connection and on another connection on the file (the
// background dispatcher's), both of which searched it before. The table is
// replaced by a rename that writes no row, so nothing but the swap itself
// can tell the search mirrors.
TEST_F(CatalogueStepsTest, ARenamedProductIsFoundByItsNewNameAfterTheDownloadOnEveryConnection) {
    using namespace zt_data_source;
    using zt_database::ProductDao;
    using zt_database::ProductDaoSource;
    office->state().data = backoffice_sim::DemoData(1, 40);
    // Product 4 is stored under a different name than the back office has. The stored name plays
    // the old one and the back office's name plays the new one, so the download performs the
    // rename without any change to the simulator.
    zt_core::Json stored = office->state().data.product(4);
    const QString newName = QString::fromStdString(stored["productName"].get<std::string>());
    stored["productName"] = "Zebra Cordial";
    await(inject<ProductRepository>()->insertProducts({zt_core::ProductDTO::fromJson(stored)}));
    // A second database object on the same file, with a connection of its own. It takes no part in
    // the download, so it has to notice the replaced table by itself.
    const auto other = std::make_shared<zt_database::AppDatabase>(zt_database::openDatabaseConnectionImpl());
    const auto names = [](const std::vector<zt_database::Products>& found) {
        QStringList list;
        for (const auto& p : found) list << p.productName.value_or(QString());
        return list;
    };
    struct Connection {
        const char* name;
        std::shared_ptr<zt_database::AppDatabase> db;
    };
    const Connection connections[] = {{"the download's connection", db}, {"another connection", other}};
    // Besides checking the starting point, these searches make both connections read the old
    // names. Without them the searches after the download would be first reads and could not show
    // an outdated mirror.
    for (const Connection& c : connections) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(names(await(ProductDao(c.db).getProductByQuery("zebra", ProductDaoSource::billing))),
                  QStringList{"Zebra Cordial"});
        EXPECT_TRUE(await(ProductDao(c.db).getProductByQuery(newName, ProductDaoSource::billing)).empty());
    }

    await(maker<SyncProduct, ProductRepository>()()->call());
    for (const Connection& c : connections) {
        SCOPED_TRACE(c.name);
        // Both halves are needed: the old name must be gone and the new one present, on the
        // connection that did the swap as well as on the one that did not.
        EXPECT_TRUE(await(ProductDao(c.db).getProductByQuery("zebra", ProductDaoSource::billing)).empty());
        EXPECT_EQ(names(await(ProductDao(c.db).getProductByQuery(newName, ProductDaoSource::billing))),
                  QStringList{newName});
    }
}

// The full download replaces the product table by a rename: the table's
// indexes are made again on the new one, those over an expression included
// (the grids' page order), so that the stock and billing grids' first page
// after a download still walks 50 index entries instead of sorting every
// product; and the stock page's search texts, read ahead of its first search
// while the old table stood, answer with the new table's names.
TEST_F(CatalogueStepsTest, AFullDownloadKeepsThePageOrderIndexAndThePreparedSearchFollowsTheNewTable) {
    using namespace zt_data_source;
    using zt_database::ProductDaoSource;
    office->state().data = backoffice_sim::DemoData(1, 40);
    // The local copy is given a name the back office does not use, so a search can tell the rows
    // from before the download from those after it.
    zt_core::Json stored = office->state().data.product(4);
    const QString newName = QString::fromStdString(stored["productName"].get<std::string>());
    stored["productName"] = "Zebra Cordial";
    auto products = inject<ProductRepository>();
    await(products->insertProducts({zt_core::ProductDTO::fromJson(stored)}));
    // Searches through the repository as the stock page does, with the inventory source, and
    // returns just the names so that results can be compared as lists.
    const auto search = [&](const QString& text) {
        QStringList list;
        for (const auto& p : await(products->getProducts(LoadProductParam::query(text, ProductDaoSource::inventory, {}))))
            list << p.name;
        return list;
    };
    // As the stock page does once its first page is shown.
    await(products->prepareSearch());
    // Confirms that the prepared texts hold the old name. If the search found nothing here, the
    // empty result after the download would prove nothing.
    ASSERT_EQ(search("zebra"), QStringList{"Zebra Cordial"});

    await(maker<SyncProduct, ProductRepository>()()->call());
    // Indexes that SQLite makes by itself for a key or a unique constraint have no SQL text, so
    // the condition leaves the ones created by a statement.
    const QStringList indexes = await(db->run([](SQLite::Database& d) {
        QStringList found;
        SQLite::Statement q(d, "SELECT name FROM main.sqlite_master WHERE type = 'index' AND tbl_name = "
                               "'product_entity' AND sql IS NOT NULL ORDER BY name");
        while (q.executeStep()) found << QString::fromStdString(q.getColumn(0).getString());
        return found;
    }));
    EXPECT_TRUE(indexes.contains("idx_product_entity_page_order")) << indexes.join(' ').toStdString();

    // The grids' own first-page reads, as they reach the file.
    auto statements = std::make_shared<QStringList>();
    // The observer may be called on the thread that runs the statement, so the list is reached
    // under a mutex. Both are held by shared pointers, which keeps them alive for as long as the
    // observer is installed.
    auto guard = std::make_shared<std::mutex>();
    db->connection().setStatementObserver([statements, guard](const QString& sql) {
        std::lock_guard lock(*guard);
        if (sql.contains("ORDER BY") && sql.contains("LIMIT")) statements->append(sql);
    });
    struct Grid {
        const char* name;
        ProductDaoSource source;
        bool hideZeroStock;
    };
    const Grid grids[] = {{"billing", ProductDaoSource::billing, false},
                          {"stock", ProductDaoSource::inventory, false},
                          {"stock, in stock only", ProductDaoSource::inventory, true}};
    for (const Grid& g : grids) {
        SCOPED_TRACE(g.name);
        {
            // Emptied for each grid, so that the first statement read below belongs to this grid
            // and not to the one before it.
            std::lock_guard lock(*guard);
            statements->clear();
        }
        LoadProductParam page;
        page.source = g.source;
        page.hideZeroStock = g.hideZeroStock;
        // Page 1 with 50 rows, the read that should follow the index in order and stop early.
        page.pageRequest = zt_core::PageRequest{1, 50};
        await(products->getProducts(page));
        QStringList read;
        {
            std::lock_guard lock(*guard);
            // Copied so that the lock is released before the next database call. Holding it across
            // that call could block an observer waiting for the same mutex.
            read = *statements;
        }
        ASSERT_FALSE(read.isEmpty());
        // SQLite plans the recorded statement without running it, so the text can be used as it
        // was seen, without values for its parameters.
        const std::string sql = "EXPLAIN QUERY PLAN " + read.front().toStdString();
        const QString plan = await(db->run([sql](SQLite::Database& d) {
            QStringList details;
            // The fourth column of a query plan row is its readable description; joined together,
            // the rows can be searched for words.
            SQLite::Statement q(d, sql);
            while (q.executeStep()) details << QString::fromStdString(q.getColumn(3).getString());
            return details.join(' ');
        }));
        // Two conditions, because a plan can use the index to find rows and still sort them. TEMP
        // B-TREE is how SQLite names such an extra sort, which would have to go through the
        // matching products before giving the first page.
        EXPECT_TRUE(plan.contains("idx_product_entity_page_order")) << plan.toStdString();
        EXPECT_FALSE(plan.contains("TEMP B-TREE")) << plan.toStdString();
    }
    // Removed before the searches below, so that their statements are no longer recorded.
    db->connection().setStatementObserver({});

    // Searched before and after the page's next preparation: the new table's
    // names either way.
    EXPECT_TRUE(search("zebra").isEmpty());
    EXPECT_EQ(search(newName), QStringList{newName});
    await(products->prepareSearch());
    EXPECT_TRUE(search("zebra").isEmpty());
    EXPECT_EQ(search(newName), QStringList{newName});
}

// Customers and their addresses come in together after the last page: a
// failure on page 2 leaves every stored row as it was; the next full download
// writes the downloaded customers over the stored ones and keeps the one it
// does not name.
TEST_F(CatalogueStepsTest, ACustomerDownloadFailingOnPageTwoKeepsTheStoredCustomersAndAddressesWhole) {
    using namespace zt_data_source;
    // One customer more than a page of 5,000 holds, so the download has a second page that can
    // fail.
    office->state().data.setCustomerCount(5001);
    const QString pages = QStringLiteral("v1/merchant/3/customerInfoApp");
    await(maker<SyncCustomer, CustomerRepository>()()->call());
    ASSERT_EQ(rowsIn("customer_entity"), 5001);
    // The first and the last of the 5,001 customers are altered locally. If the failing download
    // wrote a downloaded row over either of them, the altered values would disappear; after the
    // successful one they have to.
    execute("UPDATE customer_entity SET first_name = 'Changed' WHERE customer_i_d IN (1, 5001)");
    execute("UPDATE customer_address_entity SET city = 'Elsewhere' WHERE customer_i_d IN (1, 5001)");
    // A customer the back office does not have. Its address line gives it an address row too, so
    // both tables hold something that no download brings.
    zt_core::CustomerDTO local;
    local.custID = 900001;
    local.customerType = "INDIVIDUAL";
    local.firstName = "Kept";
    local.addressLine1 = "1 Lake Road";
    await(inject<CustomerRepository>()->insertCustomers({local}));
    // Puts both tables into one text, so a single comparison covers ids, names, phones and cities.
    // A missing phone is turned into an empty string because joining with NULL gives NULL, and
    // group_concat would then leave that customer out.
    const auto tables = [this] {
        return await(db->run([](SQLite::Database& d) {
            return d.execAndGet("SELECT (SELECT group_concat(customer_i_d || ':' || first_name || ':' || ifnull(phone, ''), ',')"
                                " FROM customer_entity) || '/' || (SELECT group_concat(address_i_d || ':' || customer_i_d"
                                " || ':' || city, ',') FROM customer_address_entity)")
                .getString();
        }));
    };
    // Taken after the local changes and the extra customer, so these are part of what must
    // survive.
    const std::string stored = tables();

    std::vector<std::pair<int, int>> announced;
    backoffice_sim::BackOffice* sim = office.get();
    auto failing = maker<SyncCustomer, CustomerRepository>()();
    failing->onProgress = [sim, &announced](int page, int pageCount) {
        announced.emplace_back(page, pageCount);
        if (page == 2) sim->addFault(QStringLiteral("GET v1/merchant/*/customerInfoApp=status:500"));
    };
    // The first download already asked for both pages; its requests would double the list of
    // offsets.
    office->clearRequests();
    EXPECT_THROW(await(failing->call()), zt_core::ErrorResponse);
    EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    EXPECT_EQ(offsetsAsked(pages), (std::vector<QByteArray>{"0", "5000"}));
    EXPECT_EQ(tables(), stored) << "page 1 was staged only";
    EXPECT_EQ(stagingTables(), 0);

    // The fault set on page 2 would otherwise make the next download fail in the same way.
    office->clearFaults();
    await(maker<SyncCustomer, CustomerRepository>()()->call());
    // 5,001 downloaded customers plus the local one. A download that replaced the table would
    // leave 5,001.
    EXPECT_EQ(rowsIn("customer_entity"), 5002);
    EXPECT_EQ(rowsIn("customer_address_entity"), 5002) << "one billing address each, the kept customer's too";
    // The result is dereferenced without a check, so it is meant for ids that the preceding
    // download or insert has stored.
    const auto detail = [this](qint64 id) { return *await(inject<CustomerRepository>()->getCustomerById(id)); };
    for (qint64 id : {1, 5001}) {
        SCOPED_TRACE(id);
        const zt_core::CustomerDetail downloaded = detail(id);
        EXPECT_NE(downloaded.info.firstName, "Changed");
        // A single address shows that the downloaded one was written over the changed one and not
        // added beside it.
        ASSERT_EQ(downloaded.addresses.size(), 1u);
        EXPECT_NE(downloaded.addresses[0].city, "Elsewhere");
    }
    EXPECT_EQ(detail(900001).info.firstName, "Kept");
    EXPECT_EQ(stagingTables(), 0);
}

// Batch variants are written over by key: a stored variant the download does
// not name stays, the downloaded ones come in after the last page.
TEST_F(CatalogueStepsTest, BatchVariantsComeInAfterTheLastPageOverTheStoredOnes) {
    using namespace zt_data_source;
    office->state().data = backoffice_sim::DemoData(1, 40000);
    // One stored variant has an id the download does not bring and the other has id 1, which it
    // does. Together they show both sides of writing by key: what is not named stays, what is
    // named is overwritten.
    zt_core::BatchVariantDTO kept = zt_core::BatchVariantDTO::fromJson(
        zt_core::Json{{"batchVariantID", 900077}, {"productID", 1}, {"batchVariantName", "KEPT"}});
    zt_core::BatchVariantDTO replaced = zt_core::BatchVariantDTO::fromJson(
        zt_core::Json{{"batchVariantID", 1}, {"productID", 1}, {"batchVariantName", "OLD"}});
    await(inject<ProductRepository>()->insertBatchVariants({kept, replaced}));
    auto step = maker<SyncBatchVariant, ProductRepository>()();
    std::vector<std::pair<int, int>> announced;
    step->onProgress = [&announced](int page, int pages) { announced.emplace_back(page, pages); };
    await(step->call());
    EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    EXPECT_EQ(offsetsAsked(QStringLiteral("v1/merchant/3/getProductsBatchVariants")),
              (std::vector<QByteArray>{"0", "5000"}));
    // The downloaded variants plus the one that is kept. The stored variant 1 adds nothing,
    // because its row is taken over by the downloaded one with the same key.
    EXPECT_EQ(rowsIn("batch_product_variant_entity"), 5715 + 1);
    // Sorted by id, so the first row is variant 1 and the second is variant 900077.
    const auto numbers = await(db->run([](SQLite::Database& d) {
        return zt_database::selectRows(d, "SELECT batch_variant_name FROM batch_product_variant_entity "
                                          "WHERE batch_variant_i_d IN (1, 900077) ORDER BY batch_variant_i_d");
    }));
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_EQ(numbers[0].value("batch_variant_name").toString(), "B1") << "the downloaded variant replaced the stored one";
    EXPECT_EQ(numbers[1].value("batch_variant_name").toString(), "KEPT");
}

// Runs the same step under both settings. The ordinary run has to leave customers first, because
// the run after the setting is changed is expected to remove them.
TEST_F(CatalogueStepsTest, CustomersReportTheirPagesOrLeaveTheTerminalWhenKeptOnline) {
    using namespace zt_data_source;
    auto step = maker<SyncCustomer, CustomerRepository>()();
    std::vector<std::pair<int, int>> announced;
    step->onProgress = [&announced](int page, int pages) { announced.emplace_back(page, pages); };
    await(step->call());
    EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{1, 1}}));
    ASSERT_GT(rowsIn("customer_entity"), 0);

    // Set before the second step is built, so it is in force whether the step reads it when made
    // or when called.
    preferences->putInt("addCustomerOnline", 1);
    office->clearRequests();
    announced.clear();
    auto online = maker<SyncCustomer, CustomerRepository>()();
    online->onProgress = [&announced](int page, int pages) { announced.emplace_back(page, pages); };
    await(online->call());
    // With the setting on, the step asks for nothing and announces no page, yet it still has work
    // to do: it empties the customer table and the address table.
    EXPECT_TRUE(office->requests().empty());
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(rowsIn("customer_entity"), 0);
    EXPECT_EQ(rowsIn("customer_address_entity"), 0);
}

TEST_F(CatalogueStepsTest, TheImageStepsAskPagesOfFiftyAndClearNothing) {
    using namespace zt_data_source;
    // 120 products in pages of 50 make three pages, at offsets 0, 50 and 100, the last one holding
    // 20.
    office->state().data = backoffice_sim::DemoData(1, 120);
    storeOldProducts();
    const QString images = QStringLiteral("v1/merchant/3/productImagesUrl");
    await(maker<SyncProductImage, ProductRepository>()()->call());
    EXPECT_EQ(offsetsAsked(images), (std::vector<QByteArray>{"0", "50", "100"}));
    for (const auto& r : office->requests("GET", images)) EXPECT_EQ(r.header("limit"), "50");
    // The plain image step leaves the product pages alone, which is what separates it from the
    // combined step below.
    EXPECT_TRUE(office->requests("GET", kProductPages).empty());
    const int imageRows = rowsIn("product_image_entity");
    EXPECT_GT(imageRows, 0);

    office->clearRequests();
    // The combined step asks for products and images at the same offsets. Its product pages have
    // 50 rows here, unlike the 5,000 of the full product download.
    await(maker<SyncProductWithImage, ProductRepository>()()->call());
    EXPECT_EQ(offsetsAsked(images), (std::vector<QByteArray>{"0", "50", "100"}));
    EXPECT_EQ(offsetsAsked(kProductPages), (std::vector<QByteArray>{"0", "50", "100"}));
    // The images were already stored by the first step, so an equal count shows that they were
    // written over and not added again.
    EXPECT_EQ(rowsIn("product_image_entity"), imageRows);
    // The old product is not part of the downloaded pages and is still there, so this step adds to
    // the catalogue instead of replacing it as the full product download does.
    EXPECT_EQ(await(inject<ProductRepository>()->getProductDetailById(900001)).product.name, "Old stock");
}
