/*
 * Tests reading, pricing and downloading of products through the product repository, against a
 * database and a simulated back office that the base fixture supplies. Reads and pricing run on
 * four products seeded before each test, and the pricing tests add price lists and custom prices
 * to them. The download tests start without that seed, size the simulator's catalogue instead, and
 * compare the product table before and after. Asynchronous calls go through await, so a
 * repository's exception surfaces in the test body. Faults put on the simulator decide which page
 * request fails or what it answers.
 */
#include <gtest/gtest.h>

#include <QSet>

#include <mutex>
#include <tuple>

#include "catalogue_repository_fixture.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/json/kept_text_parsers.h"
#include "zt_core/network/error_response.h"
#include "zt_core/pricing_engine/pricing_data_provider.h"
#include "zt_core/pricing_engine/channel_price_strategy.h"
#include "zt_core/pricing_engine/pricing_engine.h"
#include "zt_data_source/implementation/product_repository_impl.h"
#include "zt_data_source/repository/product_repository.h"
#include "zt_database/daos/price_list_daos.h"
#include "zt_database/daos/product_dao.h"
#include "zt_database/daos/staged_table.h"
#include "zt_database/entities/product_entity_mapper.h"
#include "zt_testing/log_capture.h"

using namespace zt_data_source;
using zt_data_source::testing::CatalogueRepositoryTest;
using zt_testing::await;

namespace {

// Builds a product from the few flags given as JSON and then sets the fields the tests look at.
// The variant id equals the product id, which storePrice relies on when it maps a price to a
// product. The price is text here and is read back as a number, so "80" is later compared with
// 80.0.
zt_core::ProductDTO productRepoDto(qint64 id, const QString& name, const QString& price, qint64 category,
                                   qint64 subCategory, qint64 brand = 1) {
    zt_core::Json j = zt_core::parseJsonText(R"({"isActive": 1, "isSellableOnPOS": 1, "inventory": "5"})");
    zt_core::ProductDTO dto = zt_core::ProductDTO::fromJson(j);
    dto.productID = id;
    dto.variantID = id;
    dto.productName = name;
    dto.price = price;
    dto.categoryID = category;
    dto.subCategoryID = subCategory;
    dto.brandID = brand;
    return dto;
}

// Collects ids into a set, so order and repeats are lost: a test that compares through it checks
// which products came back, not how they were sorted.
QSet<qint64> productRepoIds(const std::vector<zt_core::Product>& products) {
    QSet<qint64> ids;
    for (const auto& p : products) ids.insert(p.id);
    return ids;
}

}  // namespace

// ---- the query of a page -------------------------------------------------------

TEST(LoadProductParamTest, TheNextPageOfAnUnpagedParamIsPageTwoOfFifty) {
    LoadProductParam param;
    param.categoryId = 7;
    param.sortValue = 3;
    param.hideZeroStock = true;
    // A param without a page request counts as page 1, so the step from it gives page 2 and has to
    // supply the limit of 50 itself. The filters must be carried over, or the second page would
    // come from another list than the first.
    const LoadProductParam next = param.nextPage();
    ASSERT_TRUE(next.pageRequest.has_value());
    EXPECT_EQ(next.pageRequest->page, 2);
    EXPECT_EQ(next.pageRequest->limit, 50);
    EXPECT_EQ(next.categoryId, 7);
    EXPECT_EQ(next.sortValue, 3);
    EXPECT_TRUE(next.hideZeroStock);
    // Stepping on from a param that already has a page adds one to it: 2 becomes 3.
    EXPECT_EQ(next.nextPage().pageRequest->page, 3);
    const LoadProductParam search = LoadProductParam::query("tea", ProductDaoSource::inventory, std::nullopt);
    EXPECT_EQ(search.searchText, "tea");
    // One assertion covers three fields, so a failure says that a plain search carries some filter
    // or page, but not which.
    EXPECT_FALSE(search.pageRequest || search.categoryId || search.hideZeroStock);
}

class ProductRepositoryTest : public CatalogueRepositoryTest {
protected:
    void SetUp() override {
        CatalogueRepositoryTest::SetUp();
        repository = inject<ProductRepository>();
        // The seed is laid out so that the filters give different answers: category 7 holds 1, 2
        // and 4, category 8 holds 3, sub-category 70 holds 1 and 4, and brand 2 holds 4 alone.
        // "Tea" is in the names of 2, 3 and 4 but not of 1. Changing a row changes the expected
        // sets in the tests below and in the pricing tests.
        await(repository->insertProducts({
            productRepoDto(1, "Masala Chai", "80", 7, 70),
            productRepoDto(2, "Ginger Tea", "40", 7, 71),
            productRepoDto(3, "Tea Cake", "60", 8, 80),
            productRepoDto(4, "Green Tea", "90", 7, 70, 2),
        }));
    }
    std::shared_ptr<ProductRepository> repository;
};

