/*
 * Ties a product to a department through one field table, which supplies the members here and the
 * JSON reader and writer in the .cpp.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_PRODUCT_DEPARTMENT_FIELDS(F) \
    F(Int, productID, "productID") \
    F(Text, productName, "productName") \
    F(Int, departmentID, "departmentID")

// A product attached to a department.
struct ProductDepartment {
    ZT_PRODUCT_DEPARTMENT_FIELDS(ZT_FIELD_DECLARE)

    static ProductDepartment fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
