#pragma once

// What the online order detail view shows of an order's money, as pure
// rules: each line's billed quantity, whether the order was accepted in part,
// the marketplace lines' charges scaled to what was accepted, and the price
// breakdown.

#include <vector>

#include <QtGlobal>

#include "rodi/domain/models/online_order_ui_model.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/applied_amount.h"

namespace rodi {

// "quantityAccepted" when 1 or more (an acceptance was recorded), 0 for a
// line refused whole (none accepted, some rejected), else "quantityOrdered".
qint64 onlineBilledQuantity(const OnlineOrderItemUi& line);
// Some line with 0 < accepted < ordered, or refused whole.
bool isOnlineOrderPartlyAccepted(const OnlineOrderUiModel& order);
// The sum of the line's modifiers' unit values.
double onlineLineModifierTotal(const OnlineOrderItemUi& line);
// The lines' named charges ("additionalChargeNames" with
// "additionalChargeValues", paired up to the shorter list), each scaled by
// billed / ordered, added by name in first-seen order; none above 0 is left out.
std::vector<zt_core::AppliedAmount> onlineOrderProductCharges(const std::vector<OnlineOrderItemUi>& lines);
// The breakdown: when the order was accepted in part, what its sale books
// (OnlineOrderAdapter::buildOrderBillAmountDetail), else the order's own
// totals; marketplace charges on top.
zt_core::AmountDetail onlineOrderViewAmounts(const OnlineOrderUiModel& order);

}  // namespace rodi
