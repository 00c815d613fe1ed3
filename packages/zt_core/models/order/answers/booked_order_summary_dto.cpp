/*
 * Generates both JSON directions of the booked summary from one field list.
 */
#include "zt_core/models/order/answers/booked_order_summary_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(OrderSummaryDTO, ZT_ORDER_SUMMARY_DTO_FIELDS)
ZT_DEFINE_TO_JSON(OrderSummaryDTO, ZT_ORDER_SUMMARY_DTO_FIELDS)

}  // namespace zt_core
