/*
 * Generates the reader of the department list reply, which has no writer.
 */
#include "zt_core/models/catalogue/department_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(DepartmentResponse, ZT_DEPARTMENT_RESPONSE_FIELDS)

}  // namespace zt_core
