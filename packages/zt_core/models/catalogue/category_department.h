/*
 * Declares the record that links a category to a department, with its members and JSON keys taken
 * from one field list.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// Each row gives the value kind, the member and the JSON key.
#define ZT_CATEGORY_DEPARTMENT_FIELDS(F) \
    F(Int, categoryID, "categoryID") \
    F(Text, categoryName, "categoryName") \
    F(Text, description, "description") \
    F(Text, categoryType, "categoryType") \
    F(Int, departmentID, "departmentID")

// A category attached to a department.
struct CategoryDepartment {
    ZT_CATEGORY_DEPARTMENT_FIELDS(ZT_FIELD_DECLARE)

    static CategoryDepartment fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