TEST_F(ProductRepositoryTest, ASearchIgnoresTheCategorySortAndPage) {
    LoadProductParam param;
    param.searchText = QStringLiteral("tea");
    param.categoryId = 8;
    param.sortValue = 2;
    // Page 5 with one product a page lies past the three matches, and category 8 alone would leave
    // just product 3. Getting 2, 3 and 4 therefore shows that both were ignored. The sort can't be
    // seen here, as the ids are compared as a set.
    param.pageRequest = zt_core::PageRequest{5, 1};
    EXPECT_EQ(productRepoIds(await(repository->getProducts(param))), (QSet<qint64>{2, 3, 4}));
}

TEST_F(ProductRepositoryTest, CategorySevenWithSubCategoryMinusOneIsCategorySeven) {
    LoadProductParam category;
    category.categoryId = 7;
    LoadProductParam every = category;
    // Minus one means no restriction by sub-category. Taken as an ordinary id it would match no
    // seeded product, and the result would be empty instead of 1, 2 and 4.
    every.subCategoryId = -1;
    const auto alone = productRepoIds(await(repository->getProducts(category)));
    EXPECT_EQ(alone, (QSet<qint64>{1, 2, 4}));
    EXPECT_EQ(productRepoIds(await(repository->getProducts(every))), alone);
    LoadProductParam sub;
    // A sub-category filters without its category being set.
    sub.subCategoryId = 70;
    EXPECT_EQ(productRepoIds(await(repository->getProducts(sub))), (QSet<qint64>{1, 4}));
    LoadProductParam brand;
    brand.brandId = 2;
    // The two filters contradict each other on purpose: brand 2 alone would give product 4,
    // category 8 gives product 3, and both together would give nothing.
    brand.categoryId = 8;  // a category wins over a brand
    EXPECT_EQ(productRepoIds(await(repository->getProducts(brand))), (QSet<qint64>{3}));
}

TEST_F(ProductRepositoryTest, DetailReadsFailWithTheSystemsMessages) {
    EXPECT_EQ(await(repository->getProductDetailById(2)).product.name, "Ginger Tea");
    try {
        await(repository->getProductDetailById(404));
        // Reached only if the read did not throw. It records a failure and lets the test go on, so
        // the checks further down still run.
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Product not found by product id :404");
    }
    try {
        // A read by several ids throws only when none of them is found, and the message then lists
        // all the ids asked for. With {404, 3} the missing id is dropped without an error and one
        // product comes back.
        await(repository->getProductDetailByIds({404, 405}));
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "No Product Found for IDs: [404, 405]");
    }
    EXPECT_EQ(await(repository->getProductDetailByIds({404, 3})).size(), 1u);
}

// ---- channel pricing over the price-list tables ---------------------------------

class ProductPricingTest : public ProductRepositoryTest {
protected:
    // Stores the summary row of a price list. The rule and margin stand here, while the products
    // the list maps are separate rows written by storePrice; a list without such rows maps
    // nothing.
    void storeList(qint64 id, const char* rule, const char* marginType, double margin) {
        zt_database::PriceListSummary list;
        list.id = id;
        list.priceRule = QString::fromLatin1(rule);
        list.marginType = QString::fromLatin1(marginType);
        list.marginValue = margin;
        await(zt_database::PriceListSummaryDao(db).insert(list));
    }
    // Maps a product to a list at a price. The row id is chosen by the caller because it matters:
    // where a product has several rows in one list, the one with the lowest id counts.
    void storePrice(qint64 id, qint64 list, qint64 product, double price) {
        zt_database::CustomPriceDetail row;
        row.id = id;
        row.priceListID = list;
        row.productID = product;
        row.variantID = product;
        row.price = price;
        await(zt_database::CustomPriceDetailDao(db).insert(row));
    }
    // Makes the session that turns a plain read into a priced one. The list id is text although
    // the tables hold numbers, and sellUnmapped decides whether products without a row in the list
    // are shown or left out.
    zt_core::PricingSessionContext session(const char* listId, bool sellUnmapped) {
        zt_core::PricingSessionContext s;
        s.channelId = 2;
        s.priceListId = QString::fromLatin1(listId);
        zt_core::ChannelPricingConfig config;
        config.allowSellingUnmappedProducts = sellUnmapped;
        s.config = config;
        return s;
    }
    // Keys prices by product id, so comparing two maps checks in one step which products are
    // listed and what they cost. Reading a missing product with at() throws and fails the test,
    // where operator[] would add a price of 0.
    std::map<qint64, double> pricesOf(const std::vector<zt_core::Product>& products) {
        std::map<qint64, double> out;
        for (const auto& p : products) out[p.id] = p.price;
        return out;
    }
};

