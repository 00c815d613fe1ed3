#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "offline_work_fixture.h"
#include "product_test_rows.h"
#include "zt_core/json/json_parse.h"
#include "zt_database/daos/dao_use_case_module.h"
#include "zt_database/daos/product_dao.h"
#include "zt_database/daos/staged_table.h"
#include "zt_database/database/watch_query.h"
#include "zt_database/entities/product_entity_mapper.h"
#include "zt_testing/database/test_database.h"

using namespace zt_database;
using zt_core::InventoryUpdate;
using zt_core::PageRequest;
using zt_database::testing::OfflineWorkTest;
using zt_database::testing::productTestRow;
using zt_testing::await;

namespace {

QStringList productIdsOf(const std::vector<Products>& rows) {
    QStringList ids;
    for (const Products& r : rows) ids << r.productID;
    return ids;
}

QStringList productSortedIds(const std::vector<Products>& rows) {
    QStringList ids = productIdsOf(rows);
    std::sort(ids.begin(), ids.end());
    return ids;
}

zt_core::ProductDTO productDtoOf(const char* json) {
    return zt_core::ProductDTO::fromJson(zt_core::parseJsonText(json));
}

class ProductDaoTest : public OfflineWorkTest {
protected:
    void store(const Products& row) { await(ProductDao(db).insert(row)); }

    // The catalogue the read cases run over:
    //   1  Banana     price 20    cat 1 sub 10 brand 5 seq 3 stock 5   barcode 123
    //   2  apple      price 5.5   cat 1 sub 11 brand 5 seq 1 stock 0   barcode 0123
    //   10 (no name)  (no price)  cat 1 sub 10 brand 6 seq 2 stock 2   barcode 51234
    //   3  Green TEA  price abc   cat 2 "Drinks"         seq 4 stock -1 sku GT-1
    //   4  Tea box    price 120.0 cat 2, a BUNDLE        seq 5 stock 0
    //   5  Old tea    inactive, cat 2
    //   6  Raw cloth  not sellable at the till, cat 1, stock 3
    void storeCatalogue() {
        auto make = [](const char* id, std::optional<QString> name, std::optional<QString> price, qint64 cat,
                       std::optional<qint64> sub, std::optional<qint64> brand, qint64 seq, double stock) {
            Products r = productTestRow(id, std::move(name));
            r.price = std::move(price);
            r.categoryID = cat;
            r.subCategoryID = sub;
            r.brandID = brand;
            r.sortOrder = seq;
            r.inventoryAmount = stock;
            return r;
        };
        Products p1 = make("1", "Banana", "20", 1, 10, 5, 3, 5);
        p1.barcode = "123";
        Products p2 = make("2", "apple", "5.5", 1, 11, 5, 1, 0);
        p2.barcode = "0123";
        Products p10 = make("10", std::nullopt, std::nullopt, 1, 10, 6, 2, 2);
        p10.barcode = "51234";
        Products p3 = make("3", "Green TEA", "abc", 2, std::nullopt, std::nullopt, 4, -1);
        p3.categoryName = "Drinks";
        p3.sku = "GT-1";
        Products p4 = make("4", "Tea box", "120.0", 2, std::nullopt, std::nullopt, 5, 0);
        p4.productType = "BUNDLE";
        Products p5 = make("5", "Old tea", "1", 2, std::nullopt, std::nullopt, 6, 1);
        p5.isActive = false;
        Products p6 = make("6", "Raw cloth", "2", 1, 10, std::nullopt, 7, 3);
        p6.isSellableOnPOS = false;
        for (const Products& r : {p1, p2, p10, p3, p4, p5, p6}) store(r);
    }

    double stockOf(const char* id) {
        return rows("SELECT inventory_amount AS v FROM product_entity WHERE product_i_d = ?", {QString(id)})
            .front()
            .value("v")
            .toDouble();
    }
};

}  // namespace

