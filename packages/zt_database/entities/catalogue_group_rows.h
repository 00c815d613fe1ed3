#pragma once

#include "zt_database/entities/row_support.h"
#include "zt_database/entities/tables.h"

// The rows of the catalogue's groupings: categories, the sub-categories under
// them, brands and departments. Written whole by the downloads (no change
// sets). `isActive` is a flag of categories and brands but a plain integer of
// sub-categories and departments, as the tables store it.

namespace zt_database {

#define ZT_CATEGORY_ROW_FIELDS(X)           \
    X(qint64, categoryID)                   \
    X(QString, categoryName)                \
    X(QString, description)                 \
    X(QString, categoryType)                \
    X(std::optional<QString>, imageLocation) \
    X(bool, isActive)                       \
    X(qint64, sortOrder)

struct Categories {
    ZT_ROW_CLASS_BODY(Categories, CategoryEntityTable, ZT_CATEGORY_ROW_FIELDS)
};

// Keyed by the pair of its own id and its category's: one sub-category id
// may stand under several categories.
#define ZT_SUB_CATEGORY_ROW_FIELDS(X)      \
    X(qint64, subCategoryID)               \
    X(QString, subCategoryName)            \
    X(std::optional<QString>, description) \
    X(qint64, isActive)                    \
    X(std::optional<qint64>, categoryID)

struct SubCategories {
    ZT_ROW_CLASS_BODY(SubCategories, SubCategoryEntityTable, ZT_SUB_CATEGORY_ROW_FIELDS)
};

#define ZT_BRAND_ROW_FIELDS(X)                            \
    X(qint64, brandID)                                    \
    X(QString, brandName)                                 \
    X(QString, description)                               \
    X(bool, enableLockPrice)                              \
    X(std::optional<QString>, priceChangeAuthorizedUsers) \
    X(bool, isActive)

struct Brands {
    ZT_ROW_CLASS_BODY(Brands, BrandEntityTable, ZT_BRAND_ROW_FIELDS)
};

#define ZT_DEPARTMENT_ROW_FIELDS(X)                    \
    X(qint64, departmentID)                            \
    X(QString, departmentType)                         \
    X(QString, departmentName)                         \
    X(std::optional<QString>, departmentDescription)   \
    X(qint64, sortOrder)                               \
    X(std::optional<QString>, imageLocation)           \
    X(double, imageSize)                               \
    X(qint64, enableUserAccessControl)                 \
    X(qint64, isActive)                                \
    X(std::optional<QString>, departmentPaymentConfig)

// Written by the department download, read by nothing on the terminal.
struct Departments {
    ZT_ROW_CLASS_BODY(Departments, DepartmentEntityTable, ZT_DEPARTMENT_ROW_FIELDS)
};

}  // namespace zt_database
