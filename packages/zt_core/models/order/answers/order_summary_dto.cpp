/*
 * Generates the JSON reader and writer of OrderSummaryDto from its field table.
 */
#include "zt_core/models/order/answers/order_summary_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(OrderSummaryDto, ZT_ORDER_SUMMARY_FIELDS)
ZT_DEFINE_TO_JSON(OrderSummaryDto, ZT_ORDER_SUMMARY_FIELDS)

}  // namespace zt_core
