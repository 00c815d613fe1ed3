/*
 * Describes a sub-category record once, as a macro list of kind, member and JSON key, from which
 * the struct's members and its reader and writer are all expanded.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The member name and the quoted key are separate arguments, so renaming a member leaves the JSON
// key as it was.
#define ZT_SUB_CATEGORY_DTO_FIELDS(F) \
    F(Int, subCategoryID, "subCategoryID") \
    F(Int, masterSubCategoryID, "masterSubCategoryID") \
    F(Int, categoryID, "categoryID") \
    F(Int, departmentID, "departmentID") \
    F(Text, subCategoryTempID, "subCategoryTempID") \
    F(Text, subCategoryName, "subCategoryName") \
    F(Text, description, "description") \
    F(Text, creationTimeLocal, "creationTimeLocal") \
    F(Text, creationTimeUTC, "creationTimeUTC") \
    F(Text, timezone, "timezone") \
    F(Int, sortOrder, "sortOrder") \
    F(Int, isActive, "isActive")

// One sub-category of the category list.
struct SubCategoryDto {
    ZT_SUB_CATEGORY_DTO_FIELDS(ZT_FIELD_DECLARE)

    static SubCategoryDto fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