TEST_F(ProductPricingTest, AMarkDownOf150PercentPricesAMappedProductAtZeroAndLeavesAnUnmappedOneAt80) {
    storeList(9, "MARK_DOWN", "PERCENTAGE", 150);
    // This row is what makes product 1 mapped, so that the mark-down applies to it.
    storePrice(1, 9, 1, 70);
    LoadProductParam param;
    param.categoryId = 7;
    param.pricingSession = session("9", true);
    const auto priced = pricesOf(await(repository->getProducts(param)));
    // Taking 150 percent off 80 gives 80 - 120 = -40, and off the row's 70 it gives 70 - 105 =
    // -35, so from either base the result has to be raised to 0.
    EXPECT_EQ(priced.at(1), 0.0) << "never below 0";
    // The same rule under a list id without custom rows: product 1 is now unmapped, the mark-down
    // is not applied, and the stored 80 stays.
    storeList(10, "MARK_DOWN", "PERCENTAGE", 150);
    param.pricingSession = session("10", true);
    EXPECT_EQ(pricesOf(await(repository->getProducts(param))).at(1), 80.0) << "no custom price row: stored price";
}

TEST_F(ProductPricingTest, ACustomListThatSellsNoUnmappedProductListsOnlyTheMappedOnesAtTheirPrice) {
    storeList(9, "CUSTOM", "", 0);
    storePrice(1, 9, 1, 55);
    storePrice(2, 9, 4, 99.5);
    LoadProductParam param;
    param.categoryId = 7;
    param.pricingSession = session("9", false);
    // Category 7 holds 1, 2 and 4. Product 2 has no row in list 9 and drops out of the result
    // altogether; it is not returned with a flag or at its stored price.
    const auto priced = pricesOf(await(repository->getProducts(param)));
    EXPECT_EQ(priced, (std::map<qint64, double>{{1, 55.0}, {4, 99.5}}));
    // Not sold under the list: to a single read it is not there.
    try {
        await(repository->getProductById(2, session("9", false)));
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Product not found by product id :2");
    }
    EXPECT_EQ(await(repository->getProductById(2)).id, 2) << "without a session it is there";
}

TEST_F(ProductPricingTest, ASummaryIdThatIsNoNumberIsNullWithoutAStatement) {
    auto provider = inject<zt_core::PricingDataProvider>();
    storeList(9, "CUSTOM", "", 0);
    // The counter is read after the list is stored, so that only the lookups that follow are
    // measured. The lookups that do reach the database come after the comparison for the same
    // reason.
    const long before = db->connection().jobsRun();
    EXPECT_FALSE(await(provider->getPriceListSummary("abc")).has_value());
    EXPECT_FALSE(await(provider->getCustomPriceDetail("abc", 1)).has_value());
    EXPECT_EQ(db->connection().jobsRun(), before);
    EXPECT_EQ(await(provider->getPriceListSummary("9"))->priceRule, "CUSTOM");
    // A well-formed id without a row gives an empty result as well, so a caller can't tell it from
    // an id that is no number.
    EXPECT_FALSE(await(provider->getPriceListSummary("8")).has_value());
}

TEST_F(ProductPricingTest, ACartsPricesAreOneReadOfEveryRowOfItsProductsInIdOrder) {
    auto provider = inject<zt_core::PricingDataProvider>();
    storeList(9, "CUSTOM", "", 0);
    // The row ids are deliberately not in insertion order: 5 is stored before 3 and 4. The
    // expected 3, 4, 5 therefore shows sorting by id, not the order of insertion or of the
    // products asked for.
    storePrice(5, 9, 1, 55);
    storePrice(3, 9, 1, 50);  // a second row of product 1, as one per variant
    storePrice(4, 9, 4, 99.5);
    storePrice(6, 9, 7, 12);  // not in the cart
    storePrice(7, 10, 1, 1);  // another list
    const long before = db->connection().jobsRun();
    // Product 2 is in the cart but has no row in list 9; it adds nothing to the answer and is no
    // error.
    const auto rows = await(provider->getCustomPriceDetailsForProducts("9", {1, 4, 2}));
    // Three products cost one job, not one each. The comparison must stay right after the read,
    // before the calls that are expected to run nothing.
    EXPECT_EQ(db->connection().jobsRun(), before + 1);
    std::vector<qint64> ids;
    for (const auto& r : rows) ids.push_back(r.id);
    EXPECT_EQ(ids, (std::vector<qint64>{3, 4, 5}));
    EXPECT_TRUE(await(provider->getCustomPriceDetailsForProducts("9", {})).empty());
    EXPECT_TRUE(await(provider->getCustomPriceDetailsForProducts("x", {1})).empty());
    EXPECT_EQ(db->connection().jobsRun(), before + 1) << "nothing to find runs no statement";
}

