#pragma once

#include <QtGlobal>

#include "zt_core/models/sales_order/sales_order_item.h"
#include "zt_core/order_payload/new_order_item.h"

namespace zt_core {

// The order line of `qty` units of a sales-order line about to be fulfilled,
// numbered `lineNumber`. The quantity is written as asked, while the money is
// that of at most the units not yet fulfilled, allocated in minor units so
// that successive fulfilments add up to the line's amounts exactly.
NewOrderItem toFulfilmentOrderItem(const SalesOrderItem& line, double qty, qint64 lineNumber);

}  // namespace zt_core
