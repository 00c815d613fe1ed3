/*
 * Generates SalesOrderItem::fromJson from the field list in the header.
 */
#include "zt_core/models/order/stored/sales_order_item.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(SalesOrderItem, ZT_SALES_ORDER_ITEM_FIELDS)

}  // namespace zt_core
