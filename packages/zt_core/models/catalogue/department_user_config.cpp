/*
 * Generates the JSON reader and writer of DepartmentUserConfig from its one field list.
 */
#include "zt_core/models/catalogue/department_user_config.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(DepartmentUserConfig, ZT_DEPARTMENT_USER_CONFIG_FIELDS)
ZT_DEFINE_TO_JSON(DepartmentUserConfig, ZT_DEPARTMENT_USER_CONFIG_FIELDS)

}  // namespace zt_core
