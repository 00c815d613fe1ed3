#pragma once

#include <QDateTime>
#include <QString>

#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/orders/create_order_cubit.h"
#include "zt_core/models/catalogue/measurement_unit.h"
#include "zt_core/models/catalogue/product.h"
#include "zt_payment/domain/payment_result.h"

namespace rodi {

// A custom product's own batch-variant id: the time in microseconds since
// the epoch plus the millisecond of the second, so two equal items stay two
// lines.
qint64 quickBillBatchVariantId(const QDateTime& now);

// The cart line of an item the custom item form handed over, with its
// chosen unit; a custom product (id 0 or less) gets `batchVariantId`.
zt_core::CartItem quickBillCartLine(const zt_core::Product& product, const zt_core::MeasurementUnit& unit,
                                    qint64 batchVariantId);

// The quick bill's order: its new lines, the priced amounts and the
// payment's tenders and change, marked as a quick bill.
CreateOrderInput quickBillCreateOrderInput(const cart::CartItemState& cart, const cart::CalculateCartState& priced,
                                           const zt_payment::ZTPaymentSuccess& payment,
                                           std::optional<qint64> customerId);

// The pages of a small window: 0 custom item, 1 cart, 2 payment.
struct QuickBillPager {
    int currentPage = 0;
    bool backEnabled() const { return currentPage >= 1; }
    bool onPayment() const { return currentPage >= 2; }
    // "View Cart" on the first two pages, "Pay Now" on the payment page.
    QString forwardLabel() const;
    QuickBillPager back() const { return {currentPage > 0 ? currentPage - 1 : 0}; }
    QuickBillPager forward() const { return {currentPage < 2 ? currentPage + 1 : 2}; }
};

}  // namespace rodi
