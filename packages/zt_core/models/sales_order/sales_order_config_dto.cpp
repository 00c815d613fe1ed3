/*
 * Generates reading and writing of a configuration row from one field list, keeping both on the
 * same keys.
 */
#include "zt_core/models/sales_order/sales_order_config_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(SalesOrderConfigDTO, ZT_SALES_ORDER_CONFIG_DTO_FIELDS)
ZT_DEFINE_TO_JSON(SalesOrderConfigDTO, ZT_SALES_ORDER_CONFIG_DTO_FIELDS)

}  // namespace zt_core
