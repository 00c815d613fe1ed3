/*
 * Generates the JSON reader and writer of a product's department link.
 */
#include "zt_core/models/catalogue/product_department.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(ProductDepartment, ZT_PRODUCT_DEPARTMENT_FIELDS)
ZT_DEFINE_TO_JSON(ProductDepartment, ZT_PRODUCT_DEPARTMENT_FIELDS)

}  // namespace zt_core
