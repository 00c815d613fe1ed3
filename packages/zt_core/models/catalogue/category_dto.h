/*
 * Holds one category as the back office sends it, built from a single field list that declares the
 * members and feeds both JSON directions.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// Each row gives the value kind, the member and the JSON key; changing a row changes the struct,
// the reader and the writer together.
#define ZT_CATEGORY_DTO_FIELDS(F) \
    F(Int, categoryID, "categoryID") \
    F(Int, departmentID, "departmentID") \
    F(Int, metaCategoryID, "metaCategoryID") \
    F(Int, masterCategoryID, "masterCategoryID") \
    F(Text, categoryType, "categoryType") \
    F(Text, categoryTempID, "categoryTempID") \
    F(TextOr<"Unknown">, categoryName, "categoryName") \
    F(Text, description, "description") \
    F(Text, imageLocation, "imageLocation") \
    F(Int, imageSize, "imageSize") \
    F(Text, creationTimeLocal, "creationTimeLocal") \
    F(Text, creationTimeUTC, "creationTimeUTC") \
    F(Text, timezone, "timezone") \
    F(Int, sortOrder, "sortOrder") \
    F(Int, isActive, "isActive") \
    F(Text, categoryCode, "categoryCode")

// One category of the category list. A name sent as an empty text reads
// "Unknown".
struct CategoryDto {
    ZT_CATEGORY_DTO_FIELDS(ZT_FIELD_DECLARE)

    static CategoryDto fromJson(const Json& json);
    // Writes what the members hold: a name read from "" is held as "Unknown" and goes out as
    // "Unknown".
    Json toJson() const;
};

}  // namespace zt_core
