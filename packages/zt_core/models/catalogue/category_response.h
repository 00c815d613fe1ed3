#pragma once

#include "zt_core/json/record_fields.h"
#include "zt_core/models/catalogue/category_dto.h"
#include "zt_core/models/catalogue/sub_category_dto.h"

namespace zt_core {

#define ZT_CATEGORY_RESPONSE_FIELDS(F) \
    F(RequiredList<CategoryDto>, categoryList, "categoryList") \
    F(RequiredList<SubCategoryDto>, subCategoryList, "subCategoryList")

// The reply of the category list: both lists must be there.
struct CategoryResponse {
    ZT_CATEGORY_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static CategoryResponse fromJson(const Json& json);
};

}  // namespace zt_core