TEST_F(ProductDaoTest, CatalogueReads) {
    storeCatalogue();
    using S = ProductDaoSource;
    struct Case {
        const char* name;
        std::function<std::vector<Products>(ProductDao&)> read;
        QStringList ids;
        bool anyOrder = false;
    };
    const std::optional<PageRequest> all;
    const std::vector<Case> cases{
        {"creation date orders by the id as a number", [](ProductDao& d) { return await(d.getAll()); },
         {"1", "2", "3", "4", "10"}},
        {"a sort value of no option orders like creation date", [](ProductDao& d) { return await(d.getAll(9)); },
         {"1", "2", "3", "4", "10"}},
        {"the sort value -1 too", [](ProductDao& d) { return await(d.getAll(-1)); }, {"1", "2", "3", "4", "10"}},
        {"name A to Z: no name first, then apple before Banana", [](ProductDao& d) { return await(d.getAll(1)); },
         {"10", "2", "1", "3", "4"}},
        {"name Z to A", [](ProductDao& d) { return await(d.getAll(2)); }, {"4", "3", "1", "2", "10"}},
        {"price low to high: no price first, an unreadable price as 0",
         [](ProductDao& d) { return await(d.getAll(3)); }, {"10", "3", "2", "1", "4"}},
        {"price high to low: no price last", [](ProductDao& d) { return await(d.getAll(4)); },
         {"4", "1", "2", "3", "10"}},
        {"sort sequence", [](ProductDao& d) { return await(d.getAll(5)); }, {"2", "10", "1", "3", "4"}},
        {"hideZeroStock drops 0 and below", [all](ProductDao& d) { return await(d.getAll(0, all, S::billing, true)); },
         {"1", "10"}},
        {"source inventory drops the bundle and keeps what the till may not sell",
         [all](ProductDao& d) { return await(d.getAll(0, all, S::inventory)); }, {"1", "2", "3", "6", "10"}},
        {"by category", [](ProductDao& d) { return await(d.getProductByCategoryId(1, 0)); }, {"1", "2", "10"}},
        {"sub-category -1 is the category read",
         [all](ProductDao& d) { return await(d.getProductByCategoryAndSubCategoryId(1, -1, false, all, 0, S::billing)); },
         {"1", "2", "10"}},
        {"sub-category -1 keeps source, stock filter and order",
         [all](ProductDao& d) {
             return await(d.getProductByCategoryAndSubCategoryId(1, -1, true, all, 1, S::inventory));
         },
         {"10", "1", "6"}},
        {"category and sub-category",
         [all](ProductDao& d) { return await(d.getProductByCategoryAndSubCategoryId(1, 10, false, all, 0, S::billing)); },
         {"1", "10"}},
        {"by sub-category",
         [all](ProductDao& d) { return await(d.getProductBySubCategoryId(10, false, all, 2, S::inventory)); },
         {"6", "1", "10"}},
        {"by brand, sorted by name unless told", [](ProductDao& d) { return await(d.getProductByBrandId(5)); },
         {"2", "1"}},
        {"tea finds Green TEA and the bundle Tea box",
         [](ProductDao& d) { return await(d.getProductByQuery("tea", S::billing)); }, {"3", "4"}, true},
        {"tea for the inventory screens leaves the bundle out",
         [](ProductDao& d) { return await(d.getProductByQuery("tea", S::inventory)); }, {"3"}, true},
        {"the search reads category names and SKUs",
         [](ProductDao& d) { return await(d.getProductByQuery("drinks", S::billing)); }, {"3"}, true},
        {"an underscore stays a wildcard", [](ProductDao& d) { return await(d.getProductByQuery("T_A", S::billing)); },
         {"3", "4"}, true},
        {"the limited search stops at its limit",
         [](ProductDao& d) { return await(d.getProductByQuery("", S::billing, false, 2)); }, {"", ""}},
        {"inactive rows come by id", [](ProductDao& d) { return await(d.getProductsByIds({"5", "1"})); },
         {"1", "5"}, true},
        {"no ids, no rows", [](ProductDao& d) { return await(d.getProductsByIds({})); }, {}},
        {"the plain listing takes every row",
         [](ProductDao& d) { return await(d.getProducts(PageRequest{1, 50})); },
         {"1", "10", "2", "3", "4", "5", "6"}, true},
    };
    ProductDao dao(db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Products> got = c.read(dao);
        if (c.ids == QStringList{"", ""}) {
            EXPECT_EQ(got.size(), 2u);
        } else if (c.anyOrder) {
            QStringList want = c.ids;
            std::sort(want.begin(), want.end());
            EXPECT_EQ(productSortedIds(got), want);
        } else {
            EXPECT_EQ(productIdsOf(got), c.ids);
        }
    }
    EXPECT_TRUE(await(dao.getProductsById("5")).has_value());
    EXPECT_FALSE(await(dao.getProductsById("99")).has_value());
    EXPECT_EQ(await(dao.getProductCount()), 7);
}

