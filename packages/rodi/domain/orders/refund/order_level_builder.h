#pragma once

// The order-level pieces of a refund request: the order's own charges and
// their accounting when the whole order is cancelled, and the two rounding
// entries every refund carries (the order's rounding reversed, the new one).

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "rodi/domain/orders/refund/order_refund_helpers.h"
#include "zt_core/models/store/order_summary_item.h"

namespace rodi {

// The order's charges given back whole: price 0, the master's account.
QCoro::Task<std::vector<zt_core::AppliedCharge>> buildOrderLevelChargeDetailsHelper(
    zt_core::OrderSummaryItem order, std::shared_ptr<RefundMasters> masters);
// One "ACC_ADD_CHARGE" entry per order charge found, with its price.
QCoro::Task<std::vector<zt_core::AccountDetail>> buildOrderLevelAccountingHelper(
    zt_core::OrderSummaryItem order, std::shared_ptr<RefundMasters> masters);
// On the "ACC_ROUNDING_OFF" account: -orderRounding, then newRounding; none
// without that account.
QCoro::Task<std::vector<zt_core::AccountDetail>> buildRoundingListHelper(double orderRounding, double newRounding,
                                                                         std::shared_ptr<RefundMasters> masters);

}  // namespace rodi
