#pragma once

#include <optional>
#include <vector>

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/billing_param.h"
#include "zt_core/models/customer/selected_customer.h"
#include "zt_core/models/discount/base_discount.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/cart_calculation/apply_charge.h"
#include "zt_core/models/sale/cart_item.h"

namespace rodi {

// What the sale helpers (the hold, the discount guards) read and ask of the
// billing screen's state holders: the cart, its priced view, the selected
// customer and the order creation. Only the part these helpers use is here;
// the billing screen adapts its state holders to it (BillingSalePorts).

// The cart with lines (its with-lines state).
struct CartItemState {
    std::vector<zt_core::CartItem> lines;  // the lines sent to the kitchen, then the new ones
    std::vector<zt_core::DiscountPtr> appliedDiscounts2;
    std::vector<zt_core::ApplyCharge> appliedCharges;
    bool canApplyIGST = false;
    bool discountAppliedManually = false;
    bool chargeAppliedManually = false;
    std::optional<qint64> loyaltyId;
    std::optional<double> loyaltyPoints;
};

// The cart's discount event: the cart stores the list, marks discounts as
// applied manually and records the coupon codes for recovery.
struct ApplyDiscountEvent2 {
    std::vector<zt_core::DiscountPtr> discounts;
    std::optional<qint64> loyaltyId;
    std::optional<double> loyaltyPoints;
};

class CartPort : public QObject {
    Q_OBJECT
public:
    // None while the cart is not in its with-lines state.
    virtual std::optional<CartItemState> cartItemState() const = 0;
    // Empty while the cart is not in its with-lines state.
    std::vector<zt_core::CartItem> getCartItems() const {
        const std::optional<CartItemState> state = cartItemState();
        return state ? state->lines : std::vector<zt_core::CartItem>{};
    }
    // The held or pending order restored into the cart; none for a fresh cart.
    virtual std::optional<QString> currentOrderId() const = 0;
    virtual void add(ApplyDiscountEvent2 event) = 0;

signals:
    // Every new cart state, after it is in place.
    void stateChanged();
};

// The arguments of a recalculation of the priced view.
struct CalculateCartRequest {
    std::vector<zt_core::CartItem> lines;
    std::vector<zt_core::DiscountPtr> discounts;
    std::vector<zt_core::ApplyCharge> charges;
    bool calculateIGST = false;
    bool isDiscountAppliedManually = false;
    bool isChargeAppliedManually = false;
    bool finalRoundOff = false;
};

class PricedViewPort : public QObject {
    Q_OBJECT
public:
    virtual zt_core::AmountDetail amountDetail() const = 0;
    // Counts the view's states, so a caller can tell that a new one came.
    virtual quint64 stateVersion() const = 0;
    virtual QCoro::Task<void> calculateCart(CalculateCartRequest request) = 0;

signals:
    void stateChanged();
};

class SelectedCustomerPort {
public:
    virtual ~SelectedCustomerPort() = default;
    virtual std::optional<zt_core::SelectedCustomer> current() const = 0;
};

// What the order creation needs to park a sale.
struct HoldOrderRequest {
    std::vector<zt_core::CartItem> lines;
    zt_core::AmountDetail amountDetail;
    bool chargeAppliedManually = false;
    std::vector<zt_core::ApplyCharge> charges;
    std::optional<zt_core::SelectedCustomer> customer;
    bool discountAppliedManually = false;
    std::vector<zt_core::DiscountPtr> discounts;
    bool passThrough = false;  // handed back with the hold's outcome, not read
    std::optional<qint64> loyaltyId;
    std::optional<double> loyaltyPoints;
    std::optional<QString> orderId;
    std::optional<OrderTransactionType> transactionType;
};

class OrderCreationPort {
public:
    virtual ~OrderCreationPort() = default;
    // Not awaited by the caller: the outcome reaches the screen as the order
    // creation's own state.
    virtual void holdOrder(HoldOrderRequest request) = 0;
};

}  // namespace rodi