TEST_F(ProductDaoTest, PagesComeAfterFilterAndOrder) {
    std::vector<zt_core::ProductDTO> list;
    for (int id = 1; id <= 200; ++id) {
        zt_core::ProductDTO d = productDtoOf("{\"productName\":\"p\",\"isActive\":1,\"isSellableOnPOS\":1}");
        d.productID = id;
        list.push_back(d);
    }
    ProductDao dao(db);
    await(dao.insertFromNetwork(list));
    const auto page3 = await(dao.getAll(0, PageRequest{3, 50}));
    ASSERT_EQ(page3.size(), 50u);
    EXPECT_EQ(page3.front().productID, "101");
    EXPECT_EQ(page3.back().productID, "150");
    // Page 0 gives a negative offset, which reads as the first page.
    EXPECT_EQ(await(dao.getAll(0, PageRequest{0, 50})).front().productID, "1");
    EXPECT_EQ(await(dao.getProducts(PageRequest{4, 50})).size(), 50u);
}

TEST_F(ProductDaoTest, AScanTakesTheExactBarcodeBeforeTheContainingOnes) {
    storeCatalogue();
    ProductDao dao(db);
    const auto scan = [&dao](const char* code) {
        return productIdsOf(await(dao.getProductByBarcode(code, ProductDaoSource::billing)));
    };
    // 123 is also inside 0123 and 51234, but a scan of 123 means 123.
    EXPECT_EQ(scan("123"), QStringList{"1"});
    EXPECT_EQ(scan("0123"), QStringList{"2"});
    // No barcode is 12: every containing one, by product id as a number.
    EXPECT_EQ(scan("12"), (QStringList{"1", "2", "10"}));
    EXPECT_EQ(scan("999"), QStringList{});
    // The filters hold on both paths: an inactive product is not scanned.
    sql("UPDATE product_entity SET is_active = 0 WHERE product_i_d = '1'");
    EXPECT_EQ(scan("123"), (QStringList{"2", "10"}));
}

// A scanned code finds the product whatever spelling of the same code the
// catalogue holds it under, and still nothing that only contains it.
TEST_F(ProductDaoTest, AScanFindsItsCodeUnderEverySpellingOfItAndNoPartOfOne) {
    const std::vector<std::pair<const char*, const char*>> stored{
        {"1", "0012345678905"}, {"2", "ABC-123"}, {"3", "4006381333931"}, {"4", "096385074254"}};
    for (const auto& [id, barcode] : stored) {
        Products r = productTestRow(id, "p");
        r.barcode = barcode;
        store(r);
    }
    ProductDao dao(db);
    struct Case {
        const char* scanned;
        QStringList ids;
    };
    const std::vector<Case> cases{
        {"0012345678905", {"1"}},
        {"012345678905", {"1"}},       // the 12-digit form of a 13-digit code
        {"00012345678905", {"1"}},     // the 14-digit form
        {"0096385074254", {"4"}},      // a 12-digit code sent as 13 digits
        {"abc-123", {"2"}},            // typed with Caps Lock on
        {"Abc-123", {"2"}},            // its capitals are the code
        {"12345678905", {}},           // a code read short is no spelling of it
        {"4006381333931", {"3"}},
        {"006381333931", {}},          // another number, not the same one with zeros
        {"ABC-12", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scanned);
        EXPECT_EQ(productIdsOf(await(dao.getProductByBarcode(c.scanned, ProductDaoSource::billing,
                                                            zt_database::BarcodeMatch::exactOnly))),
                  c.ids);
    }
}

