/*
 * Generates the JSON reader and writer of CategoryDepartment from its field list.
 */
#include "zt_core/models/catalogue/category_department.h"

namespace zt_core {

// Both use the same list, so keys read and written stay the same.
ZT_DEFINE_FROM_JSON(CategoryDepartment, ZT_CATEGORY_DEPARTMENT_FIELDS)
ZT_DEFINE_TO_JSON(CategoryDepartment, ZT_CATEGORY_DEPARTMENT_FIELDS)

}  // namespace zt_core