// A priced page reads the custom prices of its own products only, and shows
// what pricing it against the whole list shows: every rule, a product with
// two rows (the first by id), a row without a price, rows of other lists and
// of products on other pages, both answers to unmapped products.
TEST_F(ProductPricingTest, APricedPageEqualsThePagePricedAgainstTheWholeList) {
    std::vector<zt_core::ProductDTO> page;
    // Makes 120 products, ids 100 to 219, which at 50 a page give pages of 50, 50 and 20. Prices
    // repeat every 37 ids: product 100 costs 10 + 100 % 37 = 36.
    for (qint64 id = 100; id < 220; ++id)
        page.push_back(productRepoDto(id, QStringLiteral("Item %1").arg(id), QString::number(10 + id % 37), 9, 90));
    await(repository->insertProducts(std::move(page)));
    storeList(21, "CUSTOM", "", 0);
    storeList(22, "MARK_UP", "PERCENTAGE", 12.5);
    storeList(23, "MARK_DOWN", "ABSOLUTE", 20);
    storeList(24, "CUSTOM", "", 0);  // maps nothing of the category
    // Rows get rising ids from 1000. The loop writes 80, 30, 96 and 120 rows, 326 in all, so it
    // ends at 1325 and stays clear of 999, 5000 and 5001, which are used by hand below.
    qint64 row = 1000;
    for (qint64 id = 100; id < 220; ++id) {
        // Each list leaves out different products: list 21 those divisible by 3, list 22 those not
        // divisible by 4, list 23 those divisible by 5. A page thus mixes mapped and unmapped
        // products under each of the three.
        if (id % 3 != 0) storePrice(row++, 21, id, 5 + id % 11);
        if (id % 4 == 0) storePrice(row++, 22, id, 1);
        if (id % 5 != 0) storePrice(row++, 23, id, 1);
        storePrice(row++, 25, id, 1);  // a list no session names
    }
    // The loop has already given product 101 the price 5 + 101 % 11 = 7 in list 21. Row 999 is
    // stored later but has the lower id, so 77 must win over 7.
    storePrice(999, 21, 101, 77);  // a second row of 101, first by id
    // 102 is divisible by 3, so the loop gave it no row in list 21. This row is its only one and
    // has no price, which makes the product mapped but unpriced, a different case from an unmapped
    // one.
    zt_database::CustomPriceDetail unpriced;
    unpriced.id = 5000;
    unpriced.priceListID = 21;
    unpriced.productID = 102;
    await(zt_database::CustomPriceDetailDao(db).insert(unpriced));
    storePrice(5001, 24, 1, 3);  // of a product in another category

    auto provider = inject<zt_core::PricingDataProvider>();
    // The reference to compare with: it loads a list completely, and the loop below prices each
    // product of a plain page against it.
    const zt_core::ChannelPriceStrategy wholeList(provider, std::make_shared<const zt_core::DefaultPriceStrategy>());
    // Shared ownership lets the observer keep the list and the mutex alive for as long as it is
    // installed. The mutex is needed in case a statement is reported from another thread than the
    // one that reads the list.
    auto statements = std::make_shared<QStringList>();
    auto guard = std::make_shared<std::mutex>();
    db->connection().setStatementObserver([statements, guard](const QString& sql) {
        std::lock_guard lock(*guard);
        statements->append(sql);
    });
    for (const char* listId : {"21", "22", "23", "24"}) {
        for (const bool sellUnmapped : {false, true}) {
            // Loading the whole list is itself recorded by the observer. It has to come before the
            // statements are cleared, or the check at the end of the loop would find this read
            // instead of one made by the repository.
            const zt_core::PriceListPrices whole = await(wholeList.loadPriceList(QString::fromLatin1(listId)));
            for (const int pageNumber : {1, 2, 3}) {
                SCOPED_TRACE(std::string(listId) + (sellUnmapped ? " selling unmapped" : "") + " page " +
                             std::to_string(pageNumber));
                LoadProductParam param;
                param.categoryId = 9;
                param.pageRequest = zt_core::PageRequest{pageNumber, 50};
                // The page is read without a session first, so it carries the stored prices. The
                // same param is given the session later, which keeps filter and page identical for
                // both reads.
                const std::vector<zt_core::Product> plain = await(repository->getProducts(param));
                ASSERT_EQ(plain.size(), pageNumber < 3 ? 50u : 20u);
                const zt_core::PricingSessionContext pricing = session(listId, sellUnmapped);
                std::vector<std::tuple<qint64, double, std::optional<zt_core::AppliedRule>>> expected;
                for (const zt_core::Product& product : plain) {
                    const zt_core::PricingResult r = zt_core::ChannelPriceStrategy::priceWith(
                        whole.summary, whole.customPriceOf(product.id),
                        zt_core::PricingContext{product, pricing.priceListId, pricing.config});
                    // Products that can't be sold are dropped after the page has been cut. A
                    // priced page can thus hold fewer than 50 products and is not filled up from
                    // the next one.
                    if (!r.isSellable) continue;
                    std::optional<zt_core::AppliedRule> rule = product.appliedRule;
                    // A product shows the first rule that was applied. If pricing applied none,
                    // the rule it already had stays.
                    if (!r.appliedRules.empty()) rule = r.appliedRules.front();
                    expected.emplace_back(product.id, r.price, rule);
                }
                {
                    std::lock_guard lock(*guard);
                    // From here on, only statements of the priced read are collected.
                    statements->clear();
                }
                param.pricingSession = pricing;
                std::vector<std::tuple<qint64, double, std::optional<zt_core::AppliedRule>>> shown;
                for (const zt_core::Product& product : await(repository->getProducts(param))) {
                    EXPECT_EQ(product.sellOnStore, 1);
                    shown.emplace_back(product.id, product.price, product.appliedRule);
                }
                // Compares order, ids, prices and rules at once. The prices are doubles compared
                // exactly, so both ways must do the same arithmetic in the same order, not just
                // come close.
                EXPECT_EQ(shown, expected);
                std::lock_guard lock(*guard);
                // The whole-list read is recognised by this piece of its SQL text. If that
                // statement is ever reworded, the filter has to be changed with it, or the check
                // no longer tells the two kinds of read apart.
                EXPECT_TRUE(statements->filter("ORDER BY \"id\"").isEmpty()) << "the whole list was read";
            }
        }
    }
    // An empty function takes the observer off, so the load below is not recorded.
    db->connection().setStatementObserver({});
    const zt_core::PriceListPrices custom = await(wholeList.loadPriceList(QStringLiteral("21")));
    EXPECT_EQ(custom.customPriceOf(101)->price, 77.0) << "the first row by id";
    // The row is found, as the arrow needs it to be, but its price is empty. A caller has to tell
    // a missing row from a row without a price.
    EXPECT_FALSE(custom.customPriceOf(102)->price.has_value());
}

