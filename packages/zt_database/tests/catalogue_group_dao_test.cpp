/*
 * Checks the category, sub-category, brand and department accessors, from their declared columns
 * to what they store and return. The declaration test needs no database; the others use the db,
 * sql, rows and count that the OfflineWorkTest fixture supplies, and wait for each asynchronous
 * call with await. Values go in through an accessor or by plain SQL and are read back by either
 * route, so the stored form and the form callers receive are both covered. Expected counts rely on
 * tables being empty when a test starts, and later steps in a test build on rows left by earlier
 * ones, so their order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "column_expectations.h"
#include "offline_work_fixture.h"
#include "product_test_rows.h"
#include "zt_core/json/json_parse.h"
#include "zt_database/daos/catalogue_group_daos.h"
#include "zt_database/daos/dao_use_case_module.h"
#include "zt_database/daos/product_dao.h"

using namespace zt_database;
using zt_core::PageRequest;
using zt_database::testing::expectDeclaredColumns;
using zt_database::testing::OfflineWorkTest;
using zt_database::testing::productTestRow;
using zt_testing::await;

namespace {

// The one-letter default name meets the minimum length of 1, so a test that is not about names
// stores without trouble. Id and category together form the table's key, hence both are required
// arguments.
zt_core::SubCategoryDto groupSubCategory(qint64 id, qint64 categoryId, const QString& name = QStringLiteral("s")) {
    zt_core::SubCategoryDto d;
    d.subCategoryID = id;
    d.categoryID = categoryId;
    d.subCategoryName = name;
    d.isActive = 1;
    return d;
}

// isActive is a number rather than a bool so that a test can send values such as -1 or 2. Name and
// type are filled because both columns demand at least one character.
zt_core::CategoryDto groupCategoryOf(qint64 id, qint64 isActive, const QString& name = QStringLiteral("c")) {
    zt_core::CategoryDto d;
    d.categoryID = id;
    d.categoryName = name;
    d.categoryType = QStringLiteral("T");
    d.isActive = isActive;
    return d;
}

// Takes the id field as a member pointer, so one helper serves every row type. Sorting makes
// comparisons independent of query order, while duplicates are kept: a row listed twice still
// fails a comparison with a single id.
template <typename Row>
std::vector<qint64> groupIdsOf(const std::vector<Row>& rows, qint64 Row::*id) {
    std::vector<qint64> ids;
    for (const Row& r : rows) ids.push_back(r.*id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

class CatalogueGroupTest : public OfflineWorkTest {};

}  // namespace

// Each entry gives column name, type, whether null is allowed, default, and minimum and maximum
// text length, with -1 for no bound. The last list is the primary key.
TEST(CatalogueGroupDeclarations, MatchTheColumnTables) {
    using T = ColumnType;
    // Marks a column without a default. A default is given as SQL text, which is why the
    // department type carries its own inner quotes.
    const char* none = nullptr;
    expectDeclaredColumns(declarationOf<CategoryEntityTable>(),
                       {{"category_i_d", T::integer, false, none, -1, -1},
                        {"category_name", T::text, false, none, 1, 256},
                        {"description", T::text, false, none, -1, -1},
                        {"category_type", T::text, false, none, 1, 256},
                        {"image_location", T::text, true, none, -1, 256},
                        {"is_active", T::boolean, false, "1", -1, -1},
                        {"sort_order", T::integer, false, "0", -1, -1}},
                       {"category_i_d"});
    // The key is the pair of ids, so one sub-category id may stand under several categories. The
    // limit of 50 on the name is what the download test below runs into.
    expectDeclaredColumns(declarationOf<SubCategoryEntityTable>(),
                       {{"sub_category_i_d", T::integer, false, none, -1, -1},
                        {"sub_category_name", T::text, false, none, 1, 50},
                        {"description", T::text, true, none, -1, -1},
                        {"is_active", T::integer, false, "1", -1, -1},
                        {"category_i_d", T::integer, true, none, -1, -1}},
                       {"sub_category_i_d", "category_i_d"});
    expectDeclaredColumns(declarationOf<BrandEntityTable>(),
                       {{"brand_i_d", T::integer, false, none, -1, -1},
                        {"brand_name", T::text, false, none, 1, 256},
                        {"description", T::text, false, none, -1, -1},
                        {"enable_lock_price", T::boolean, false, "0", -1, -1},
                        {"price_change_authorized_users", T::text, true, none, -1, 256},
                        {"is_active", T::boolean, false, "1", -1, -1}},
                       {"brand_i_d"});
    // The name has no minimum length here, unlike the category and brand names, so a department
    // with an empty name can be stored.
    expectDeclaredColumns(declarationOf<DepartmentEntityTable>(),
                       {{"department_i_d", T::integer, false, none, -1, -1},
                        {"department_type", T::text, false, "'OTHER'", -1, 256},
                        {"department_name", T::text, false, none, -1, 256},
                        {"department_description", T::text, true, none, -1, 256},
                        {"sort_order", T::integer, false, "0", -1, -1},
                        {"image_location", T::text, true, none, -1, 256},
                        {"image_size", T::real, false, "0.0", -1, -1},
                        {"enable_user_access_control", T::integer, false, "0", -1, -1},
                        {"is_active", T::integer, false, "1", -1, -1},
                        {"department_payment_config", T::text, true, none, -1, 256}},
                       {"department_i_d"});
}

TEST_F(CatalogueGroupTest, DownloadedRecords) {
    CategoryDao categories(db);
    // Only exactly 1 is stored as active; 0, -1 and 2 all become 0. Every turn writes id 7, so the
    // table holds one row for front() to read. The pair with 1 comes last and leaves 7 active for
    // the list checked further down.
    for (const auto& [active, stored] : std::vector<std::pair<qint64, qint64>>{{0, 0}, {-1, 0}, {2, 0}, {1, 1}}) {
        await(categories.insertDto(groupCategoryOf(7, active)));
        EXPECT_EQ(rows("SELECT is_active AS v FROM category_entity").front().value("v").toLongLong(), stored) << active;
    }
    // The same list twice: one row per id with the second values.
    await(categories.insertFromNetwork({groupCategoryOf(1, 1, "one"), groupCategoryOf(2, 1, "two")}));
    await(categories.insertFromNetwork({groupCategoryOf(1, 1, "uno"), groupCategoryOf(2, 0, "dos")}));
    // Ids 1 and 2 from the lists, plus 7 from the loop.
    EXPECT_EQ(count("category_entity"), 3);
    EXPECT_EQ(rows("SELECT category_name AS n FROM category_entity WHERE category_i_d = 1").front().value("n"), "uno");
    // Category 2 is gone because the second list sent 0 for it.
    EXPECT_EQ(groupIdsOf(await(categories.getAllActive()), &Categories::categoryID), (std::vector<qint64>{1, 7}));

    SubCategoryDao subs(db);
    EXPECT_TRUE(await(subs.getAll()).empty());
    // The last two records share the pair (5, 2) within one call, so the later one wins and its
    // name is what remains.
    await(subs.insertFromNetwork({groupSubCategory(5, 1), groupSubCategory(5, 2), groupSubCategory(5, 2, "again")}));
    EXPECT_EQ(count("sub_category_entity"), 2);  // one id under two categories; the same pair once
    EXPECT_EQ(await(subs.getSubCategoriesByCategoryId(2)).front().subCategoryName, "again");
    // Exactly 50 characters is still accepted, which brings the table to three rows.
    await(subs.insertDto(groupSubCategory(6, 1, QString(50, 'n'))));
    try {
        // Record 8 is valid and comes first, but the 51 characters of record 9 refuse the whole
        // list. The count after the catch stays at 3, so 8 was not kept either.
        await(subs.insertFromNetwork({groupSubCategory(8, 1), groupSubCategory(9, 1, QString(51, 'n'))}));
        ADD_FAILURE() << "stored";
    } catch (const InvalidDataException& e) {
        // The message names the field, not the column. The bullet lies outside ASCII, so the bytes
        // are decoded as UTF-8 before the search.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("• subCategoryName: Must at most be 50 characters long."));
    }
    EXPECT_EQ(count("sub_category_entity"), 3);

    BrandDao brands(db);
    const auto brand = zt_core::BrandDTO::fromJson(zt_core::parseJsonText(R"({"brandID":3,"brandName":"B",
        "enableLockPrice":1,"isActive":1})"));
    // Seeds a user list the record does not mention, so its loss can be seen. The lock flag is
    // left at its default of 0, so the true read back later must come from the record.
    sql("INSERT INTO brand_entity (brand_i_d, brand_name, description, price_change_authorized_users) VALUES (3, "
        "'B', '', '4,5')");
    await(brands.insertDto(brand));
    const Brands stored = await(brands.getAll()).front();
    EXPECT_EQ(stored.priceChangeAuthorizedUsers, QString(""));  // an absent text replaces the stored one
    EXPECT_TRUE(stored.enableLockPrice);
    EXPECT_EQ(await(brands.getBrandsCount()), 1);

    DepartmentDao departments(db);
    // Every seeded value differs from what is expected afterwards: 'old' becomes empty, 9.5
    // becomes 0.0, 1 becomes 0 and 0 becomes 1. A column skipped by the write would therefore
    // show.
    sql("INSERT INTO department_entity (department_i_d, department_name, image_size, enable_user_access_control, "
        "is_active) VALUES (4, 'old', 9.5, 1, 0)");
    zt_core::DepartmentDTO department;
    department.departmentID = 4;
    await(departments.insertDto(department));
    const ResultRow d = rows("SELECT * FROM department_entity").front();
    EXPECT_EQ(d.value("department_name").toString(), "");
    EXPECT_EQ(d.value("image_size").toDouble(), 0.0);
    EXPECT_EQ(d.value("enable_user_access_control").toLongLong(), 0);
    EXPECT_EQ(d.value("is_active").toLongLong(), 1);
}

TEST_F(CatalogueGroupTest, TheCategoryDownloadReplacesBothTablesOrNeither) {
    CategoryDao categories(db);
    await(categories.replaceFromNetwork({groupCategoryOf(1, 1), groupCategoryOf(2, 1)},
                                        {groupSubCategory(10, 1), groupSubCategory(20, 2)}));
    // Category 4 has an empty name, below the minimum of 1, and follows a valid category 3.
    // Neither may appear, and the rows already stored must survive.
    EXPECT_THROW(await(categories.replaceFromNetwork({groupCategoryOf(3, 1), groupCategoryOf(4, 1, "")},
                                                     {groupSubCategory(30, 3)})),
                 InvalidDataException);
    // Here the categories are valid and the second sub-category is refused. Categories 1 and 2
    // must still be there, so both tables have to change in one transaction.
    EXPECT_THROW(await(categories.replaceFromNetwork({groupCategoryOf(3, 1)},
                                                     {groupSubCategory(30, 3), groupSubCategory(31, 3, "")})),
                 InvalidDataException);
    EXPECT_EQ(groupIdsOf(await(categories.getAllActive()), &Categories::categoryID), (std::vector<qint64>{1, 2}));
    EXPECT_EQ(groupIdsOf(await(SubCategoryDao(db).getAll()), &SubCategories::subCategoryID),
              (std::vector<qint64>{10, 20}));
    // A replacement also removes rows absent from the new lists, whereas insertFromNetwork above
    // left category 7 in place.
    await(categories.replaceFromNetwork({groupCategoryOf(3, 1)}, {groupSubCategory(30, 3)}));
    EXPECT_EQ(groupIdsOf(await(categories.getAllActive()), &Categories::categoryID), std::vector<qint64>{3});
    EXPECT_EQ(groupIdsOf(await(SubCategoryDao(db).getAll()), &SubCategories::subCategoryID), std::vector<qint64>{30});
}

TEST_F(CatalogueGroupTest, BillableCategoriesAndSubCategories) {
    CategoryDao categories(db);
    // 1 sells; 2 has only an inactive and an unsellable product; 3 is
    // inactive but has a billable product; sub-category 5 stands under 1 and
    // 2, and only category 1 sells under it.
    await(categories.insertFromNetwork({groupCategoryOf(1, 1), groupCategoryOf(2, 1), groupCategoryOf(3, 0)}));
    await(SubCategoryDao(db).insertFromNetwork({groupSubCategory(5, 1), groupSubCategory(5, 2)}));
    ProductDao products(db);
    // Each call uses its own id, so no product replaces another, and sets just the four fields the
    // billable queries depend on.
    const auto product = [&products](const char* id, qint64 category, qint64 sub, bool active, bool sellable) {
        Products r = productTestRow(id, "p");
        r.categoryID = category;
        r.subCategoryID = sub;
        r.isActive = active;
        r.isSellableOnPOS = sellable;
        await(products.insert(r));
    };
    product("1", 1, 5, true, true);
    product("2", 2, 5, false, true);
    product("3", 2, 5, true, false);
    // Passes both product conditions, so only the category's own inactive flag keeps 3 out of the
    // result.
    product("4", 3, 9, true, true);
    product("5", 1, 5, true, true);  // a second one lists category 1 once all the same
    EXPECT_EQ(groupIdsOf(await(categories.getAllActive()), &Categories::categoryID), (std::vector<qint64>{1, 2}));
    EXPECT_EQ(groupIdsOf(await(categories.getActiveWithBillableProducts()), &Categories::categoryID),
              std::vector<qint64>{1});
    SubCategoryDao subs(db);
    // Products 1 and 5 both match, yet the sub-category is listed once.
    EXPECT_EQ(await(subs.getWithBillableProductsByCategoryId(1)).size(), 1u);
    // Before the category was compared, the products of category 1 made 5
    // billable under category 2 as well.
    EXPECT_TRUE(await(subs.getWithBillableProductsByCategoryId(2)).empty());
    // The link between 5 and 2 does exist, so the empty result above comes from the product
    // conditions and not from a missing row.
    EXPECT_EQ(await(subs.getSubCategoriesByCategoryId(2)).size(), 1u);
}

TEST_F(CatalogueGroupTest, CategoryAndBrandPages) {
    std::vector<zt_core::CategoryDto> list;
    for (int i = 1; i <= 50; ++i) list.push_back(groupCategoryOf(i, i <= 45 ? 1 : 0));
    CategoryDao categories(db);
    await(categories.insertFromNetwork(list));
    // The count is of the 45 active rows the pages return, not of all 50:
    // a count of every row promised a 4th page that reads empty.
    EXPECT_EQ(await(categories.getCategoryCount()), 45);
    // Pages count from 1. With 20 to a page, 45 active rows give 20, 20 and 5, and a page past the
    // end is empty rather than an error.
    const std::vector<std::pair<qint64, std::size_t>> pages{{1, 20}, {2, 20}, {3, 5}, {4, 0}};
    for (const auto& [page, size] : pages) {
        EXPECT_EQ(await(categories.getCategories(PageRequest{page, 20})).size(), size) << page;
    }
    BrandDao brands(db);
    for (int i = 1; i <= 3; ++i) {
        // Brand 2 is the inactive one.
        await(brands.insert(Brands{i, QStringLiteral("b"), QString(), false, std::nullopt, i != 2}));
    }
    EXPECT_EQ(await(brands.getBrands(PageRequest{1, 2})).size(), 2u);
    // Brand pages do not filter by activity: the two active brands alone would fit on page 1 and
    // leave this one empty.
    EXPECT_EQ(await(brands.getBrands(PageRequest{2, 2})).size(), 1u);
    EXPECT_EQ(await(brands.getAll()).size(), 3u);  // the inactive one too
}

TEST_F(CatalogueGroupTest, TheAccessorsAreRegistered) {
    // Registration must have finished before the first inject call, so it is awaited.
    await(DaoUseCaseModule().provide());
    EXPECT_EQ(await(zt_core::CoreDependencyInjection::inject<CategoryDao>()->getCategoryCount()), 0);
    EXPECT_TRUE(await(zt_core::CoreDependencyInjection::inject<SubCategoryDao>()->getAll()).empty());
    EXPECT_EQ(await(zt_core::CoreDependencyInjection::inject<BrandDao>()->getBrandsCount()), 0);
    EXPECT_NE(zt_core::CoreDependencyInjection::inject<DepartmentDao>(), nullptr);
}
