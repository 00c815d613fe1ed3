/*
 * Generates the JSON reader and writer of DepartmentDTO from its field list.
 */
#include "zt_core/models/catalogue/department_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(DepartmentDTO, ZT_DEPARTMENT_DTO_FIELDS)
ZT_DEFINE_TO_JSON(DepartmentDTO, ZT_DEPARTMENT_DTO_FIELDS)

}  // namespace zt_core
