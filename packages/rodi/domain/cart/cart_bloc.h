#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <QString>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include "zt_core/cart_calculation/apply_charge.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/customer/selected_customer.h"
#include "zt_core/models/discount/base_discount.h"
#include "zt_core/models/restaurant/item_summary.h"
#include "zt_core/models/restaurant/table_pax_info.h"
#include "zt_core/models/sale/cart_batch_variant.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/models/sales_order/delivery_plan_detail.h"
#include "zt_database/entities/tax_price_rows.h"

namespace zt_core {
class PricingDataProvider;
}

// The cart of one selling screen. Its own namespace: the sale helpers'
// least-form ports (billing/sale_ports.h) carry a record of the same name.
namespace rodi::cart {

// A cart line is shared, not copied: consecutive states hold the same list,
// and the priced view writes each line's amounts into it after a calculation.
using CartLinePtr = std::shared_ptr<zt_core::CartLineItem>;
using CartLines = std::vector<CartLinePtr>;
using CartItemPtr = std::shared_ptr<zt_core::CartItem>;

CartLinePtr lineOf(zt_core::CartItem item);
CartLinePtr lineOf(zt_core::CartBatchVariant item);
// The product line behind a cart line; null for a batch line.
zt_core::CartItem* asCartItem(const CartLinePtr& line);

struct CartEmptyState {
    // Applied when the cart became empty; the billing screen releases their coupons.
    std::vector<zt_core::DiscountPtr> clearedDiscounts;
};

// copyWith's arguments: a field left out (none) keeps the current value.
struct CartStateChanges {
    std::shared_ptr<CartLines> items;
    std::optional<zt_core::SelectedCustomer> customer;
    std::optional<std::vector<zt_core::DiscountPtr>> appliedDiscounts2;
    std::optional<std::vector<zt_core::ApplyCharge>> appliedCharges;
    std::optional<bool> discountAppliedManually;
    std::optional<bool> chargeAppliedManually;
    std::optional<qint64> loyaltyId;
    std::optional<double> loyaltyPoints;
    std::optional<std::vector<zt_core::DeliveryPlanDetail>> deliveryPlanDetails;
};

struct CartItemState {
    // The new lines; shared with the next state and changed in place.
    std::shared_ptr<CartLines> items = std::make_shared<CartLines>();
    CartLines existingKotItems;  // sent to the kitchen; never changed by line events
    std::optional<zt_core::SelectedCustomer> customer;
    std::optional<std::vector<zt_core::DiscountPtr>> appliedDiscounts2;
    std::optional<std::vector<zt_core::ApplyCharge>> appliedCharges;
    bool isNavigateToCart = false;  // one-shot requests of InitializeCart
    bool isNavigateToPayment = false;
    bool discountAppliedManually = false;
    bool chargeAppliedManually = false;
    std::optional<qint64> loyaltyId;
    std::optional<double> loyaltyPoints;
    std::vector<zt_core::DeliveryPlanDetail> deliveryPlanDetails;

    // Keeps the KOT lines; always drops the two navigation requests.
    CartItemState copyWith(const CartStateChanges& changes) const;
    // The lines (new and sent) and the delivery plan, nothing else: the sent
    // lines stay because a take-away cart whose customer is cleared is still
    // priced and paid with them.
    CartItemState removeCustomer() const;