TEST_F(ProductPricingTest, TheRegisteredEngineIsOneObjectThatReadsThePriceListTables) {
    auto engine = inject<zt_core::PricingEngine>();
    // Equal pointers mean one shared engine, whereas the providers and repositories below are made
    // anew for each request. State kept in one of those is not seen by the next.
    EXPECT_EQ(engine, inject<zt_core::PricingEngine>());
    // The providers it reads through are factories over the price-list tables.
    auto first = inject<zt_core::PricingDataProvider>();
    auto second = inject<zt_core::PricingDataProvider>();
    EXPECT_NE(first, second);
    EXPECT_TRUE(std::dynamic_pointer_cast<PricingDataProviderImpl>(first));
    EXPECT_NE(inject<ProductRepository>(), inject<ProductRepository>());

    storeList(9, "CUSTOM", "", 0);
    storePrice(1, 9, 1, 55);
    zt_core::Product mapped;
    mapped.id = 1;
    mapped.price = 80;
    zt_core::Product unmapped;
    unmapped.id = 2;
    unmapped.price = 30;
    zt_core::ChannelPricingConfig config;
    config.allowSellingUnmappedProducts = false;
    // The engine prices the products it is handed and returns one result for each, in their order.
    // The unmapped product stays in the answer, marked as not sellable; the repository's listing
    // leaves such a product out.
    const auto prices = await(engine->getPrices({mapped, unmapped}, QStringLiteral("9"), config));
    ASSERT_EQ(prices.size(), 2u);
    EXPECT_EQ(prices[0].price, 55.0);
    EXPECT_TRUE(prices[0].isSellable);
    EXPECT_FALSE(prices[1].isSellable);
}

// ---- the staged product download ------------------------------------------------

class ProductDownloadTest : public CatalogueRepositoryTest {
protected:
    // Twelve thousand products at 5,000 a page make three pages, the last holding 2,000.
    ProductDownloadTest() : CatalogueRepositoryTest(12000) {}
    QString pagePath() const { return QStringLiteral("v1/merchant/11/productsTest"); }
    // Reads the ids straight from the table and sorted, so two calls can be compared to see
    // whether the catalogue changed, without going through the repository under test.
    QStringList storedIds() {
        QStringList ids;
        for (const auto& r : await(db->run([](SQLite::Database& d) {
                 return zt_database::selectRows(d, "SELECT product_i_d FROM product_entity ORDER BY product_i_d");
             })))
            ids << r.value("product_i_d").toString();
        return ids;
    }
    // Stores the two products whose survival or disappearance shows whether a download replaced
    // the catalogue.
    void storePrevious() {
        auto repository = inject<ProductRepository>();
        await(repository->insertProducts({productRepoDto(1, "Old One", "1", 1, 1), productRepoDto(2, "Old Two", "2", 1, 1)}));
    }
};

