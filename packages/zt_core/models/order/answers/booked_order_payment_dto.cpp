/*
 * Generates both JSON directions of a booked payment from one field list.
 */
#include "zt_core/models/order/answers/booked_order_payment_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(OrderPaymentDTO, ZT_ORDER_PAYMENT_DTO_FIELDS)
ZT_DEFINE_TO_JSON(OrderPaymentDTO, ZT_ORDER_PAYMENT_DTO_FIELDS)

}  // namespace zt_core