    CartLines allLineItems() const;
    std::vector<CartItemPtr> allCartItems() const;
    std::vector<CartItemPtr> cartItems() const;
    std::vector<CartItemPtr> kotItems() const;
    // The number of lines (sent and new) and the sum of their quantities.
    std::pair<int, double> getItemAndQty() const;
    std::vector<zt_core::ItemSummary> itemSummary() const;
    // Inter-state: a customer whose addresses and GST number are billed
    // outside the signed-in store's state.
    bool canApplyIGST() const;
    bool canApplyIGST(const std::optional<QString>& storeCountry, const QString& storeState) const;
    // By key id: the variant id when set and not 0, else the product id.
    CartLinePtr hasProduct(qint64 id) const;
    std::vector<CartItemPtr> hasProducts(qint64 id) const;
    std::vector<CartItemPtr> getItemsOfBundleGroup(qint64 groupId) const;
};

using CartState = std::variant<CartEmptyState, CartItemState>;

// Every event carries maxCartAmount: when given, the cart is spread so that
// its lines add up to it after the change (a bundle with a fixed price).
struct CartEvent {
    std::optional<double> maxCartAmount;
};
struct AddItemEvent : CartEvent {
    AddItemEvent(CartLinePtr i, double q, bool replace = false, std::optional<double> max = std::nullopt)
        : CartEvent{max}, item(std::move(i)), qty(q), replaceQty(replace) {}
    CartLinePtr item;
    double qty;
    bool replaceQty;
};
struct RemoveItemEvent : CartEvent {
    explicit RemoveItemEvent(int i, std::optional<double> max = std::nullopt) : CartEvent{max}, index(i) {}
    int index;
};
struct IncreaseQtyEvent : CartEvent {
    IncreaseQtyEvent(CartLinePtr i, double q, std::optional<zt_core::MeasurementUnit> u, int idx,
                     std::optional<double> max = std::nullopt)
        : CartEvent{max}, item(std::move(i)), qty(q), unit(std::move(u)), index(idx) {}
    CartLinePtr item;
    double qty;  // the amount to add
    std::optional<zt_core::MeasurementUnit> unit;
    int index;
};
// A typed quantity or a re-weigh. Inside a fixed-price bundle it carries the
// bundle's price too: a bundle sells at its fixed price whatever its counts.
struct CustomQtyEvent : CartEvent {
    CustomQtyEvent(CartLinePtr i, double q, std::optional<zt_core::MeasurementUnit> u, int idx,
                   std::optional<double> max = std::nullopt)
        : CartEvent{max}, item(std::move(i)), qty(q), unit(std::move(u)), index(idx) {}
    CartLinePtr item;
    double qty;  // the new quantity
    std::optional<zt_core::MeasurementUnit> unit;
    int index;
};
struct DecreaseQtyEvent : CartEvent {
    DecreaseQtyEvent(CartLinePtr i, double q, int idx, bool removeAtZeroQty = false,
                     std::optional<double> max = std::nullopt)
        : CartEvent{max}, item(std::move(i)), qty(q), index(idx), removeAtZero(removeAtZeroQty) {}
    CartLinePtr item;
    double qty;  // the amount to subtract
    int index;
    bool removeAtZero;
};
struct ClearCartEvent : CartEvent {};
struct AddCustomerEvent : CartEvent {
    std::optional<zt_core::SelectedCustomer> customer;
};
struct RemoveCustomerEvent : CartEvent {};
struct ApplyDiscountEvent2 : CartEvent {
    std::vector<zt_core::DiscountPtr> discounts;
    std::optional<qint64> loyaltyId;
    std::optional<double> loyaltyPoints;
};
struct UpdateCartPrice : CartEvent {
    UpdateCartPrice(CartItemPtr i, double p) : CartEvent{std::nullopt}, item(std::move(i)), price(p) {}
    CartItemPtr item;
    double price;
};
struct ReplaceCartItem : CartEvent {
    ReplaceCartItem(CartLinePtr exist, CartItemPtr i, std::optional<double> max = std::nullopt)
        : CartEvent{max}, existCart(std::move(exist)), item(std::move(i)) {}
    CartLinePtr existCart;
    CartItemPtr item;
};
struct InitializeCart : CartEvent {
    CartLines items;
    bool isNavigateToCart = false;
    bool isNavigateToPayment = false;
    std::optional<zt_core::SelectedCustomer> customer;
    std::vector<zt_core::DiscountPtr> discounts;
};
struct InitializeKotCart : CartEvent {
    CartLines kotItems;
    std::optional<std::vector<zt_core::DiscountPtr>> discounts;
    std::optional<std::vector<zt_core::ApplyCharge>> charges;
};
struct ApplyChargeEvent : CartEvent {
    std::vector<zt_core::ApplyCharge> charges;
};
struct ValidateCartAgainstChannelEvent : CartEvent {
    zt_database::Channel channel;
};
struct UpdateCartRemarks : CartEvent {
    UpdateCartRemarks(CartItemPtr i, QString r) : CartEvent{std::nullopt}, item(std::move(i)), remarks(std::move(r)) {}
    CartItemPtr item;
    QString remarks;
};
struct RestoreRecoveredCartEvent : CartEvent {
    CartLines items;
    QString orderId;
    std::optional<zt_core::SelectedCustomer> customer;
    std::vector<zt_core::DiscountPtr> discounts;
    std::vector<zt_core::ApplyCharge> charges;
};
struct SetDeliveryPlanEvent : CartEvent {
    std::vector<zt_core::DeliveryPlanDetail> deliveryPlanDetails;
};

using CartEventVariant =
    std::variant<AddItemEvent, RemoveItemEvent, IncreaseQtyEvent, CustomQtyEvent, DecreaseQtyEvent, ClearCartEvent,
                 AddCustomerEvent, RemoveCustomerEvent, ApplyDiscountEvent2, UpdateCartPrice, ReplaceCartItem,
                 InitializeCart, InitializeKotCart, ApplyChargeEvent, ValidateCartAgainstChannelEvent,
                 UpdateCartRemarks, RestoreRecoveredCartEvent, SetDeliveryPlanEvent>;

// The message of a line the channel's price list does not carry.
inline constexpr const char* kNotInPriceListMessage = "Not available in this Price List, default price applied.";

// The cart of one selling screen. Events are handled one at a time in the
// order they arrive (the sequential mode of Bloc): only the channel
// validation waits (for its one price-list read), and everything sent
// meanwhile is handled after it, against its result. A follow-up event that
// a handler sends waits behind the events already queued.
class CartBloc : public zt_core::Bloc<CartEventVariant, CartState> {
public:
    // Without a provider the registered one is asked at each validation.
    explicit CartBloc(std::shared_ptr<zt_core::PricingDataProvider> prices = nullptr, QObject* parent = nullptr);

