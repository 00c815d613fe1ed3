#include "zt_core/models/order/answers/order_payment_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(OrderPaymentDto, ZT_DETAIL_PAYMENT_FIELDS)
ZT_DEFINE_TO_JSON(OrderPaymentDto, ZT_DETAIL_PAYMENT_FIELDS)

}  // namespace zt_core
