/*
 * Reads and writes a net sales entry from one field list.
 */
#include "zt_core/models/order/answers/net_sales_order.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(NetSalesOrder, ZT_NET_SALES_ORDER_FIELDS)
ZT_DEFINE_TO_JSON(NetSalesOrder, ZT_NET_SALES_ORDER_FIELDS)

}  // namespace zt_core