    // The held or pending order the cart continues; none for a fresh cart.
    std::optional<QString> orderId;

    // -1, -2, ...: the product ids of custom items; reset by clearing.
    qint64 getNextCustomProductId() { return customProductId_--; }
    std::vector<CartItemPtr> getCartItems() const;
    std::vector<CartItemPtr> getKotItems() const;
    // The lines of that product with a batch variant id.
    std::vector<CartItemPtr> getBatchCart(qint64 productId) const;
    // The current state's with-lines form, or null.
    const CartItemState* itemState() const { return std::get_if<CartItemState>(&state()); }

    // The private cart of a fixed-price bundle: its prices are spread shares
    // of the bundle's price, so they take no part in line equality there
    // ("Add More" or a re-weigh edits the line it names).
    void setPricesSpread(bool spread) { pricesSpread_ = spread; }

private:
    void onAddItem(const AddItemEvent& e);
    void onRemoveItem(const RemoveItemEvent& e);
    void onIncreaseQty(const IncreaseQtyEvent& e);
    void onCustomQty(const CustomQtyEvent& e);
    void onDecreaseQty(const DecreaseQtyEvent& e);
    void onClearCart();
    void onApplyDiscount(const ApplyDiscountEvent2& e);
    void onInitializeCart(const InitializeCart& e);
    void onInitializeKotCart(const InitializeKotCart& e);
    void onRestore(const RestoreRecoveredCartEvent& e);
    QCoro::Task<void> onValidate(ValidateCartAgainstChannelEvent e, zt_core::StateEmitter<CartState> out);

    // Emits `next`; with a maximum amount then spreads the cart to it and
    // emits again.
    void emitHonouring(CartItemState next, const std::optional<double>& maxCartAmount);
    // The first new line equal to `line`, as line equality sees it; -1 when none.
    int indexOfEqual(const CartItemState& state, const zt_core::CartLineItem& line) const;
    bool sameLine(const zt_core::CartLineItem& a, const zt_core::CartLineItem& b) const;
    // A reprice, a replacement or a channel can make two lines equal; they
    // become one line, or the priced view would refuse the cart.
    void mergeEqualLines(CartLines& lines) const;

    std::shared_ptr<zt_core::PricingDataProvider> prices_;
    qint64 customProductId_ = -1;
    bool pricesSpread_ = false;
};

// The sale's customer (none for a walk-in sale).
class SelectedCustomerCubit : public zt_core::Cubit<std::optional<zt_core::SelectedCustomer>> {
public:
    explicit SelectedCustomerCubit(std::optional<zt_core::SelectedCustomer> initial = std::nullopt)
        : Cubit(std::move(initial)) {}
    using Cubit::emitState;  // a customer or none
    void clear() { emitState(std::nullopt); }
};

// The fine-dining table's guests and server; none until a table order brings them.
class SelectedTablePaxInfoCubit : public zt_core::Cubit<std::optional<zt_core::TablePaxInfo>> {
public:
    SelectedTablePaxInfoCubit() : Cubit(std::nullopt) {}
    using Cubit::emitState;
};

}  // namespace rodi::cart
