#pragma once

#include <functional>

#include <QDateTime>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/sale_ports.h"

class QWidget;

namespace rodi {

// Before the payment page opens: time-slot discounts no longer valid now are
// removed (their coupons released), the cashier told, and payment held back
// so the new total is seen first.
struct SlotDiscountPaymentGuardHelper {
    // True when payment may open: the cart has no lines state or nothing
    // expired. Otherwise false after "Updating discounts...", the release,
    // the cart's confirmation (waited for at most 1 s) and the "Discount
    // Updated" dialog.
    static QCoro::Task<bool> ensureValidForPayment(QWidget* context);
    static constexpr int kConfirmWaitMs = 1000;
    // The wall clock the slots are judged against; tests set their own.
    static std::function<QDateTime()>& clock();
};

// Before a proforma invoice: run-time custom discounts cannot go on one.
struct ProformaCustomDiscountGuardHelper {
    // True at once without such a discount; otherwise after the review-cart
    // dialog, with them removed and the priced view's new state waited for
    // (at most 800 ms). False when the dialog was not confirmed.
    static QCoro::Task<bool> stripCustomDiscountsWithConfirmation(QWidget* context, CartItemState state);
    // Not closed by a tap outside; true only through "Review Cart".
    static QCoro::Task<bool> showReviewCartDialog(QWidget* context);
    static constexpr int kRecalculationWaitMs = 800;
};

// The expired-discount dialog: "Discount Updated", one "Review Cart".
QCoro::Task<void> showExpiredDiscountDialog(QWidget* context, QString message);

}  // namespace rodi
