#pragma once

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/catalogue/brand_list_response.h"
#include "zt_core/models/catalogue/category_response.h"
#include "zt_core/models/catalogue/department_response.h"
#include "zt_core/models/catalogue/page_request.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/catalogue_group_rows.h"

// The accessors of the catalogue's groupings. Each downloaded record is one
// whole-row upsert on the table's key; a list is one transaction. None of the
// reads orders its rows.

namespace zt_database {

// Sub-categories, keyed by (sub-category id, category id).
class SubCategoryDao : public BaseDao<SubCategories, zt_core::SubCategoryDto, SubCategoryEntityTable> {
public:
    using BaseDao::BaseDao;

    SubCategoryEntityTable& table() override { return attachedDatabase().subCategoryEntity(); }
    QCoro::Task<qint64> insertDto(zt_core::SubCategoryDto dto) override { return insertOnWorker(std::move(dto)); }
    QCoro::Task<qint64> insert(SubCategories row) { return upsertOnWorker(std::move(row)); }

    QCoro::Task<std::vector<SubCategories>> getAll();
    // Every sub-category of the category, active or not.
    QCoro::Task<std::vector<SubCategories>> getSubCategoriesByCategoryId(qint64 categoryId);
    // The sub-categories of the category that hold an active product sellable
    // at the till, of that same category.
    QCoro::Task<std::vector<SubCategories>> getWithBillableProductsByCategoryId(qint64 categoryId);

    // The record's texts and integers as they came.
    static SubCategories toRow(const zt_core::SubCategoryDto& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::SubCategoryDto& dto) override {
        return upsertRow<SubCategoryEntityTable>(db, toRow(dto));
    }
};

class CategoryDao : public BaseDao<Categories, zt_core::CategoryDto, CategoryEntityTable> {
public:
    explicit CategoryDao(std::shared_ptr<AppDatabase> database) : BaseDao(database), database_(std::move(database)) {}

    CategoryEntityTable& table() override { return attachedDatabase().categoryEntity(); }
    QCoro::Task<qint64> insertDto(zt_core::CategoryDto dto) override { return insertOnWorker(std::move(dto)); }
    QCoro::Task<qint64> insert(Categories row) { return upsertOnWorker(std::move(row)); }

    // The category download: both tables emptied and both lists written in
    // one transaction, so a record that fails leaves the categories billing
    // had. Returns the sum of the row ids written.
    QCoro::Task<qint64> replaceFromNetwork(std::vector<zt_core::CategoryDto> categories,
                                           std::vector<zt_core::SubCategoryDto> subCategories);

    QCoro::Task<std::vector<Categories>> getAllActive();
    // The active categories with at least one active product sellable at the till.
    QCoro::Task<std::vector<Categories>> getActiveWithBillableProducts();
    // One page of the active categories.
    QCoro::Task<std::vector<Categories>> getCategories(zt_core::PageRequest pageRequest);
    // The active rows, what the pages above can return: a count of every row
    // would promise pages that read empty once inactive categories are stored.
    QCoro::Task<int> getCategoryCount();

    // isActive is true only for a record's 1 (a missing value reads -1).
    static Categories toRow(const zt_core::CategoryDto& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::CategoryDto& dto) override {
        return upsertRow<CategoryEntityTable>(db, toRow(dto));
    }

private:
    QCoro::Task<qint64> replaceBoth(std::vector<zt_core::CategoryDto> categories,
                                    std::vector<zt_core::SubCategoryDto> subCategories);

    std::shared_ptr<AppDatabase> database_;
};

class BrandDao : public BaseDao<Brands, zt_core::BrandDTO, BrandEntityTable> {
public:
    using BaseDao::BaseDao;

    BrandEntityTable& table() override { return attachedDatabase().brandEntity(); }
    QCoro::Task<qint64> insertDto(zt_core::BrandDTO dto) override { return insertOnWorker(std::move(dto)); }
    QCoro::Task<qint64> insert(Brands row) { return upsertOnWorker(std::move(row)); }

    // Every brand, active or not.
    QCoro::Task<std::vector<Brands>> getAll();
    QCoro::Task<std::vector<Brands>> getBrands(zt_core::PageRequest pageRequest);
    QCoro::Task<int> getBrandsCount() { return getCount(table()); }

    static Brands toRow(const zt_core::BrandDTO& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::BrandDTO& dto) override {
        return upsertRow<BrandEntityTable>(db, toRow(dto));
    }
};

class DepartmentDao : public BaseDao<Departments, zt_core::DepartmentDTO, DepartmentEntityTable> {
public:
    using BaseDao::BaseDao;

    DepartmentEntityTable& table() override { return attachedDatabase().departmentEntity(); }
    QCoro::Task<qint64> insertDto(zt_core::DepartmentDTO dto) override { return insertOnWorker(std::move(dto)); }
    QCoro::Task<qint64> insert(Departments row) { return upsertOnWorker(std::move(row)); }

    // Image size 0.0, access control 0 and active 1 whatever the record says.
    static Departments toRow(const zt_core::DepartmentDTO& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::DepartmentDTO& dto) override {
        return upsertRow<DepartmentEntityTable>(db, toRow(dto));
    }
};

}  // namespace zt_database