TEST_F(ProductDaoTest, StockUpdates) {
    for (const char* id : {"1", "2"}) {
        Products r = productTestRow(id, "p");
        r.inventoryAmount = 1;
        store(r);
    }
    ProductDao dao(db);
    await(dao.decreaseInventory({InventoryUpdate{"1", "", 2}, InventoryUpdate{"404", "", 5}}));
    EXPECT_EQ(stockOf("1"), -1.0);  // not bounded; the unknown id changed nothing
    await(dao.increaseInventory({InventoryUpdate{"2", "", 0.5}}));
    EXPECT_EQ(stockOf("2"), 1.5);
    await(dao.replaceInventory({InventoryUpdate{"1", "", -3}, InventoryUpdate{"2", "", 7}}));
    EXPECT_EQ(stockOf("1"), -3.0);
    EXPECT_EQ(stockOf("2"), 7.0);
    await(dao.decreaseInventory({}));
    await(dao.increaseInventory({}));
    await(dao.replaceInventory({}));
    EXPECT_EQ(stockOf("2"), 7.0);

    // A quantity that is no number reaches the NOT NULL column as NULL: the
    // element fails and the list before it is undone with it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        const std::vector<InventoryUpdate> list{InventoryUpdate{"2", "", 1}, InventoryUpdate{"1", "", nan}};
        EXPECT_ANY_THROW(await(kind == 0   ? dao.replaceInventory(list)
                               : kind == 1 ? dao.decreaseInventory(list)
                                           : dao.increaseInventory(list)));
        EXPECT_EQ(stockOf("2"), 7.0);
        EXPECT_EQ(stockOf("1"), -3.0);
    }
}

TEST_F(ProductDaoTest, StockUpdatesDoNotReRunAWatch) {
    store(productTestRow("1", "p"));
    int productRuns = 0, categoryRuns = 0;
    auto products = watchTables<int>(
        &db->connection(), {"product_entity"}, [](SQLite::Database& d) { return selectCount(d, "SELECT 1 AS c"); },
        [&productRuns](const int&) { ++productRuns; });
    auto categories = watchTables<int>(
        &db->connection(), {"category_entity"}, [](SQLite::Database& d) { return selectCount(d, "SELECT 1 AS c"); },
        [&categoryRuns](const int&) { ++categoryRuns; });
    ASSERT_TRUE(zt_testing::spinUntil([&] { return productRuns == 1 && categoryRuns == 1; }));
    ProductDao dao(db);
    await(dao.decreaseInventory({InventoryUpdate{"1", "", 1}}));
    await(dao.increaseInventory({InventoryUpdate{"1", "", 1}}));
    await(dao.replaceInventory({InventoryUpdate{"1", "", 4}}));
    // A later announced write elsewhere: its watch's second run comes after
    // any run the stock updates would have caused.
    await(zt_testing::TestCategoryDao(db).insertDto({1, "c"}));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return categoryRuns == 2; }));
    EXPECT_EQ(productRuns, 1);
    EXPECT_EQ(stockOf("1"), 4.0);
    // An ordinary write of the table is announced as always.
    store(productTestRow("2", "q"));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return productRuns == 2; }));
}

