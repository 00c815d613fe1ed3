/*
 * Generates the JSON reader and writer of DepartmentSalesOrderConfig from one field list.
 */
#include "zt_core/models/catalogue/department_sales_order_config.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(DepartmentSalesOrderConfig, ZT_DEPARTMENT_SALES_ORDER_CONFIG_FIELDS)
ZT_DEFINE_TO_JSON(DepartmentSalesOrderConfig, ZT_DEPARTMENT_SALES_ORDER_CONFIG_FIELDS)

}  // namespace zt_core
