#pragma once

// The billing screen's state holders as the sale helpers see them (the hold,
// the discount guards): its cart, priced view, selected customer and order
// creation behind the ports of sale_ports.h. Each holder is reached at the
// moment of use, so a page that never holds never builds its order creation.

#include <functional>
#include <optional>

#include "rodi/domain/models/sale_ports.h"
#include "zt_core/models/store/channel_pricing_config.h"

namespace rodi {

namespace cart {
struct CartItemState;
class CartBloc;
class CalculateCartCubit;
class SelectedCustomerCubit;
}  // namespace cart
class BillingPageState;
class CreateOrderCubit;

// The holders behind the ports; the order creation is asked for when a sale
// is held (none: it cannot be held there).
struct SalePortHolders {
    cart::CartBloc* cart = nullptr;
    cart::CalculateCartCubit* calculateCart = nullptr;
    cart::SelectedCustomerCubit* selectedCustomer = nullptr;
    std::function<CreateOrderCubit*()> createOrder;
    // The pricing of the selected channel; empty: none.
    std::function<std::optional<zt_core::ChannelPricingConfig>()> channelConfig;

    // A billing page's own holders, priced for its selected channel.
    static SalePortHolders of(BillingPageState& page);
};

// The port's copy of a cart state: every line (sent, then new), the
// discounts, charges, IGST and manual flags and the loyalty redemption.
CartItemState salePortStateOf(const cart::CartItemState& state);

// One per screen that sells, living no longer than its holders.
class BillingSalePorts {
public:
    explicit BillingSalePorts(SalePortHolders holders);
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
        explicit Cart(const SalePortHolders& holders);
        std::optional<CartItemState> cartItemState() const override;
        std::optional<QString> currentOrderId() const override;
        void add(ApplyDiscountEvent2 event) override;

    private:
        const SalePortHolders& holders_;
    };
    class Priced : public PricedViewPort {
    public:
        explicit Priced(const SalePortHolders& holders);
        zt_core::AmountDetail amountDetail() const override;
        quint64 stateVersion() const override { return version_; }
        QCoro::Task<void> calculateCart(CalculateCartRequest request) override;

    private:
        const SalePortHolders& holders_;
        quint64 version_ = 0;
    };
    class Customer : public SelectedCustomerPort {
    public:
        explicit Customer(const SalePortHolders& holders) : holders_(holders) {}
        std::optional<zt_core::SelectedCustomer> current() const override;

    private:
        const SalePortHolders& holders_;
    };
    class Orders : public OrderCreationPort {
    public:
        explicit Orders(const SalePortHolders& holders) : holders_(holders) {}
        void holdOrder(HoldOrderRequest request) override;

    private:
        const SalePortHolders& holders_;
    };

    SalePortHolders holders_;

    Cart cart_;
    Priced priced_;
    Customer customer_;
    Orders orders_;
};

}  // namespace rodi
