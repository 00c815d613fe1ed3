#pragma once

#include "zt_core/json/record_fields.h"
#include "zt_core/models/catalogue/brand_dto.h"

namespace zt_core {

#define ZT_BRAND_LIST_RESPONSE_FIELDS(F) \
    F(RequiredList<BrandDTO>, brandList, "brandList")

// The reply of the brand list.
struct BrandListResponse {
    ZT_BRAND_LIST_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static BrandListResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
