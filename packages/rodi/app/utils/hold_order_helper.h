#pragma once

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/billing_param.h"
#include "zt_core/models/discount/base_discount.h"

class QWidget;

namespace rodi {

// Parks the sale in progress. The billing screen's option menu and the
// clear-cart suggestion call it; the screen's state holders are found
// through the context (salePortsOf).
struct HoldOrderHelper {
    // In order: no lines gives the snack "No cart items available" (no
    // permission prompt); the "DISABLE_HOLD_ORDER" gate; with coupons, the
    // "Coupons Applied" prompt, their release on the back office (each code
    // once) and a recalculation without them; then the order creation's hold
    // with the selected customer and the mode's transaction type. True once
    // the hold is handed over; false when refused, cancelled or the screen went
    // away, the cart left as it is at that moment. `passThrough` is handed to
    // the hold unread.
    static QCoro::Task<bool> handleHoldOrder(QWidget* context, std::optional<BillingMode> billingMode,
                                             bool passThrough);

    // "Coupons Applied": "Cancel" or "Proceed"; dismissing it is false.
    static QCoro::Task<bool> showHoldOrderCouponDialog(QWidget* context, std::size_t count);
};

}  // namespace rodi
