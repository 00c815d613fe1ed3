// The category and brand lists and details over the real use cases,
// repositories and a SQLite file filled by the first-sync steps from the
// simulator on loopback, with what a back office could also send added.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "category_brand_fixture.h"
#include "rodi/app/ui/catalog/brand_detail_page.h"
#include "rodi/app/ui/catalog/category_detail_page.h"
#include "rodi/domain/catalog/brand_detail_cubit.h"
#include "rodi/domain/catalog/brands_catalog_cubit.h"
#include "rodi/domain/catalog/category_catalog_cubit.h"
#include "rodi/domain/catalog/category_detail_cubit.h"
#include "zt_testing/test_support.h"

namespace rodi::category_brand_cubits_test {

using catalog_test::CategoryBrandTest;
using zt_testing::await;
using zt_testing::spinUntil;

// Drives the list and detail cubits directly, with no widgets, and checks the state variant each
// one ends in. A test changes tables with sql(), awaits a load, then filters or pages and reads
// the state again; a filter works on what was loaded, so changed rows show up after another load.
// The static helpers reduce a loaded state to a short string or a list of names, so one comparison
// covers both the kind of state and its content. Tables renamed to force an error are renamed back
// before the next read that needs them.
class CategoryBrandCubitsTest : public CategoryBrandTest {
protected:
    // Callers name the Loaded state, since the category and brand cubits have different ones, and
    // the cubit's type is deduced. The first number counts the entries left by the filter and the
    // second is the cubit's total: one match out of 46 reads "1/46".
    template <typename Loaded, typename Cubit>
    static QString badge(const Cubit& cubit) {
        // get_if gives null for another state, so a failed or unfinished load shows up as a
        // readable mismatch instead of the exception std::get would throw.
        const auto* shown = std::get_if<Loaded>(&cubit.state());
        if (!shown) return QStringLiteral("not loaded");
        return QStringLiteral("%1/%2").arg(shown->entries.size()).arg(shown->total);
    }
    // A state that is not Loaded gives an empty list, the same as a filter that matches nothing,
    // so a test expecting no names has to check the state as well.
    template <typename Loaded, typename Cubit>
    static QStringList names(const Cubit& cubit) {
        QStringList out;
        if (const auto* shown = std::get_if<Loaded>(&cubit.state()))
            for (const auto& entry : shown->entries) out << entry.name;
        return out;
    }
    // loadMore once and the page it asked for answered; false when it asked none.
    template <typename Loaded, typename LoadingMore, typename Cubit>
    static bool nextPage(Cubit& cubit) {
        cubit.loadMore();
        // Nothing turns the event loop between the call and this check, so loadMore has to enter
        // its loading state before it returns.
        if (!std::holds_alternative<LoadingMore>(cubit.state())) return false;
        cubit.loadMore();  // a second end reached while the page is read asks nothing more
        // Gives up after 8000 ms. A read that ends in an error state also comes back as false,
        // since Loaded is what is waited for.
        return spinUntil([&] { return std::holds_alternative<Loaded>(cubit.state()); }, 8000);
    }
};

// 45 active categories make pages of 20, 20 and 5 behind the pseudo entry;
// inactive rows beside them change nothing, since the count is of the rows
// the pages can return (a count of every row left the badge at 46/51 and
// asked for a 4th page that read empty).
TEST_F(CategoryBrandCubitsTest, CategoriesPageInTwentiesToTheCountOfTheActiveOnes) {
    struct Case {
        const char* what;
        int added;     // active, beside the demo's five; -1 empties the table
        int inactive;
        std::vector<const char*> badges;  // after the first page, then after each next page
    };
    // Five demo rows and 40 added ones make 45, and the pseudo entry makes the total 46. The first
    // page shows 20 + 1 = 21, the second 41, the third 46. The empty table comes last because it
    // deletes the demo rows, which nothing in the loop puts back.
    const std::vector<Case> cases = {
        {"45 active", 40, 0, {"21/46", "41/46", "46/46"}},
        {"45 active and 5 inactive", 40, 5, {"21/46", "41/46", "46/46"}},
        {"an empty table", -1, 0, {"1/1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database. Added rows have ids from 100 or from 200, so this clears
        // the previous case's rows and leaves the demo's five.
        sql("DELETE FROM category_entity WHERE category_i_d >= 100");
        if (c.added < 0) sql("DELETE FROM category_entity");
        if (c.added > 0) addCategories(c.added, 100, true);
        // Ids from 200 give names such as "Group 200", while the active ones run from "Group 100"
        // to "Group 139"; the name check at the end of the loop tells them apart by that prefix.
        if (c.inactive > 0) addCategories(c.inactive, 200, false);
        CategoryCatalogCubit cubit;
        await(cubit.loadCategories(1));
        ASSERT_EQ(badge<CategoryCatalogLoaded>(cubit), c.badges.front());
        // A reference into the cubit's state, to be used before the paging below replaces that
        // state. The assertion above has already made sure that the state is Loaded, so std::get
        // cannot throw.
        const auto& first = std::get<CategoryCatalogLoaded>(cubit.state()).entries.front();
        EXPECT_EQ(first.id, -1);
        EXPECT_EQ(first.name, "Default Category (None)");
        EXPECT_EQ(first.imageLocation.value_or("none"), "");
        for (std::size_t i = 1; i < c.badges.size(); ++i) {
            // The extra parentheses keep the comma between the template arguments from splitting
            // the macro's argument in two.
            ASSERT_TRUE((nextPage<CategoryCatalogLoaded, CategoryCatalogLoadingMore>(cubit)));
            EXPECT_EQ(badge<CategoryCatalogLoaded>(cubit), c.badges[i]);
        }
        // The last page reached (3 is not below 3; 1 is not below 1): nothing more is asked.
        QSignalSpy states(&cubit, &CategoryCatalogCubit::stateChanged);
        EXPECT_FALSE(cubit.hasMore());
        cubit.loadMore();
        // No wait is needed: loadMore changes state within the call when it has a page to ask for,
        // as nextPage checks, so a signal would already be counted.
        EXPECT_EQ(states.count(), 0);
        for (const auto& category : cubit.loaded()) EXPECT_FALSE(category.name.startsWith("Group 2")) << "inactive";
    }
}

// The filter hides entries without dropping them: loaded() keeps what was read while the state's
// entries hold the matches, and the total stays that of the table.
TEST_F(CategoryBrandCubitsTest, TheCategoryFilterWorksOnTheLoadedListAndHoldsForLaterPages) {
    addCategories(40, 100, true);
    CategoryCatalogCubit cubit;
    await(cubit.loadCategories(1));
    cubit.filterProducts("BEV");
    EXPECT_EQ(names<CategoryCatalogLoaded>(cubit), QStringList{"Beverages"});
    EXPECT_EQ(badge<CategoryCatalogLoaded>(cubit), "1/46");
    cubit.filterProducts("no such group");
    EXPECT_TRUE(names<CategoryCatalogLoaded>(cubit).isEmpty());
    // No match is still a loaded state with no entries, not an error; the empty name list alone
    // would not show that.
    EXPECT_TRUE(std::holds_alternative<CategoryCatalogLoaded>(cubit.state()));
    // A filter still typed holds for the page read after it.
    cubit.filterProducts("group 13");
    ASSERT_TRUE((nextPage<CategoryCatalogLoaded, CategoryCatalogLoadingMore>(cubit)));
    // Two pages hold 40 rows: the demo's five, then "Group 100" to "Group 134". Hence five matches
    // here, although the table goes on to "Group 139".
    EXPECT_EQ(names<CategoryCatalogLoaded>(cubit), (QStringList{"Group 130", "Group 131", "Group 132", "Group 133", "Group 134"}));
    // The pseudo entry and 40 rows, counted whatever the filter shows.
    EXPECT_EQ(cubit.loaded().size(), 41u);
    cubit.filterProducts("");
    const QStringList all = names<CategoryCatalogLoaded>(cubit);
    ASSERT_EQ(all.size(), 41);
    EXPECT_EQ(all.front(), "Default Category (None)");
    EXPECT_EQ(all[1], "Beverages");
}

TEST_F(CategoryBrandCubitsTest, AFailedListReadShowsItsMessageAndTheNextFirstPageStartsOver) {
    struct Case {
        const char* table;
        // Each case makes its own cubit inside the function, because the two cubits share no state
        // type that one loop could test.
        std::function<QString()> run;  // the error's message, or "loaded"
    };
    const std::vector<Case> cases = {
        {"category_entity",
         [] {
             CategoryCatalogCubit cubit;
             await(cubit.loadCategories(1));
             const auto* error = std::get_if<CategoryCatalogError>(&cubit.state());
             return error ? error->message : QStringLiteral("loaded");
         }},
        {"brand_entity",
         [] {
             BrandsCatalogCubit cubit;
             await(cubit.loadBrands(1));
             const auto* error = std::get_if<BrandsCatalogError>(&cubit.state());
             return error ? error->message : QStringLiteral("loaded");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // With the table gone under its own name the query itself fails in SQLite, so the error
        // comes up through the real repository and use case.
        sql(std::string("ALTER TABLE ") + c.table + " RENAME TO moved_away");
        // The message has to name the table that was asked for. The streamed run() is evaluated
        // only if the expectation fails.
        EXPECT_TRUE(c.run().contains(QString::fromLatin1(c.table))) << c.run().toStdString();
        // Renamed back before the second run, which has to succeed, and so that the next case can
        // use the name moved_away again.
        sql(std::string("ALTER TABLE moved_away RENAME TO ") + c.table);
        EXPECT_EQ(c.run(), "loaded");
    }
}

TEST_F(CategoryBrandCubitsTest, BrandsPageInTwentiesAndFilterAsTyped) {
    // The demo's four brands.
    BrandsCatalogCubit cubit;
    await(cubit.loadBrands(1));
    EXPECT_EQ(badge<BrandsCatalogLoaded>(cubit), "5/5");
    EXPECT_EQ(names<BrandsCatalogLoaded>(cubit).front(), "Default Brand (None)");
    EXPECT_EQ(cubit.loaded().front().id, -1);
    struct Filter {
        const char* text;
        QStringList kept;
    };
    for (const Filter& f : std::vector<Filter>{{"CHAI", {"Chai Co"}},
                                               {"co ", {}},  // no trim: "chai co" holds no "co "
                                               {" co", {"Chai Co"}},
                                               {"", {"Default Brand (None)", "Sellory Basics", "Chai Co", "LoomWorks", "Spice Route"}}}) {
        // Each text is matched against the whole loaded list, not against the previous result: "
        // co" finds "Chai Co" although "co " has just left nothing.
        cubit.filterProducts(f.text);
        EXPECT_EQ(names<BrandsCatalogLoaded>(cubit), f.kept) << f.text;
    }

    sql("DELETE FROM brand_entity");
    // The same cubit loads its first page again, and the new list replaces the old one: the pseudo
    // entry alone, 1/1.
    await(cubit.loadBrands(1));
    EXPECT_EQ(badge<BrandsCatalogLoaded>(cubit), "1/1");
    EXPECT_FALSE(cubit.hasMore());

    // Exactly one full page. 20 rows and the pseudo entry give 21/21, and a page that came back
    // full must not be taken as a sign that another follows.
    for (int id = 1; id <= 20; ++id)
        sql("INSERT INTO brand_entity (brand_i_d, brand_name, description, is_active) VALUES (" + std::to_string(id) + ", 'Brand " +
            std::to_string(id) + "', '', 1)");
    await(cubit.loadBrands(1));
    EXPECT_EQ(badge<BrandsCatalogLoaded>(cubit), "21/21");
    QSignalSpy states(&cubit, &BrandsCatalogCubit::stateChanged);
    cubit.loadMore();  // 1 is not below 1
    EXPECT_EQ(states.count(), 0);
}

TEST_F(CategoryBrandCubitsTest, TheCategoryDetailFiltersBySubCategory) {
    CategoryDetailCubit cubit;
    await(cubit.loadCatalog(1));
    ASSERT_TRUE(std::holds_alternative<CategoryDetailLoaded>(cubit.state()));
    // A copy, not a reference: later calls replace the state, and the product count kept here is
    // compared again after the filters and the reload.
    const auto all = std::get<CategoryDetailLoaded>(cubit.state());
    ASSERT_EQ(all.subCategories.size(), 2u);
    EXPECT_EQ(all.subCategories[0].name, "Hot drinks");
    ASSERT_FALSE(all.products.empty());
    for (std::size_t i = 1; i < all.products.size(); ++i)
        EXPECT_LE(all.products[i - 1].name.compare(all.products[i].name, Qt::CaseInsensitive), 0) << "by name";
    cubit.filterProducts(11);
    const auto hot = std::get<CategoryDetailLoaded>(cubit.state()).products;
    ASSERT_FALSE(hot.empty());
    // Strictly fewer, so the check after it cannot pass on an unfiltered list that happens to hold
    // one sub-category.
    EXPECT_LT(hot.size(), all.products.size());
    for (const auto& product : hot) EXPECT_EQ(product.subCategoryId, 11);
    EXPECT_EQ(cubit.selectedSubCategoryId(), 11);
    // A sub-category of the category that holds no product.
    sql("INSERT INTO sub_category_entity (sub_category_i_d, sub_category_name, is_active, category_i_d) VALUES (13, "
        "'Tea leaves', 1, 1)");
    // The new sub-category is seen after another read, since the filter chooses among rows already
    // loaded.
    await(cubit.loadCatalog(1));
    EXPECT_EQ(std::get<CategoryDetailLoaded>(cubit.state()).subCategories.size(), 3u);
    cubit.filterProducts(13);
    EXPECT_TRUE(std::get<CategoryDetailLoaded>(cubit.state()).products.empty());
    // -1 stands for no choice of sub-category and brings back the full list, so its size has to
    // equal that of the first load.
    cubit.filterProducts(-1);
    EXPECT_EQ(std::get<CategoryDetailLoaded>(cubit.state()).products.size(), all.products.size());

    // "Default Category (None)" reads category -1: products stored under it, no sub-category.
    const qint64 moved = firstProductOf("category_i_d = 2");
    sql("UPDATE product_entity SET category_i_d = -1 WHERE product_i_d = " + std::to_string(moved));
    await(cubit.loadCatalog(CategoryCatalogCubit::noneCategory().id));
    const auto& none = std::get<CategoryDetailLoaded>(cubit.state());
    ASSERT_EQ(none.products.size(), 1u);
    EXPECT_EQ(none.products.front().id, moved);
    EXPECT_TRUE(none.subCategories.empty());
}

TEST_F(CategoryBrandCubitsTest, AFailedReadOfEitherListFailsTheDetail) {
    // The detail needs both tables. Whichever one fails, the state is the error with its fixed
    // text, and no half-filled detail is shown.
    for (const char* table : {"product_entity", "sub_category_entity"}) {
        SCOPED_TRACE(table);
        sql(std::string("ALTER TABLE ") + table + " RENAME TO moved_away");
        CategoryDetailCubit cubit;
        await(cubit.loadCatalog(1));
        ASSERT_TRUE(std::holds_alternative<CategoryDetailError>(cubit.state()));
        EXPECT_EQ(std::get<CategoryDetailError>(cubit.state()).message, "Failed to load detail");
        sql(std::string("ALTER TABLE moved_away RENAME TO ") + table);
    }
    sql("ALTER TABLE product_entity RENAME TO moved_away");
    BrandDetailCubit brand;
    await(brand.loadDetail(1));
    ASSERT_TRUE(std::holds_alternative<BrandDetailError>(brand.state()));
    EXPECT_EQ(std::get<BrandDetailError>(brand.state()).message, "Failed to load detail");
    sql("ALTER TABLE moved_away RENAME TO product_entity");
}

TEST_F(CategoryBrandCubitsTest, TheBrandDetailChipsComeFromAllItsProducts) {
    const qint64 brandId = 2;  // "Chai Co"
    // The expected number comes from the table itself, so the test does not depend on how many
    // products the demo gives this brand.
    const qint64 stored = count("SELECT COUNT(*) FROM product_entity WHERE brand_i_d = 2");
    ASSERT_GT(stored, 1);
    BrandDetailCubit cubit;
    await(cubit.loadDetail(brandId));
    ASSERT_EQ(std::get<BrandDetailLoaded>(cubit.state()).products.size(), static_cast<std::size_t>(stored));
    const auto categories = cubit.getCategories();
    // At least two categories are needed for the choice of one to leave something out.
    ASSERT_GE(categories.size(), 2u);
    const qint64 chosen = categories.front().id;
    cubit.filterProducts(chosen);
    const auto shown = std::get<BrandDetailLoaded>(cubit.state()).products;
    ASSERT_FALSE(shown.empty());
    for (const auto& detail : shown) EXPECT_EQ(detail.product.categoryId, chosen);
    EXPECT_EQ(cubit.getCategories().size(), categories.size()) << "the chips stay those of every product";
    // A query narrows within the chosen category; a new query keeps the category.
    cubit.filterProducts(std::nullopt, shown.front().product.name.toUpper());
    EXPECT_GE(std::get<BrandDetailLoaded>(cubit.state()).products.size(), 1u);
    EXPECT_EQ(cubit.selectedCategoryId(), chosen);
    cubit.filterProducts(-1);
    // The full count shows that neither the category nor the query of the previous call still
    // applies.
    EXPECT_EQ(std::get<BrandDetailLoaded>(cubit.state()).products.size(), static_cast<std::size_t>(stored));

    // No category, or one named None in any case: no chip.
    struct Case {
        const char* what;
        const char* update;
    };
    for (const Case& c : std::vector<Case>{{"no category", "category_i_d = NULL"},
                                           {"a category named None", "category_name = 'nOnE'"},
                                           {"an empty category name", "category_name = ''"}}) {
        SCOPED_TRACE(c.what);
        sql(std::string("UPDATE product_entity SET ") + c.update + " WHERE brand_i_d = 2");
        await(cubit.loadDetail(brandId));
        // Checked before the chips, so that an empty chip list cannot come from a load that
        // failed.
        ASSERT_TRUE(std::holds_alternative<BrandDetailLoaded>(cubit.state()));
        EXPECT_TRUE(cubit.getCategories().empty());
    }

    // "Default Brand (None)" reads brand -1.
    const qint64 moved = firstProductOf("brand_i_d = 3");
    sql("UPDATE product_entity SET brand_i_d = -1 WHERE product_i_d = " + std::to_string(moved));
    await(cubit.loadDetail(BrandsCatalogCubit::noneBrand().id));
    const auto& none = std::get<BrandDetailLoaded>(cubit.state()).products;
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none.front().product.id, moved);
}

TEST_F(CategoryBrandCubitsTest, RowsCutTheStockToItsWholePartAndWriteTheSkuAsEachDetailDoes) {
    struct Case {
        double stock;
        const char* sku;
        const char* categoryLine;
        const char* brandLine;
        const char* level;
    };
    // The fraction is cut toward zero: 12.9 gives 12, and -3.5 gives -3 where rounding down would
    // give -4. The category detail puts "SKU: " before the code and the brand detail does not,
    // while the price reads the same in both.
    const std::vector<Case> cases = {
        {12.9, "TEA-1", "SKU: TEA-1  |  ₹25.00", "TEA-1  |  ₹25.00", "Stock Level: 12"},
        {-3.5, "TEA-1", "SKU: TEA-1  |  ₹25.00", "TEA-1  |  ₹25.00", "Stock Level: -3"},
        {0.4, "", "₹25.00", "₹25.00", "Stock Level: 0"},  // no SKU: the price alone
    };
    for (const Case& c : cases) {
        zt_core::Product product;
        product.id = 7;
        product.name = "Tea";
        product.price = 25;
        product.inventory = c.stock;
        product.sku = QString::fromUtf8(c.sku);
        const CatalogProductRow row = CategoryDetailPage::rowOf(product, "INR");
        // The expected lines hold the rupee sign, which takes several bytes in UTF-8, so they are
        // decoded as such before the comparison.
        EXPECT_EQ(row.subline, QString::fromUtf8(c.categoryLine));
        EXPECT_EQ(row.stock.value_or(""), c.level);
        zt_core::ProductDetail detail;
        detail.product = product;
        EXPECT_EQ(BrandDetailPage::rowOf(detail, "INR").subline, QString::fromUtf8(c.brandLine));
        // Stock is an optional line of the shared row type: the category detail fills it and the
        // brand detail leaves it unset for the same product.
        EXPECT_FALSE(BrandDetailPage::rowOf(detail, "INR").stock.has_value());
    }
}

}  // namespace rodi::category_brand_cubits_test