TEST_F(ProductDaoTest, ProductDownloadWrites) {
    ProductDao dao(db);
    // No "productID": the id text -1; "inventory" 12.5 is no whole number.
    await(dao.insertDto(productDtoOf(R"({"productName":"Shirt","inventory":"12.5","MRP":" 15 ","isActive":1,
        "lowStockAlertQuantity":"5","maxItemSellableQuantity":3,"weightUnit":2,"batchID":4,"incomeHeadID":9})")));
    ResultRow r = rows("SELECT * FROM product_entity").front();
    EXPECT_EQ(r.value("product_i_d").toString(), "-1");
    EXPECT_EQ(r.value("inventory_amount").toDouble(), 12.5);
    EXPECT_TRUE(r.value("inventory_value").isNull());
    EXPECT_EQ(r.value("mrp").toDouble(), 15.0);
    EXPECT_EQ(r.value("product_type").toString(), "PRODUCT");
    EXPECT_EQ(r.value("low_stock_alert_quantity").toString(), "5");
    EXPECT_EQ(r.value("max_saleable_quantity").toDouble(), 5.0);
    EXPECT_EQ(r.value("max_item_sellable_quantity").toDouble(), 3.0);
    EXPECT_EQ(r.value("weight_unit").toString(), "2");
    EXPECT_EQ(r.value("batch_i_d").toString(), "4");
    EXPECT_EQ(r.value("income_head_i_d").toString(), "9");
    EXPECT_EQ(r.value("sell_on_store").toLongLong(), -1);  // missing in the record
    EXPECT_EQ(r.value("is_sellable_on_p_o_s").toLongLong(), 0);
    EXPECT_EQ(r.value("inventory_behaviour_on_sales").toString(), "");

    // A whole stock fills both stock columns; a later fractional one keeps
    // the whole-number column as it was. An unreadable one (or NaN, which
    // would be NULL in a NOT NULL column) is 0.
    const char* seven = R"({"productID":7,"productName":"Cap","inventory":"7","isActive":1})";
    await(dao.insertDto(productDtoOf(seven)));
    EXPECT_EQ(rows("SELECT inventory_value AS v FROM product_entity WHERE product_i_d = '7'").front().value("v"), 7);
    await(dao.insertDto(productDtoOf(R"({"productID":7,"productName":"Cap","inventory":"7.5"})")));
    r = rows("SELECT * FROM product_entity WHERE product_i_d = '7'").front();
    EXPECT_EQ(r.value("inventory_value").toLongLong(), 7);
    EXPECT_EQ(r.value("inventory_amount").toDouble(), 7.5);
    EXPECT_EQ(r.value("is_active").toLongLong(), 0);  // no "isActive": inactive
    for (const char* text : {"abc", "NaN"}) {
        SCOPED_TRACE(text);
        const std::string json =
            QStringLiteral(R"({"productID":8,"productName":"Bag","inventory":"%1"})").arg(text).toStdString();
        await(dao.insertDto(productDtoOf(json.c_str())));
        EXPECT_EQ(stockOf("8"), 0.0);
    }

    // A re-download overwrites what the mapping writes, resets the modifier
    // mark and keeps the photo, which no download writes.
    EXPECT_EQ(await(dao.setHasModifier({"7"})), 1);
    sql("UPDATE product_entity SET photo_location = x'0102' WHERE product_i_d = '7'");
    await(dao.insertDto(productDtoOf(seven)));
    r = rows("SELECT * FROM product_entity WHERE product_i_d = '7'").front();
    EXPECT_EQ(r.value("has_modifier").toLongLong(), 0);
    EXPECT_EQ(r.value("photo_location").toByteArray(), QByteArray("\x01\x02", 2));
    EXPECT_EQ(r.value("inventory_amount").toDouble(), 7.0);
}

TEST_F(ProductDaoTest, ARefusedProductRefusesItsWholePage) {
    ProductDao dao(db);
    await(dao.insertFromNetwork({productDtoOf(R"({"productID":1,"productName":"Kept"})")}));
    for (const char* bad : {R"({"productID":3})", R"({"productID":3,"productName":""})"}) {
        SCOPED_TRACE(bad);
        try {
            await(dao.insertFromNetwork({productDtoOf(R"({"productID":2,"productName":"Next"})"), productDtoOf(bad)}));
            ADD_FAILURE() << "stored";
        } catch (const InvalidDataException& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains("productName: Must at least be 1 characters long."));
        }
        EXPECT_EQ(productIdsOf(await(dao.getProducts(PageRequest{1, 10}))), QStringList{"1"});
    }
}

