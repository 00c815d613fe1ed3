/*
 * Generates the JSON reader and writer of OrderSummaryUpdate from its field table.
 */
#include "zt_core/models/order/answers/order_summary_update.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(OrderSummaryUpdate, ZT_ORDER_SUMMARY_UPDATE_FIELDS)
ZT_DEFINE_TO_JSON(OrderSummaryUpdate, ZT_ORDER_SUMMARY_UPDATE_FIELDS)

}  // namespace zt_core