// Twelve thousand products: three pages of 5,000 are announced and asked for
// ("offset" 0, 5000, 10000); the third fails, and the catalogue stored before
// is still whole (the simulator writes each page in full, so one download of
// this size is what the test can afford).
TEST_F(ProductDownloadTest, TwelveThousandProductsAskThreePagesAndAFailingThirdKeepsTheCatalogue) {
    storePrevious();
    const QStringList before = storedIds();
    auto repository = inject<ProductRepository>();
    std::vector<std::pair<qint64, qint64>> progress;
    // The fault comes with the announcement of page 3, before its request.
    backoffice_sim::BackOffice* sim = office.get();
    // The parser that read a page is kept for the next one while the download runs.
    std::vector<int> keptParsers;
    const auto onProgress = [sim, &progress, &keptParsers](qint64 page, qint64 pages) {
        progress.emplace_back(page, pages);
        keptParsers.push_back(zt_core::KeptTextParsers::idleForTesting());
        // The fault is added only now because it would match the requests for pages 1 and 2 as
        // well. By the time page 3 is announced, both have been answered.
        if (page == 3) sim->addFault(QStringLiteral("GET v1/merchant/*/productsTest=status:500"));
    };
    bool failed = false;
    try {
        await(repository->downloadProducts(11, onProgress));
    } catch (const zt_core::ErrorResponse& e) {
        failed = true;
        EXPECT_EQ(e.errorCode, 500);
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(progress, (std::vector<std::pair<qint64, qint64>>{{1, 3}, {2, 3}, {3, 3}}));
    ASSERT_EQ(keptParsers.size(), 3u);
    EXPECT_EQ(keptParsers[0], 0);  // nothing read yet
    // At least one parser has to be idle once a page has been read; the exact number is left open,
    // since more than one may have been in use.
    EXPECT_GE(keptParsers[1], 1);
    EXPECT_GE(keptParsers[2], 1);
    EXPECT_EQ(zt_core::KeptTextParsers::idleForTesting(), 0) << "a failed download frees its parsers";
    const auto pages = office->requests("GET", pagePath());
    ASSERT_EQ(pages.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Limit and offset travel as request headers, not in the path, so all three requests share
        // one path and differ only here.
        EXPECT_EQ(pages[i].header("limit"), "5000");
        EXPECT_EQ(pages[i].header("offset"), QByteArray::number(5000 * i));
    }
    EXPECT_EQ(storedIds(), before);
    // Equal ids alone would not rule out that the rows were rewritten, so the name of a stored
    // product is checked too.
    EXPECT_EQ(await(repository->getProductDetailById(1)).product.name, "Old One");
    // SQLite shows temporary tables only to the connection that made them, so the question has to
    // go through the same database object the download used.
    const auto staged = await(db->run([](SQLite::Database& d) {
        return zt_database::selectRows(d, "SELECT name FROM sqlite_temp_master WHERE type = 'table'");
    }));
    EXPECT_TRUE(staged.empty()) << "the staged pages are gone";
}

// Runs the download against 30 products, which fit in one page. The data is replaced after the
// base set-up, because the simulator has to exist by then.
class SmallStoreDownloadTest : public ProductDownloadTest {
protected:
    void SetUp() override {
        ProductDownloadTest::SetUp();
        office->state().data = backoffice_sim::DemoData(1, 30);
    }
};

TEST_F(SmallStoreDownloadTest, TheLastPageSwapsTheDownloadedCatalogueInForTheStoredOne) {
    storePrevious();
    auto repository = inject<ProductRepository>();
    const qint64 stored = await(repository->downloadProducts(11));
    EXPECT_EQ(office->requests("GET", pagePath()).size(), 1u);
    // Sized variants share their product id: fewer rows than products.
    QSet<QString> distinct;
    // The expected ids come from the simulator's own data. The returned count is compared with the
    // distinct ids, since it counts rows stored and not records received.
    for (int i = 0; i < 30; ++i)
        distinct.insert(QString::number(office->state().data.product(i)["productID"].get<qint64>()));
    EXPECT_EQ(stored, distinct.size());
    const QStringList ids = storedIds();
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()), distinct);
    EXPECT_NE(await(repository->getProductDetailById(1)).product.name, "Old One") << "the old row was replaced";
    EXPECT_TRUE(await(repository->getProductDetailsByQuery("Old Two")).empty()) << "and the one not sent is gone";
    EXPECT_EQ(zt_core::KeptTextParsers::idleForTesting(), 0) << "no parser outlives the download";
}