TEST_F(ProductDaoTest, BundleAndModifierRows) {
    ProductDao dao(db);
    const auto bundle = zt_core::BundleDTO::fromJson(zt_core::parseJsonText(
        R"({"bundleProductID":50,"bundleName":"Combo","bundlePrice":120,"productType":"BUNDLE","categoryID":2,
            "priceIncludesTaxes":1,"enableDynamicPricing":1,"taxList":"1,2"})"));
    await(dao.insertBundleDto(bundle));
    ResultRow r = rows("SELECT * FROM product_entity WHERE product_i_d = '50'").front();
    EXPECT_EQ(r.value("price").toString(), "120.0");
    EXPECT_EQ(r.value("mrp").toDouble(), 0.0);
    EXPECT_EQ(r.value("is_sellable_on_p_o_s").toLongLong(), 1);
    EXPECT_EQ(r.value("is_active").toLongLong(), 1);
    EXPECT_EQ(r.value("sell_on_store").toLongLong(), 0);
    EXPECT_EQ(r.value("department_i_d").toLongLong(), -1);
    EXPECT_EQ(r.value("default_batch_variant_i_d").toLongLong(), -1);
    EXPECT_EQ(r.value("allow_dynamic_pricing").toDouble(), 1.0);
    EXPECT_EQ(r.value("product_type").toString(), "BUNDLE");
    EXPECT_EQ(r.value("tax_i_ds").toString(), "1,2");
    EXPECT_TRUE(r.value("brand_i_d").isNull());
    EXPECT_TRUE(r.value("sku").isNull());

    // A modifier without "productID" is sold as its modifierProductID; one
    // named like a stored product overwrites that row, its kind included.
    store(productTestRow("61", "Cheese"));
    const auto modifier = zt_core::ModifierDTO::fromJson(zt_core::parseJsonText(
        R"({"modifierProductID":61,"productName":"Extra cheese","productPrice":99.5,"productType":"MODIFIER",
            "isActive":1,"soldIn":3,"enableDirectBilling":false,"costPrice":4})"));
    await(dao.insertModifierDto(modifier));
    r = rows("SELECT * FROM product_entity WHERE product_i_d = '61'").front();
    EXPECT_EQ(r.value("product_name").toString(), "Extra cheese");
    EXPECT_EQ(r.value("price").toString(), "99.5");
    EXPECT_EQ(r.value("product_type").toString(), "MODIFIER");
    EXPECT_EQ(r.value("sold_in").toString(), "3");
    EXPECT_EQ(r.value("is_sellable_on_p_o_s").toLongLong(), 0);
    EXPECT_EQ(r.value("cost_price").toDouble(), 4.0);
    EXPECT_EQ(count("product_entity"), 2);
}

TEST_F(ProductDaoTest, SellOnStoreAndModifierMarks) {
    ProductDao dao(db);
    EXPECT_EQ(await(dao.clearHasModifier()), 0);  // an empty table
    for (const char* id : {"1", "2", "3"}) store(productTestRow(id, "p"));
    const auto before = await(dao.getProductsById("2"));
    EXPECT_EQ(await(dao.setSellOnStore({}, 0)), 0);
    EXPECT_EQ(await(dao.setSellOnStore({"2", "404"}, 7)), 1);  // stored unchanged, only known ids
    auto after = await(dao.getProductsById("2"));
    EXPECT_EQ(after->sellOnStore, 7);
    after->sellOnStore = before->sellOnStore;
    EXPECT_EQ(*after, *before);  // nothing else written

    // Far more ids than one statement may bind: split, in one transaction.
    QStringList many;
    for (int i = 0; i < 40000; ++i) many << QString::number(i);
    EXPECT_EQ(await(dao.setHasModifier(many)), 3);
    EXPECT_EQ(await(dao.setSellOnStore(many, 0)), 3);
    EXPECT_EQ(rows("SELECT SUM(has_modifier) AS s FROM product_entity").front().value("s").toLongLong(), 3);
    EXPECT_EQ(await(dao.setHasModifier({})), 0);
    EXPECT_EQ(await(dao.getProductsByIds(many)).size(), 3u);
    EXPECT_EQ(await(dao.clearHasModifier()), 3);
    EXPECT_EQ(rows("SELECT SUM(has_modifier) AS s FROM product_entity").front().value("s").toLongLong(), 0);
}

