#pragma once

// The billing screen's state holders as the sale helpers see them (the hold,
// the discount guards): its cart, priced view, selected customer and order
// creation behind the ports of sale_ports.h. Each holder is reached at the
// moment of use, so a page that never holds never builds its order creation.

#include <optional>

#include "rodi/domain/billing/sale_ports.h"

namespace rodi {

namespace cart {
struct CartItemState;
}
class BillingPageState;
class BillingStateHolders;

// The port's copy of a cart state: every line (sent, then new), the
// discounts, charges, IGST and manual flags and the loyalty redemption.
CartItemState salePortStateOf(const cart::CartItemState& state);

// One per billing screen, living as long as its holders.
class BillingSalePorts {
public:
    explicit BillingSalePorts(BillingPageState& page);
    ~BillingSalePorts();
    BillingSalePorts(const BillingSalePorts&) = delete;
    BillingSalePorts& operator=(const BillingSalePorts&) = delete;

    CartPort& cart() { return cart_; }
    PricedViewPort& pricedView() { return priced_; }
    SelectedCustomerPort& selectedCustomer() { return customer_; }
    OrderCreationPort& orderCreation() { return orders_; }

private:
    class Cart : public CartPort {
    public:
        explicit Cart(BillingStateHolders& holders);
        std::optional<CartItemState> cartItemState() const override;
        std::optional<QString> currentOrderId() const override;
        void add(ApplyDiscountEvent2 event) override;

    private:
        BillingStateHolders& holders_;
    };
    class Priced : public PricedViewPort {
    public:
        explicit Priced(BillingPageState& page);
        zt_core::AmountDetail amountDetail() const override;
        quint64 stateVersion() const override { return version_; }
        QCoro::Task<void> calculateCart(CalculateCartRequest request) override;

    private:
        BillingPageState& page_;
        quint64 version_ = 0;
    };
    class Customer : public SelectedCustomerPort {
    public:
        explicit Customer(BillingStateHolders& holders) : holders_(holders) {}
        std::optional<zt_core::SelectedCustomer> current() const override;

    private:
        BillingStateHolders& holders_;
    };
    class Orders : public OrderCreationPort {
    public:
        explicit Orders(BillingStateHolders& holders) : holders_(holders) {}
        void holdOrder(HoldOrderRequest request) override;

    private:
        BillingStateHolders& holders_;
    };

    Cart cart_;
    Priced priced_;
    Customer customer_;
    Orders orders_;
};

}  // namespace rodi
