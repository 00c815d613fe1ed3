/*
 * Adapts a billing page's cubits to the narrow ports that the hold and discount helpers use. Reads
 * convert the current cubit state into the port's own types, while writes turn a port event or
 * request into the cubit's arguments. One set of holders is shared by the four nested ports
 * through references; a null holder makes a read come back empty or zero and a write do nothing.
 * Change signals of the cart and the priced view are passed on to the ports' listeners.
 */
#include "rodi/domain/billing/page/billing_sale_ports.h"

#include <exception>

#include "rodi/domain/billing/page/billing_cart_reactions.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/orders/create_order_cubit.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

namespace {

const QString kSalePortsTag = QStringLiteral("BillingPage");

}  // namespace

// The optional discount and charge lists become plain ones here, so a reader of the copy cannot
// tell a list that was never set from an empty one.
CartItemState salePortStateOf(const cart::CartItemState& state) {
    CartItemState out;
    // Dereferencing copies the line object, so setting a field on a copied line does not change
    // the line held by the cart.
    for (const cart::CartItemPtr& line : state.allCartItems()) out.lines.push_back(*line);
    out.appliedDiscounts2 = state.appliedDiscounts2.value_or(std::vector<zt_core::DiscountPtr>{});
    out.appliedCharges = state.appliedCharges.value_or(std::vector<zt_core::ApplyCharge>{});
    out.canApplyIGST = state.canApplyIGST();
    out.discountAppliedManually = state.discountAppliedManually;
    out.chargeAppliedManually = state.chargeAppliedManually;
    out.loyaltyId = state.loyaltyId;
    out.loyaltyPoints = state.loyaltyPoints;
    return out;
}

SalePortHolders SalePortHolders::of(BillingPageState& page) {
    BillingStateHolders& holders = page.holders();
    SalePortHolders out;
    out.cart = &holders.cart();
    out.calculateCart = &holders.calculateCart();
    out.selectedCustomer = &holders.selectedCustomer();
    // Both lambdas refer to the page or its holders by reference, so the result must not outlive
    // the page. Order creation and channel pricing wait for their first call, while the three
    // holders above are built at once if they do not exist yet.
    out.createOrder = [&holders] { return &holders.createOrder(); };
    out.channelConfig = [&page] { return BillingCartReactions::channelConfigOf(page); };
    return out;
}

// The ports refer to the member holders_, not to the parameter, which is moved from here. This
// relies on holders_ being declared before the ports and so initialised first; declared after
// them, it would still be unbuilt when the Cart and Priced constructors read it.
BillingSalePorts::BillingSalePorts(SalePortHolders holders)
    : holders_(std::move(holders)), cart_(holders_), priced_(holders_), customer_(holders_), orders_(holders_) {}

BillingSalePorts::~BillingSalePorts() = default;

// ---- the cart ----

BillingSalePorts::Cart::Cart(const SalePortHolders& holders) : holders_(holders) {
    if (holders_.cart) {
        // With this as the context object, the connection ends when the port is destroyed.
        QObject::connect(holders_.cart, &zt_core::StateNotifier::stateChanged, this, [this] { emit stateChanged(); });
    }
}

std::optional<CartItemState> BillingSalePorts::Cart::cartItemState() const {
    const cart::CartItemState* state = holders_.cart ? holders_.cart->itemState() : nullptr;
    // A null state is reported like a missing cart, which keeps it distinct from a cart that has a
    // state but no lines.
    if (!state) return std::nullopt;
    return salePortStateOf(*state);
}

std::optional<QString> BillingSalePorts::Cart::currentOrderId() const {
    return holders_.cart ? holders_.cart->orderId : std::nullopt;
}

void BillingSalePorts::Cart::add(ApplyDiscountEvent2 event) {
    if (!holders_.cart) return;
    // The port's event and the cart's event are separate types with the same name, so a field
    // added to both must also be carried over here.
    cart::ApplyDiscountEvent2 applied;
    applied.discounts = std::move(event.discounts);
    applied.loyaltyId = event.loyaltyId;
    applied.loyaltyPoints = event.loyaltyPoints;
    holders_.cart->add(std::move(applied));
}

// ---- the priced view ----

BillingSalePorts::Priced::Priced(const SalePortHolders& holders) : holders_(holders) {
    if (!holders_.calculateCart) return;
    QObject::connect(holders_.calculateCart, &zt_core::StateNotifier::stateChanged, this, [this] {
        // Counted before the signal goes out, so a listener that reads stateVersion() sees the new
        // number: 1 after the first change, 2 after the second.
        ++version_;
        emit stateChanged();
    });
}

zt_core::AmountDetail BillingSalePorts::Priced::amountDetail() const {
    return holders_.calculateCart ? holders_.calculateCart->state().amountDetail : zt_core::AmountDetail::zero();
}

QCoro::Task<void> BillingSalePorts::Priced::calculateCart(CalculateCartRequest request) {
    if (!holders_.calculateCart) co_return;
    std::vector<cart::CartItemPtr> lines;
    lines.reserve(request.lines.size());
    // The cubit takes shared lines, so each one is moved out of the by-value request into a new
    // object of its own.
    for (zt_core::CartItem& line : request.lines) lines.push_back(std::make_shared<zt_core::CartItem>(std::move(line)));
    cart::CalculateCartArgs args;
    args.discounts = std::move(request.discounts);
    args.charges = std::move(request.charges);
    args.calculateIGST = request.calculateIGST;
    args.isDiscountAppliedManually = request.isDiscountAppliedManually;
    args.isChargeAppliedManually = request.isChargeAppliedManually;
    args.finalRoundOff = request.finalRoundOff;
    // Priced as the screen prices its cart, for the selected channel.
    if (holders_.channelConfig) args.channelConfig = holders_.channelConfig();
    co_await holders_.calculateCart->calculateCart(std::move(lines), std::move(args));
}

// ---- the customer and the order creation ----

std::optional<zt_core::SelectedCustomer> BillingSalePorts::Customer::current() const {
    return holders_.selectedCustomer ? holders_.selectedCustomer->state() : std::nullopt;
}

void BillingSalePorts::Orders::holdOrder(HoldOrderRequest request) {
    HoldOrderInput input;
    input.cartItems = std::move(request.lines);
    input.amountDetail = std::move(request.amountDetail);
    input.chargeAppliedManually = request.chargeAppliedManually;
    input.charges = std::move(request.charges);
    input.customer = std::move(request.customer);
    input.discountAppliedManually = request.discountAppliedManually;
    input.discounts = std::move(request.discounts);
    input.flag = request.passThrough;
    input.loyaltyId = request.loyaltyId;
    input.loyaltyPoints = request.loyaltyPoints;
    input.holdOrderId = std::move(request.orderId);
    // Without a transaction type the input keeps its default code.
    if (request.transactionType) input.transactionTypeCode = orderTransactionTypeCode(*request.transactionType);
    // A build without the order services opens the page but cannot hold.
    try {
        // This call may build the cubit from the locator, so it sits inside the try: a
        // std::exception thrown there becomes a logged warning and does not reach the caller.
        CreateOrderCubit* orders = holders_.createOrder ? holders_.createOrder() : nullptr;
        if (!orders) return;
        // Started but not awaited, so a return from holdOrder does not mean that the order has
        // been stored.
        zt_logging::runGuarded(orders->holdOrder(std::move(input)), kSalePortsTag);
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().warning(
            QStringLiteral("The sale cannot be held here: %1").arg(QString::fromUtf8(e.what())), kSalePortsTag);
    }
}

}  // namespace rodi
