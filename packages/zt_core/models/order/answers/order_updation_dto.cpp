/*
 * Generates the JSON reader and writer of OrderUpdationDto from its field table.
 */
#include "zt_core/models/order/answers/order_updation_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(OrderUpdationDto, ZT_ORDER_UPDATION_DTO_FIELDS)
ZT_DEFINE_TO_JSON(OrderUpdationDto, ZT_ORDER_UPDATION_DTO_FIELDS)

}  // namespace zt_core
