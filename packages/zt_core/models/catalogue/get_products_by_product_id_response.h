#pragma once

#include "zt_core/json/json.h"
#include "zt_core/json/record_fields.h"

namespace zt_core {

// One product of the by-id product reply. Nothing reads its values, and
// reading single values never fails, so none are kept.
struct ProductList {
    static ProductList fromJson(const Json&) { return {}; }
};

#define ZT_GET_PRODUCTS_BY_PRODUCT_ID_RESPONSE_FIELDS(F) \
    F(Text, query, "query")                              \
    F(RequiredList<ProductList>, productList, "productList")

// A reply shape the parser can build but no call asks for; it still refuses a
// "productList" that is not a list of objects.
struct GetProductsByProductIdResponse {
    ZT_GET_PRODUCTS_BY_PRODUCT_ID_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static GetProductsByProductIdResponse fromJson(const Json& json);
};

}  // namespace zt_core
