/*
 * Declares the category list reply and the two records it carries. The reply holds categories and
 * sub-categories as two flat lists side by side, so a sub-category is tied to its category by id
 * and not by nesting. One field list per record declares the members and feeds the JSON code.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// Each row gives the value kind, the member and the JSON key. categoryName has a fallback text;
// the other texts have none here.
#define ZT_CATEGORY_DTO_FIELDS(F)                      \
    F(Int, categoryID, "categoryID")                   \
    F(Int, departmentID, "departmentID")               \
    F(Int, metaCategoryID, "metaCategoryID")           \
    F(Int, masterCategoryID, "masterCategoryID")       \
    F(Text, categoryType, "categoryType")              \
    F(Text, categoryTempID, "categoryTempID")          \
    F(TextOr<"Unknown">, categoryName, "categoryName") \
    F(Text, description, "description")                \
    F(Text, imageLocation, "imageLocation")            \
    F(Int, imageSize, "imageSize")                     \
    F(Text, creationTimeLocal, "creationTimeLocal")    \
    F(Text, creationTimeUTC, "creationTimeUTC")        \
    F(Text, timezone, "timezone")                      \
    F(Int, sortOrder, "sortOrder")                     \
    F(Int, isActive, "isActive")                       \
    F(Text, categoryCode, "categoryCode")

// One category of the category list. A name sent as an empty text reads
// "Unknown".
struct CategoryDto {
    ZT_CATEGORY_DTO_FIELDS(ZT_FIELD_DECLARE)

    static CategoryDto fromJson(const Json& json);
    // Writes the members as held, so a name that was read as "Unknown" is also written so.
    Json toJson() const;
};

// categoryID and departmentID place the entry under its parents. Unlike categoryName above,
// subCategoryName is plain Text, so an empty name gets no "Unknown".
#define ZT_SUB_CATEGORY_DTO_FIELDS(F)                  \
    F(Int, subCategoryID, "subCategoryID")             \
    F(Int, masterSubCategoryID, "masterSubCategoryID") \
    F(Int, categoryID, "categoryID")                   \
    F(Int, departmentID, "departmentID")               \
    F(Text, subCategoryTempID, "subCategoryTempID")    \
    F(Text, subCategoryName, "subCategoryName")        \
    F(Text, description, "description")                \
    F(Text, creationTimeLocal, "creationTimeLocal")    \
    F(Text, creationTimeUTC, "creationTimeUTC")        \
    F(Text, timezone, "timezone")                      \
    F(Int, sortOrder, "sortOrder")                     \
    F(Int, isActive, "isActive")

// One sub-category of the category list.
struct SubCategoryDto {
    ZT_SUB_CATEGORY_DTO_FIELDS(ZT_FIELD_DECLARE)

    static SubCategoryDto fromJson(const Json& json);
    Json toJson() const;
};

// The element types must be declared above, because the struct below names them when this list
// expands.
#define ZT_CATEGORY_RESPONSE_FIELDS(F)                         \
    F(RequiredList<CategoryDto>, categoryList, "categoryList") \
    F(RequiredList<SubCategoryDto>, subCategoryList, "subCategoryList")

// The reply of the category list: both lists must be there.
struct CategoryResponse {
    // Expands to the two lists, categories first.
    ZT_CATEGORY_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static CategoryResponse fromJson(const Json& json);
};

}  // namespace zt_core
