#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/order_payload/create_order.h"

namespace rodi {

// A sale that is given up or withdrawn after its vouchers were checked leaves
// them held on the back office for a bill that never comes: each voucher
// tender of the sale (its code is the payment's transaction id) is released,
// so the customer can spend it again. A release that fails is logged; the
// sale is given up all the same. Nothing happens without a registered
// release use case. Answers what the cashier is told of the codes that stay
// held (empty when all were released).
QCoro::Task<QString> releaseGivenUpVouchers(zt_core::CreateOrder order);

}  // namespace rodi
