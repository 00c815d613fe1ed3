// The catalogue's state holders over the real use cases, repositories and a
// SQLite file filled by the first-sync steps from the simulator on loopback.

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include <QSignalSpy>

#include "rodi/domain/catalog/product_detail_cubit.h"
#include "rodi/domain/catalog/products_catalog_cubit.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "tools/backoffice_sim/core/demo_data.h"
#include "catalog_fixture.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_sync/download/store_sync_steps.h"
#include "zt_testing/coroutine_gate.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_testing/test_support.h"

namespace rodi::catalog_cubit_test {

using catalog_test::CatalogTest;
using catalog_test::kStoredProducts;

using zt_testing::await;

// Each test drives a cubit directly and reads its state back. CountingSources counts page reads
// and can hold one back, so a test decides which of two answers arrives first.
class ProductsCatalogCubitTest : public CatalogTest {
protected:
    // The pointer looks into the cubit's current state and is null in any other state,
    // ProductsCatalogLoadingMore included. Fetch it again after every step that may change the
    // state, and don't keep it.
    static const ProductsCatalogLoaded* loaded(const ProductsCatalogCubit& cubit) {
        return std::get_if<ProductsCatalogLoaded>(&cubit.state());
    }
    // Gives rows shown over the total, so one string checks both: "50/120" is a first page of 50
    // out of 120. While a next page is loading it reads "not loaded", which is why the tests poll
    // it after loadMore().
    static QString badge(const ProductsCatalogCubit& cubit) {
        const auto* shown = loaded(cubit);
        if (!shown) return QStringLiteral("not loaded");
        return QStringLiteral("%1/%2").arg(shown->products().size()).arg(shown->totalCount);
    }
    // Pages read from the local database, counted at the cubit's source.
    struct CountingSources {
        int pages = 0;
        zt_testing::CoroutineGate gate;
        // One-shot: the next page read takes the flag and clears it, and later reads run through
        // unless a test sets it again.
        bool holdNextPage = false;
    };
    // The counter is captured by reference, so declare it before the cubit; it is then destroyed
    // after it. Only the page source is replaced here.
    static ProductsCatalogCubit::Sources countingSources(CountingSources& counter) {
        ProductsCatalogCubit::Sources sources;
        // Query and page are taken by value because the coroutine suspends and needs its own
        // copies in its frame.
        sources.page = [&counter](ProductsCatalogQuery query, zt_core::PageRequest page)
            -> QCoro::Task<zt_core::Resource<std::vector<zt_core::ProductDetail>>> {
            // Counted before anything is awaited, so a read that is held or still running is
            // already included.
            ++counter.pages;
            // Read and cleared before the first suspension, so a second read that starts while
            // this one waits doesn't inherit the hold.
            const bool hold = std::exchange(counter.holdNextPage, false);
            auto useCase = zt_core::CoreDependencyInjection::inject<GetProductsUseCase>();
            // Search text wins over a category, and a category id of -1 with no text means the
            // whole catalogue.
            auto reading = !query.text.isEmpty() ? useCase->productDetailsByQuery(query.text, page)
                           : query.categoryId != -1 ? useCase->productDetailsByCategoryId(query.categoryId, page)
                                                    : useCase->getProductDetails(page);
            auto answer = co_await std::move(reading);
            // The wait comes after the database read: the rows are already fetched and only their
            // delivery is late, which makes the answer stale if the list changes meanwhile.
            if (hold) co_await counter.gate.wait();
            co_return answer;
        };
        return sources;
    }
};

TEST_F(ProductsCatalogCubitTest, TheWholeCataloguePagesInFiftiesToItsEndAndNoFurther) {
    ASSERT_EQ(count("SELECT COUNT(*) FROM product_entity"), kStoredProducts);
    CountingSources counter;
    ProductsCatalogCubit cubit(countingSources(counter));
    EXPECT_TRUE(std::holds_alternative<ProductsCatalogInitial>(cubit.state()));
    QSignalSpy states(&cubit, &ProductsCatalogCubit::stateChanged);
    await(cubit.loadProducts(1));
    EXPECT_EQ(badge(cubit), "50/120");
    // "All Products" heads the downloaded categories.
    const auto categories = loaded(cubit)->categories();
    ASSERT_GE(categories.size(), 2u);
    EXPECT_EQ(categories.front().id, -1);
    EXPECT_EQ(categories.front().name, "All Products");
    EXPECT_EQ(categories[1].name, "Beverages");
    for (const char* want : {"100/120", "120/120"}) {
        // The state changes inside the call itself, so it can be checked on the next line without
        // running the event loop.
        cubit.loadMore();
        EXPECT_TRUE(std::holds_alternative<ProductsCatalogLoadingMore>(cubit.state()));
        cubit.loadMore();  // a second end reached while the page is read asks nothing
        QTRY_COMPARE(badge(cubit), QString::fromLatin1(want));
    }
    // 120 products make pages of 50, 50 and 20. The doubled loadMore() calls would push this above
    // 3 if they were not ignored.
    EXPECT_EQ(counter.pages, 3);
    cubit.loadMore();  // 3 is not below 3
    EXPECT_EQ(counter.pages, 3);
    EXPECT_TRUE(loaded(cubit));
    // Every product once, in table order.
    std::set<qint64> ids;
    // The set drops repeated ids. With 120 rows shown, 120 distinct ids mean no page overlapped
    // another.
    for (const auto& p : loaded(cubit)->products()) ids.insert(p.product.id);
    EXPECT_EQ(ids.size(), 120u);
}

TEST_F(ProductsCatalogCubitTest, AnEmptyCatalogueIsLoadedEmptyWithoutPaging) {
    sql("DELETE FROM product_entity");
    CountingSources counter;
    ProductsCatalogCubit cubit(countingSources(counter));
    await(cubit.loadProducts(1));
    EXPECT_EQ(badge(cubit), "0/0");
    cubit.loadMore();
    // The single read is the one from loadProducts(1); with 0 of 0 shown, loadMore() must not ask
    // for another.
    EXPECT_EQ(counter.pages, 1);
}

TEST_F(ProductsCatalogCubitTest, ASearchAndACategoryArePagedWithTheirOwnTotals) {
    CountingSources counter;
    ProductsCatalogCubit cubit(countingSources(counter));
    await(cubit.loadProducts(1));
    const int beverages =
        static_cast<int>(count("SELECT COUNT(*) FROM product_entity WHERE category_i_d = 1 AND is_active = 1"));
    ASSERT_GT(beverages, 0);
    await(cubit.loadProductsByCategory(1));
    // A category may hold fewer products than one page: 30 would read "30/30", while 70 would read
    // "50/70".
    const int firstPage = std::min(beverages, 50);
    EXPECT_EQ(badge(cubit), QStringLiteral("%1/%2").arg(firstPage).arg(beverages));
    for (const auto& p : loaded(cubit)->products()) EXPECT_EQ(p.categoryName, "Beverages");
    // Billing's order: by name.
    const auto products = loaded(cubit)->products();
    // Compares neighbours starting from the second row, so a list of one product passes without
    // reading out of range.
    for (std::size_t i = 1; i < products.size(); ++i)
        EXPECT_LE(products[i - 1].product.name.compare(products[i].product.name, Qt::CaseInsensitive), 0);
    // The search counts what it pages: every stored product has a SKU "SKU-<row>".
    const int skuOnes = static_cast<int>(count(
        "SELECT COUNT(*) FROM product_entity WHERE is_active = 1 AND NOT (product_type = 'BUNDLE') AND "
        "(product_name LIKE '%SKU-%' OR category_name LIKE '%SKU-%' OR barcode LIKE '%SKU-%' OR sku LIKE '%SKU-%')"));
    // More than one page is needed here, or the first badge would not show 50 and loadMore() would
    // have nothing to fetch.
    ASSERT_GT(skuOnes, 50);
    await(cubit.searchProducts(QStringLiteral("SKU-")));
    EXPECT_EQ(badge(cubit), QStringLiteral("50/%1").arg(skuOnes));
    cubit.loadMore();
    // The one number fills both places, so the match needs a total of at most 100, which two pages
    // can show in full: 80 gives "80/80".
    QTRY_COMPARE(badge(cubit), QStringLiteral("%1/%1").arg(std::min(skuOnes, 100)));
    await(cubit.searchProducts(QStringLiteral("no such product")));
    EXPECT_EQ(badge(cubit), "0/0");
}

// A next page still being read when a search answers belongs to the list
// before the search: it is dropped, not appended under the search.
TEST_F(ProductsCatalogCubitTest, ANextPageAnsweredAfterASearchIsDropped) {
    CountingSources counter;
    ProductsCatalogCubit cubit(countingSources(counter));
    await(cubit.loadProducts(1));
    // Close the gate before arming the hold, so that the next page read has something to wait on.
    counter.gate.close();
    counter.holdNextPage = true;
    cubit.loadMore();
    // Waits until the page read is really parked at the gate; only then is the search certain to
    // answer before it.
    QTRY_COMPARE(counter.gate.waiting(), 1u);
    // This can be awaited with the gate closed because the parked read already used up the hold.
    await(cubit.searchProducts(QStringLiteral("SKU-15")));
    const QString searched = badge(cubit);
    counter.gate.open();
    QCoreApplication::processEvents();
    EXPECT_EQ(badge(cubit), searched);
    for (const auto& p : loaded(cubit)->products()) EXPECT_TRUE(p.product.sku->contains("SKU-15")) << p.product.name.toStdString();
    EXPECT_EQ(cubit.query().text, "SKU-15");

    // The other order: a search is being read (no loading state, so the
    // list's end can still be reached) when the next page is asked; the
    // search answers first, the whole catalogue's page 2 after it.
    await(cubit.loadProducts(1));
    counter.gate.close();
    counter.holdNextPage = true;
    // Started without awaiting it: its page read stops at the closed gate, so awaiting here would
    // never return.
    zt_logging::runGuarded(cubit.searchProducts(QStringLiteral("SKU-15")), "test");
    QTRY_COMPARE(counter.gate.waiting(), 1u);
    ASSERT_TRUE(loaded(cubit));
    // The search consumed the first hold, so it is armed again for the next page.
    counter.holdNextPage = true;
    cubit.loadMore();
    QTRY_COMPARE(counter.gate.waiting(), 2u);
    // Lets one of the two waiting reads go. The search parked first, and the following line waits
    // for its text to become the query before the other is released.
    counter.gate.releaseOne();
    QTRY_COMPARE(cubit.query().text, QStringLiteral("SKU-15"));
    const QString found = badge(cubit);
    counter.gate.open();
    QCoreApplication::processEvents();
    EXPECT_EQ(badge(cubit), found);
    for (const auto& p : loaded(cubit)->products()) EXPECT_TRUE(p.product.sku->contains("SKU-15")) << p.product.name.toStdString();
    // The dropped page 2 must not move the page number either, or the next loadMore() would skip a
    // page of the search.
    EXPECT_EQ(cubit.currentPage(), 1);
}

TEST_F(ProductsCatalogCubitTest, AFailedCountOrPageIsTheListsError) {
    ProductsCatalogCubit::Sources failing;
    failing.count = [](ProductsCatalogQuery) -> QCoro::Task<int> {
        // The co_return after the throw makes this lambda a coroutine, so the exception travels in
        // the task and surfaces when it is awaited, not at the call.
        throw std::runtime_error("database is locked");
        co_return 0;
    };
    ProductsCatalogCubit countless(failing);
    await(countless.loadProducts(1));
    ASSERT_TRUE(std::holds_alternative<ProductsCatalogError>(countless.state()));
    EXPECT_EQ(std::get<ProductsCatalogError>(countless.state()).message, "database is locked");

    // A failed search leaves the list as it was behind the error; the next load starts over.
    ProductsCatalogCubit cubit;
    await(cubit.loadProducts(1));
    // Renaming the table makes the reads fail while keeping the rows, so the same cubit can be
    // tried again once the name is restored.
    sql("ALTER TABLE product_entity RENAME TO product_entity_away");
    await(cubit.searchProducts(QStringLiteral("tea")));
    EXPECT_TRUE(std::holds_alternative<ProductsCatalogError>(cubit.state()));
    // The failed search's text is not kept as the query, so later paging would not run under
    // "tea".
    EXPECT_EQ(cubit.query().text, "");
    sql("ALTER TABLE product_entity_away RENAME TO product_entity");
    await(cubit.loadProducts(1));
    EXPECT_EQ(badge(cubit), "50/120");
}

TEST_F(ProductsCatalogCubitTest, TheDetailReadsOneStoredProductOrSaysWhyNot) {
    const qint64 stored = count("SELECT CAST(product_i_d AS INTEGER) FROM product_entity LIMIT 1");
    ProductDetailCubit cubit;
    // Attached before loadDetail() so that the loading signal is counted too.
    QSignalSpy states(&cubit, &ProductDetailCubit::stateChanged);
    await(cubit.loadDetail(stored));
    ASSERT_EQ(states.count(), 2);  // loading, loaded
    ASSERT_TRUE(std::holds_alternative<ProductDetailLoaded>(cubit.state()));
    EXPECT_EQ(std::get<ProductDetailLoaded>(cubit.state()).detail.product.id, stored);

    ProductDetailCubit missing;
    await(missing.loadDetail(424242));
    ASSERT_TRUE(std::holds_alternative<ProductDetailError>(missing.state()));
    EXPECT_EQ(std::get<ProductDetailError>(missing.state()).message, "Product not found by product id :424242");
}

TEST(ProductDetailText, MissingValuesReadAsTheDetailShowsThem) {
    using namespace product_detail_text;
    // Starts from a default ProductDetail and sets only the fields a case is about, leaving the
    // rest missing.
    const auto detailOf = [](auto fill) {
        zt_core::ProductDetail d;
        fill(d);
        return d;
    };
    struct Case {
        const char* name;
        zt_core::ProductDetail detail;
        QString description, sku, category;
    };
    const Case cases[] = {
        {"nothing at all", detailOf([](auto&) {}), "-", "-", "-"},
        {"only a short description",
         detailOf([](auto& d) { d.shortDescription = QStringLiteral("Short"); }), "Short", "-", "-"},
        {"the long one wins", detailOf([](auto& d) {
             d.shortDescription = QStringLiteral("Short");
             d.longDescription = QStringLiteral("Long");
         }),
         "Long", "-", "-"},
        {"a blank long one falls back",
         detailOf([](auto& d) {
             d.shortDescription = QStringLiteral("Short");
             // Spaces alone count as blank, so the short description is used just as if the long
             // one were missing.
             d.longDescription = QStringLiteral("  ");
         }),
         "Short", "-", "-"},
        {"a blank detail SKU takes the product's", detailOf([](auto& d) {
             d.sku = QStringLiteral(" ");
             d.product.sku = QStringLiteral("SKU-9");
         }),
         "-", "SKU-9", "-"},
        {"a sub-category after the category", detailOf([](auto& d) {
             d.categoryName = QStringLiteral("Beverages");
             d.subCategoryName = QStringLiteral("Hot drinks");
         }),
         "-", "-", QStringLiteral("Beverages \u203A Hot drinks")},
        {"a blank category still shows its sub-category", detailOf([](auto& d) {
             // A blank category becomes "-" but keeps its place before the separator, unlike a
             // missing sub-category, which leaves no separator behind.
             d.categoryName = QStringLiteral(" ");
             d.subCategoryName = QStringLiteral("Hot drinks");
         }),
         "-", "-", QStringLiteral("- \u203A Hot drinks")},
    };
    for (const Case& c : cases) {
        // Adds the case name to any failure below, since all cases share the same three checks.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(description(c.detail), c.description);
        EXPECT_EQ(sku(c.detail), c.sku);
        EXPECT_EQ(categoryPath(c.detail), c.category);
    }
}

}  // namespace rodi::catalog_cubit_test