// The caller may let the repository go as soon as the call has started: the
// download must not read it after its first wait.
TEST_F(SmallStoreDownloadTest, ADownloadOutlivesTheRepositoryThatStartedIt) {
    // The pointer returned by inject is a temporary and is gone at the end of this statement,
    // before the task is awaited. Holding it in a variable would keep the repository alive and
    // make the test prove nothing.
    QCoro::Task<qint64> download = inject<ProductRepository>()->downloadProducts(11);
    EXPECT_GT(await(std::move(download)), 0);
    // The same holds for a listing. It runs after the download, so there are products for it to
    // find.
    QCoro::Task<std::vector<zt_core::Product>> listed = inject<ProductRepository>()->getProducts(LoadProductParam{});
    EXPECT_FALSE(await(std::move(listed)).empty());
}

class EmptyStoreDownloadTest : public ProductDownloadTest {
protected:
    void SetUp() override {
        ProductDownloadTest::SetUp();
        office->state().data = backoffice_sim::DemoData(1, 0);
    }
};

TEST_F(EmptyStoreDownloadTest, ACountOfZeroFetchesNothingAndKeepsTheStoredProducts) {
    storePrevious();
    std::vector<std::pair<qint64, qint64>> progress;
    auto repository = inject<ProductRepository>();
    EXPECT_EQ(await(repository->downloadProducts(11, [&progress](qint64 p, qint64 n) { progress.emplace_back(p, n); })), 0);
    EXPECT_TRUE(office->requests("GET", pagePath()).empty());
    // Progress is still reported once, as page 1 of 1, although no page is requested. A caller
    // showing progress gets an end state even for an empty catalogue.
    EXPECT_EQ(progress, (std::vector<std::pair<qint64, qint64>>{{1, 1}}));
    EXPECT_EQ(rowCount("product_entity"), 2);
}

// Five thousand products of which the write check refuses two (an empty name,
// a short description over its 140 characters): the other 4,998 are stored,
// the two ids are logged, and a download that fails otherwise still keeps
// the old catalogue.
class RefusedProductDownloadTest : public CatalogueRepositoryTest {
protected:
    RefusedProductDownloadTest() : CatalogueRepositoryTest(5000) {}
    // Prepares one page answer of 5,000 products in which exactly two break a limit, and has the
    // simulator send it for the product path in place of its own answer.
    void answerWithTwoRefused() {
        backoffice_sim::Json list = backoffice_sim::Json::array();
        for (int i = 0; i < 5000; ++i) {
            backoffice_sim::Json product = office->state().data.product(i);
            // New consecutive ids make all 5,000 distinct. The demo data gives some variants the
            // same product id, which would lower the row count and blur the expected 4,998. They
            // also make the refused ids easy to work out: index 17 is 100017 and index 4321 is
            // 104321.
            product["productID"] = 100000 + i;
            list.push_back(std::move(product));
        }
        list[17]["productName"] = "";
        // One character over the limit of 140, so the test sits right at the boundary.
        list[4321]["shortDescription"] = std::string(141, 'x');
        backoffice_sim::Json body = {{"productList", std::move(list)}, {"storeLogID", 1}, {"chainLogID", 1}};
        for (const char* time : {"queryExecutionTime", "arrayConversionTime", "chainLogIDTime", "storeLogIDTime",
                                 "totalTime"})
            body[time] = 0.0;
        office->addFault(backoffice_sim::Fault::answer("GET", QStringLiteral("v1/merchant/*/productsTest"), 200,
                                                       QByteArray::fromStdString(body.dump())));
    }
};

TEST_F(RefusedProductDownloadTest, TwoRefusedRecordsAreSkippedByIdAndTheOther4998Stored) {
    // The capture has to exist before the download starts, or the messages about refused records
    // would be missed.
    zt_testing::LogCapture logs;
    answerWithTwoRefused();
    auto repository = inject<ProductRepository>();
    EXPECT_EQ(await(repository->downloadProducts(11)), 4998);
    EXPECT_EQ(rowCount("product_entity"), 4998);
    const auto missing = await(db->run([](SQLite::Database& d) {
        return zt_database::selectRows(
            d, "SELECT COUNT(*) AS c FROM product_entity WHERE product_i_d IN ('100017', '104321')");
    }));
    EXPECT_EQ(missing.front().value("c").toLongLong(), 0);
    QStringList refused;
    for (const auto& event : logs.logs().withTag(QStringLiteral("Sync Product"))) refused << event.message;
    const QString logged = refused.join('\n');
    EXPECT_TRUE(logged.contains("100017")) << logged.toStdString();
    EXPECT_TRUE(logged.contains("104321")) << logged.toStdString();
}