// The download may upsert every page and sweep at the end, so a page that
// fails leaves the catalogue whole; or empty and refill in one transaction.
TEST_F(ProductDaoTest, SweepAndReplaceAll) {
    ProductDao dao(db);
    for (const char* id : {"1", "2", "3", "4"}) store(productTestRow(id, "p"));
    EXPECT_EQ(await(dao.deleteAllExcept({QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("9")})), 2);
    EXPECT_EQ(productIdsOf(await(dao.getAll())), (QStringList{"2", "4"}));
    EXPECT_EQ(await(dao.deleteAllExcept({QStringLiteral("2")})), 1);  // the kept keys of a sweep before are gone
    EXPECT_EQ(productIdsOf(await(dao.getAll())), QStringList{"2"});

    await(dao.replaceAllFromNetwork({productDtoOf(R"({"productID":5,"productName":"New","isActive":1,
        "isSellableOnPOS":1})")}));
    EXPECT_EQ(productIdsOf(await(dao.getAll())), QStringList{"5"});
    EXPECT_THROW(await(dao.replaceAllFromNetwork({productDtoOf(R"({"productID":6,"productName":""})")})),
                 InvalidDataException);
    EXPECT_EQ(productIdsOf(await(dao.getAll())), QStringList{"5"});
    EXPECT_EQ(await(dao.deleteAllExcept({})), 1);
    EXPECT_EQ(count("product_entity"), 0);
}

namespace {

// The download's records of every kind the rows must keep: texts beyond
// ASCII and a lone surrogate, empty and missing texts, numbers as texts that
// are and are not whole, missing flags, and one record sent twice.
std::vector<zt_core::ProductDTO> productWriteSample() {
    std::vector<zt_core::ProductDTO> sample;
    sample.push_back(productDtoOf(R"({"productID":1,"productName":"Café crème 中文 😀","categoryID":3,
        "categoryName":"Boissons","price":"12.50","MRP":" 15 ","inventory":"7","barcode":"8901","sku":"C-1",
        "isActive":1,"isSellableOnPOS":1,"taxIDs":"1,4","weight":"0.35","weightUnit":1,"sortOrder":4,
        "longDescription":"Line one\nline two \"quoted\"","costPrice":"80.25","onlinePrice":"9"})"));
    sample.push_back(productDtoOf(R"({"productID":2,"productName":"Plain","inventory":"12.5","price":"",
        "barcode":"","colorCode":"#1E88E5","lowStockAlertQuantity":"5","maxItemSellableQuantity":3})"));
    sample.push_back(productDtoOf(R"({"productID":3,"productName":"Only a name"})"));
    zt_core::ProductDTO odd = productDtoOf(R"({"productID":4,"productName":"x","inventory":"abc"})");
    odd.productName = QString(QChar(0xD800)) + QStringLiteral(" half a pair");
    odd.shortDescription = QString();
    sample.push_back(odd);
    sample.push_back(productDtoOf(R"({"productID":2,"productName":"Plain again","inventory":"3"})"));
    for (int i = 10; i < 40; ++i) {
        sample.push_back(productDtoOf(QStringLiteral(R"({"productID":%1,"productName":"Row %1","price":"%1.5",
            "inventory":"%1","isActive":1})").arg(i).toUtf8().constData()));
    }
    return sample;
}

// Every stored value of every product row with its SQLite type, in key
// order, a line a row.
std::string productStoredRows(OfflineWorkTest& test) {
    QStringList columns;
    for (const Column& c : declarationOf<ProductEntityTable>().columns()) {
        columns << QStringLiteral("typeof(%1) || ':' || quote(%1)").arg(quoteIdentifier(c.sqlName()));
    }
    QStringList rows;
    for (const ResultRow& r : test.rows(QStringLiteral("SELECT ") + columns.join(QStringLiteral(" || ' | ' || ")) +
                                        QStringLiteral(" AS r FROM product_entity ORDER BY product_i_d"))) {
        rows << r.value("r").toString();
    }
    return rows.join(QLatin1Char('\n')).toStdString();
}

// "" when the two dumps are equal, else the first row and columns that differ.
std::string productRowsDiffer(const std::string& actual, const std::string& expected) {
    if (actual == expected) return {};
    const QStringList a = QString::fromStdString(actual).split(QLatin1Char('\n'));
    const QStringList e = QString::fromStdString(expected).split(QLatin1Char('\n'));
    if (a.size() != e.size()) return QStringLiteral("%1 rows, expected %2").arg(a.size()).arg(e.size()).toStdString();
    const auto& columns = declarationOf<ProductEntityTable>().columns();
    for (qsizetype row = 0; row < a.size(); ++row) {
        if (a[row] == e[row]) continue;
        const QStringList av = a[row].split(QStringLiteral(" | "));
        const QStringList ev = e[row].split(QStringLiteral(" | "));
        QString text = QStringLiteral("row %1:").arg(row);
        for (qsizetype c = 0; c < std::min(av.size(), ev.size()); ++c) {
            if (av[c] != ev[c]) text += QStringLiteral(" %1 %2 (expected %3)").arg(columns[std::size_t(c)].sqlName(), av[c], ev[c]);
        }
        return text.toStdString();
    }
    return "differ";
}

}  // namespace

// The bulk writes (a download list, a staged download) store exactly the rows
// that the row's column map, written one by one, stores; and refuse a record
// with the same text.
TEST_F(ProductDaoTest, TheBulkWritesStoreTheRowsOfTheColumnMapWrite) {
    ProductDao dao(db);
    const std::vector<zt_core::ProductDTO> sample = productWriteSample();
    const auto& table = declarationOf<ProductEntityTable>();
    const auto byColumnMap = [&] {
        await(db->run([&sample, &table](SQLite::Database& d) {
            for (const auto& dto : sample) {
                const Products row = ProductEntityMapper::toEntity(dto);
                upsertColumns(d, table, row.toColumns(), [&row] { return row.toString(); });
            }
        }));
    };
    byColumnMap();
    const std::string expected = productStoredRows(*this);
    EXPECT_EQ(count("product_entity"), 34);  // 35 records, one of them sent twice
    EXPECT_NE(expected.find("text:'? half a pair'"), std::string::npos) << expected;
    EXPECT_NE(expected.find("text:'Café crème 中文 😀'"), std::string::npos) << expected;

    // Over the stored rows (every key an update), into an emptied table
    // (plain inserts first, the record sent twice an upsert) and staged.
    await(dao.insertFromNetwork(sample));
    EXPECT_EQ(productRowsDiffer(productStoredRows(*this), expected), "");
    await(dao.replaceAllFromNetwork(sample));
    EXPECT_EQ(productRowsDiffer(productStoredRows(*this), expected), "");
    await(dao.clearTable());
    await(dao.insertFromNetwork(sample));
    EXPECT_EQ(productRowsDiffer(productStoredRows(*this), expected), "");
    StagedTable staged(db, dao.table());
    await(staged.open());
    const std::function<Products(const zt_core::ProductDTO&)> map = &ProductEntityMapper::toEntity;
    EXPECT_EQ(await(staged.stageRows<Products, zt_core::ProductDTO>({sample.begin(), sample.begin() + 4}, map)), 4);
    EXPECT_EQ(await(staged.stageRows<Products, zt_core::ProductDTO>({sample.begin() + 4, sample.end()}, map)), 31);
    EXPECT_EQ(await(staged.swapIn()), 34);
    EXPECT_EQ(productRowsDiffer(productStoredRows(*this), expected), "");

    // A refused record: the same failure by both paths.
    for (const QString& name : {QString(), QString(257, QLatin1Char('n'))}) {
        zt_core::ProductDTO bad = sample.front();
        bad.productName = name;
        const Products row = ProductEntityMapper::toEntity(bad);
        QString byMap, byList;
        try {
            await(db->run([&row, &table](SQLite::Database& d) {
                upsertColumns(d, table, row.toColumns(), [&row] { return row.toString(); });
            }));
        } catch (const InvalidDataException& e) {
            byMap = QString::fromUtf8(e.what());
        }
        try {
            await(dao.insertFromNetwork({bad}));
        } catch (const InvalidDataException& e) {
            byList = QString::fromUtf8(e.what());
        }
        EXPECT_FALSE(byMap.isEmpty());
        EXPECT_EQ(byList, byMap);
    }
    EXPECT_EQ(productRowsDiffer(productStoredRows(*this), expected), "");
}

TEST_F(ProductDaoTest, TheAccessorIsRegistered) {
    await(DaoUseCaseModule().provide());
    auto dao = zt_core::CoreDependencyInjection::inject<ProductDao>();
    EXPECT_EQ(await(dao->getProductCount()), 0);
}
