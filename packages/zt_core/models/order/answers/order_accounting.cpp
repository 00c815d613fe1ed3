#include "zt_core/models/order/answers/order_accounting.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(OrderAccounting, ZT_ORDER_ACCOUNTING_FIELDS)
ZT_DEFINE_TO_JSON(OrderAccounting, ZT_ORDER_ACCOUNTING_FIELDS)

}  // namespace zt_core