TEST_F(RefusedProductDownloadTest, ADownloadFailingForAnotherReasonKeepsTheOldCatalogue) {
    await(inject<ProductRepository>()->insertProducts({productRepoDto(1, "Old One", "1", 1, 1)}));
    // A catalogue of 10,000 makes the download expect two pages. The first is answered with the
    // prepared 5,000 records, so a nearly complete page is already staged when the second one
    // fails.
    office->state().data = backoffice_sim::DemoData(1, 10000);  // two pages
    answerWithTwoRefused();
    backoffice_sim::BackOffice* sim = office.get();
    const auto onProgress = [sim](qint64 page, qint64) {
        if (page != 2) return;
        // The prepared answer matches the second page's path too, so it is removed first and only
        // the 500 is left for that request.
        sim->clearFaults();
        sim->addFault(QStringLiteral("GET v1/merchant/*/productsTest=status:500"));
    };
    auto repository = inject<ProductRepository>();
    EXPECT_ANY_THROW(await(repository->downloadProducts(11, onProgress)));
    // The 4,998 good records of page 1 were staged but not swapped in: the table holds the one old
    // row.
    EXPECT_EQ(rowCount("product_entity"), 1);
    EXPECT_EQ(await(repository->getProductDetailById(1)).product.name, "Old One");
}

// The batch variants follow the products' rule: a variant the write check
// refuses (a name or a serial number over 256 characters) is skipped and
// named, and the others of the page are stored.
TEST_F(RefusedProductDownloadTest, ARefusedBatchVariantIsSkippedByIdAndTheRestOfThePageStored) {
    zt_testing::LogCapture logs;
    backoffice_sim::Json list = backoffice_sim::Json::array();
    for (int i = 1; i <= 5; ++i) {
        list.push_back({{"batchVariantID", 700 + i}, {"productID", i}, {"variantID", i},
                        {"batchVariantName", "B" + std::to_string(i)}, {"isActive", 1}});
    }
    // The records are numbered from 701, so index 1 is 702 and index 3 is 704. Each has 257
    // characters in one field, one more than allowed.
    list[1]["batchVariantName"] = std::string(257, 'n');
    list[3]["serialNumber"] = std::string(257, 's');
    const backoffice_sim::Json body = {{"status", true}, {"data", std::move(list)}};
    office->addFault(backoffice_sim::Fault::answer("GET", QStringLiteral("v1/merchant/*/getProductsBatchVariants"), 200,
                                                   QByteArray::fromStdString(body.dump())));
    // The return value counts the variants stored: five received less two refused.
    EXPECT_EQ(await(inject<ProductRepository>()->downloadBatchVariants(3, 11)), 3);
    EXPECT_EQ(rowCount("batch_product_variant_entity"), 3);
    QStringList lines;
    for (const auto& event : logs.logs().withTag(QStringLiteral("Sync Product"))) lines << event.message;
    const QString logged = lines.join('\n');
    EXPECT_TRUE(logged.contains("2 batch variant record(s) refused and skipped, ids: 702, 704")) << logged.toStdString();
}

// Once the new catalogue is committed the download is done: a failing search
// preparation after it (redone at the search's next use) is no failure.
TEST_F(ProductRepositoryTest, ASearchPreparationFailingAfterTheSwapStillReportsTheDownloadDone) {
    auto dao = inject<zt_database::ProductDao>();
    // Staging is set up over the real product table, so the swap replaces the four products seeded
    // by the fixture.
    auto staging = std::make_shared<zt_database::StagedTable>(dao->sharedDatabase(), dao->table());
    ProductRepositoryImpl::StagePage stage = [staging](qint64) {
        return staging->stageRows<zt_database::Products, zt_core::ProductDTO>(
            {productRepoDto(9, "Lemon Tea", "30", 7, 70)},
            [](const zt_core::ProductDTO& dto) { return zt_database::ProductEntityMapper::toEntity(dto); });
    };
    // The co_return after the throw is never reached, but it makes the lambda a coroutine. The
    // exception is then kept in the task and thrown where that is awaited; without it the body
    // would be a plain function that throws at the call.
    std::function<QCoro::Task<void>()> failing = []() -> QCoro::Task<void> {
        throw std::runtime_error("search preparation failed");
        co_return;
    };
    // The result is the one staged row, not an exception. The row count below shows that the swap
    // did take place, with the seeded products gone.
    EXPECT_EQ(await(ProductRepositoryImpl::stagedDownload(staging, 1, {}, stage, true, failing)), 1);
    EXPECT_EQ(rowCount("product_entity"), 1);
    const auto found = await(repository->getProductDetailsByQuery("lemon"));
    ASSERT_EQ(found.size(), 1u) << "the search reads the new catalogue";
}
