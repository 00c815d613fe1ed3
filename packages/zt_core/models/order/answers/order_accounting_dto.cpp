#include "zt_core/models/order/answers/order_accounting_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(OrderAccountingDTO, ZT_ORDER_ACCOUNTING_DTO_FIELDS)
ZT_DEFINE_TO_JSON(OrderAccountingDTO, ZT_ORDER_ACCOUNTING_DTO_FIELDS)

}  // namespace zt_core
