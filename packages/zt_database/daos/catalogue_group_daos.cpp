/*
 * Maps downloaded category, sub-category, brand and department records to rows and runs the reads
 * on those groupings. The row reads hand their SQL and bound values to groupRowsOf, which runs
 * them as one database job; the category count runs a job of its own. A category download enters
 * through replaceFromNetwork, which opens a transaction and runs replaceBoth inside it. Values are
 * bound by position, so each list must follow the order of the question marks in its SQL.
 */
#include "zt_database/daos/catalogue_group_daos.h"

#include <SQLiteCpp/Database.h>

namespace zt_database {

namespace {

// The SQL and values are taken by value so the coroutine frame keeps them across the await; the
// database is only referenced and has to outlive the task.
template <typename Row>
QCoro::Task<std::vector<Row>> groupRowsOf(AppDatabase& database, QString sql, std::vector<SqlValue> values) {
    auto statement = database.run([sql, values](SQLite::Database& db) { return readAll<Row>(db, sql, values); });
    co_return co_await std::move(statement);
}

// A product that billing may offer: active and sellable at the till.
const char* kBillableProduct = "p.\"is_active\" = ? AND p.\"is_sellable_on_p_o_s\" = ?";

}  // namespace

// ---- sub-categories -----------------------------------------------------------

SubCategories SubCategoryDao::toRow(const zt_core::SubCategoryDto& d) {
    // Filled by position: the values must follow the member order of SubCategories, as two swapped
    // values of one type would still compile.
    return SubCategories{d.subCategoryID, d.subCategoryName, d.description, d.isActive, d.categoryID};
}

QCoro::Task<std::vector<SubCategories>> SubCategoryDao::getAll() {
    return groupRowsOf<SubCategories>(attachedDatabase(), QStringLiteral("SELECT * FROM \"sub_category_entity\""), {});
}

QCoro::Task<std::vector<SubCategories>> SubCategoryDao::getSubCategoriesByCategoryId(qint64 categoryId) {
    return groupRowsOf<SubCategories>(
        attachedDatabase(), QStringLiteral("SELECT * FROM \"sub_category_entity\" WHERE \"category_i_d\" = ?"),
        {categoryId});
}

// EXISTS yields a sub-category once however many products match, where a join would repeat it.
// With id 7 stored under categories 1 and 2 and its only billable product in category 2, asking
// for 1 gives nothing and asking for 2 gives the row.
QCoro::Task<std::vector<SubCategories>> SubCategoryDao::getWithBillableProductsByCategoryId(qint64 categoryId) {
    // The product's own category is compared too: a sub-category id that two
    // categories share is offered only under the one that sells under it.
    return groupRowsOf<SubCategories>(
        attachedDatabase(),
        QStringLiteral("SELECT s.* FROM \"sub_category_entity\" s WHERE s.\"category_i_d\" = ? AND EXISTS (SELECT "
                       "p.\"product_i_d\" FROM \"product_entity\" p WHERE p.\"sub_category_i_d\" = "
                       "s.\"sub_category_i_d\" AND p.\"category_i_d\" = s.\"category_i_d\" AND ") +
            QString::fromLatin1(kBillableProduct) + QLatin1Char(')'),
        {categoryId, true, true});
}

// ---- categories ---------------------------------------------------------------

Categories CategoryDao::toRow(const zt_core::CategoryDto& d) {
    return Categories{d.categoryID, d.categoryName, d.description, d.categoryType, d.imageLocation, d.isActive == 1,
                      d.sortOrder};
}

QCoro::Task<qint64> CategoryDao::replaceFromNetwork(std::vector<zt_core::CategoryDto> categories,
                                                    std::vector<zt_core::SubCategoryDto> subCategories) {
    // The lambda copies the lists into replaceBoth's by-value parameters, so they last through its
    // awaits. It also captures this, so the accessor must outlive the task.
    auto work = attachedDatabase().transaction<qint64>(
        [this, categories, subCategories]() { return replaceBoth(categories, subCategories); });
    co_return co_await std::move(work);
}

QCoro::Task<qint64> CategoryDao::replaceBoth(std::vector<zt_core::CategoryDto> categories,
                                             std::vector<zt_core::SubCategoryDto> subCategories) {
    // Built on the same database as this accessor, so that its clear and its writes belong to the
    // transaction around this call.
    SubCategoryDao subDao(database_);
    // Both tables are emptied before any write: the writes are upserts, which alone would leave
    // rows that the new lists no longer hold.
    auto clearSubs = subDao.clearTable();
    co_await std::move(clearSubs);
    auto clearCategories = clearTable();
    co_await std::move(clearCategories);
    auto writeCategories = insertFromNetwork(std::move(categories));
    qint64 sum = co_await std::move(writeCategories);
    auto writeSubs = subDao.insertFromNetwork(std::move(subCategories));
    // Category writes that sum to 3 and sub-category writes that sum to 6 return 9.
    sum += co_await std::move(writeSubs);
    co_return sum;
}

QCoro::Task<std::vector<Categories>> CategoryDao::getAllActive() {
    return groupRowsOf<Categories>(
        attachedDatabase(), QStringLiteral("SELECT * FROM \"category_entity\" WHERE \"is_active\" = ?"), {true});
}

// The first bound true is the category's own flag, the other two belong to the product test. An
// active category whose products are all inactive or not sellable at the till is left out.
QCoro::Task<std::vector<Categories>> CategoryDao::getActiveWithBillableProducts() {
    return groupRowsOf<Categories>(
        attachedDatabase(),
        QStringLiteral("SELECT c.* FROM \"category_entity\" c WHERE c.\"is_active\" = ? AND EXISTS (SELECT "
                       "p.\"product_i_d\" FROM \"product_entity\" p WHERE p.\"category_i_d\" = c.\"category_i_d\" "
                       "AND ") +
            QString::fromLatin1(kBillableProduct) + QLatin1Char(')'),
        {true, true, true});
}

// The limit is bound before the offset: with limit 20 and offset 40 the read skips 40 active rows
// and returns at most 20.
QCoro::Task<std::vector<Categories>> CategoryDao::getCategories(zt_core::PageRequest pageRequest) {
    return groupRowsOf<Categories>(
        attachedDatabase(),
        QStringLiteral("SELECT * FROM \"category_entity\" WHERE \"is_active\" = ? LIMIT ? OFFSET ?"),
        {true, pageRequest.limit, pageRequest.offset()});
}

QCoro::Task<int> CategoryDao::getCategoryCount() {
    const QString sql = QStringLiteral("SELECT COUNT(*) AS c FROM \"category_entity\" WHERE \"is_active\" = ?");
    auto statement = attachedDatabase().run([sql](SQLite::Database& db) { return selectCount(db, sql, {true}); });
    co_return co_await std::move(statement);
}

// ---- brands and departments ---------------------------------------------------

Brands BrandDao::toRow(const zt_core::BrandDTO& d) {
    // Both flags are true only for exactly 1, so a 2 or a -1 reads as false.
    return Brands{d.brandID, d.brandName, d.description, d.enableLockPrice == 1, d.priceChangeAuthorizedUsers,
                  d.isActive == 1};
}

QCoro::Task<std::vector<Brands>> BrandDao::getAll() {
    return groupRowsOf<Brands>(attachedDatabase(), QStringLiteral("SELECT * FROM \"brand_entity\""), {});
}

QCoro::Task<std::vector<Brands>> BrandDao::getBrands(zt_core::PageRequest pageRequest) {
    return groupRowsOf<Brands>(attachedDatabase(), QStringLiteral("SELECT * FROM \"brand_entity\" LIMIT ? OFFSET ?"),
                               {pageRequest.limit, pageRequest.offset()});
}

Departments DepartmentDao::toRow(const zt_core::DepartmentDTO& d) {
    return Departments{d.departmentID, d.departmentType, d.departmentName, d.departmentDescription, d.sortOrder,
                       d.imageLocation, 0.0, 0, 1, d.departmentPaymentConfig};
}

}  // namespace zt_database
