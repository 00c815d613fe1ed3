/*
 * Hands the cart of the current screen to order creation as a held order. The lines are copied
 * first, then the permission gate and, with coupons, a prompt, their release and a recalculation
 * run one after the other. Each of these can suspend, and the screen is checked before its state
 * holders are used again. The request is built last, from the copied lines and the discounts and
 * amounts that remain.
 */
#include "rodi/app/utils/hold_order_helper.h"

#include <memory>

#include <QPointer>
#include <QWidget>

#include "rodi/app/utils/helpers/permission_gate.h"
#include "rodi/app/utils/sale_context.h"
#include "rodi/domain/usecases/coupons/coupon_recovery.h"
#include "rodi/domain/usecases/orders/hold_order_use_cases.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_widgets/dialogs/standard_dialogs.h"

namespace rodi {

namespace {

// The hold's own in-progress set, apart from the payment guard's.
CouponReleaser& holdReleaser() {
    // Built on the first call and shared by all later holds, so its record of releases in progress
    // spans screens.
    static CouponReleaser releaser;
    return releaser;
}

}  // namespace

QCoro::Task<bool> HoldOrderHelper::showHoldOrderCouponDialog(QWidget* context, std::size_t count) {
    // Shared with the dialog's callback, so the flag stays valid however long the dialog keeps
    // that callback. It starts false and only the confirm button sets it.
    auto proceed = std::make_shared<bool>(false);
    zt_widgets::ConfirmDialog::Labels labels;
    labels.cancel = QStringLiteral("Cancel");
    labels.confirm = QStringLiteral("Proceed");
    auto shown = zt_widgets::ConfirmDialog::show(context, QStringLiteral("Coupons Applied"),
                                                 HoldOrderRules::couponPrompt(count), [proceed] { *proceed = true; },
                                                 labels);
    co_await std::move(shown);
    co_return *proceed;
}

QCoro::Task<bool> HoldOrderHelper::handleHoldOrder(QWidget* context, std::optional<BillingMode> billingMode,
                                                   bool passThrough) {
    QPointer<QWidget> screen(context);
    const SalePorts ports = salePortsOf(context);
    // The cart and order creation are required. The priced view and the selected customer may be
    // absent, and each use of them below checks for that.
    if (!ports.cart || !ports.orderCreation) co_return false;
    // A copy taken before the first suspension; the same lines go into the recalculation and the
    // hold.
    const std::vector<zt_core::CartItem> lines = ports.cart->getCartItems();
    if (lines.empty()) {
        zt_core::showSnackBar(context, QStringLiteral("No cart items available"));
        co_return false;
    }
    PermissionGateOptions gate;
    // The key names a prohibition rather than a right, hence the inverted reading.
    gate.inverted = true;
    auto asked = PermissionGate::ensure(
        context, QStringLiteral("Please authenticate with an authorised employee to hold this order."),
        QStringLiteral("DISABLE_HOLD_ORDER"), gate);
    const bool allowed = co_await std::move(asked);
    if (!allowed || !screen) co_return false;

    // Read after the gate, so it reflects the cart once permission was given. Without a state the
    // defaults stand in.
    const std::optional<CartItemState> snapshot = ports.cart->cartItemState();
    const CartItemState state = snapshot.value_or(CartItemState{});
    std::vector<zt_core::DiscountPtr> discounts = state.appliedDiscounts2;
    const std::vector<zt_core::DiscountPtr> coupons = HoldOrderRules::couponDiscounts(discounts);
    zt_core::AmountDetail amountDetail = ports.pricedView ? ports.pricedView->amountDetail() : zt_core::AmountDetail();

    if (!coupons.empty()) {
        auto prompt = showHoldOrderCouponDialog(context, coupons.size());
        const bool proceed = co_await std::move(prompt);
        if (!proceed || !screen) co_return false;
        // The cart is changed only after the release has finished. With one manual discount and
        // two coupons, the prompt counts 2, both coupons are released, and one discount goes on to
        // the cart and the hold.
        auto release = holdReleaser().release(coupons);
        co_await std::move(release);
        if (!screen) co_return false;
        discounts = HoldOrderRules::withoutCoupons(discounts);
        // The event carries loyalty along with the discounts, so the current id and points are
        // sent again unchanged.
        if (snapshot) ports.cart->add(ApplyDiscountEvent2{discounts, state.loyaltyId, state.loyaltyPoints});
        if (ports.pricedView) {
            CalculateCartRequest recalc;
            recalc.lines = lines;
            recalc.discounts = discounts;
            // Charges and the manual flags are carried over from the cart's state, so the
            // discounts are what differs in this calculation.
            recalc.charges = state.appliedCharges;
            recalc.calculateIGST = state.canApplyIGST;
            recalc.isDiscountAppliedManually = state.discountAppliedManually;
            recalc.isChargeAppliedManually = state.chargeAppliedManually;
            recalc.finalRoundOff = zt_core::SettingHelper::isDisableRoundingOfFinalAmount();
            auto calculated = ports.pricedView->calculateCart(std::move(recalc));
            co_await std::move(calculated);
            if (!screen) co_return false;
            // Read only after the calculation has finished; the amounts fetched earlier still
            // include the coupons.
            amountDetail = ports.pricedView->amountDetail();
        }
    }

    HoldOrderRequest hold;
    hold.lines = lines;
    hold.amountDetail = amountDetail;
    hold.chargeAppliedManually = state.chargeAppliedManually;
    hold.charges = state.appliedCharges;
    hold.customer = ports.selectedCustomer ? ports.selectedCustomer->current() : std::nullopt;
    hold.discountAppliedManually = state.discountAppliedManually;
    hold.discounts = discounts;
    hold.passThrough = passThrough;
    hold.loyaltyId = state.loyaltyId;
    hold.loyaltyPoints = state.loyaltyPoints;
    hold.orderId = ports.cart->currentOrderId();
    hold.transactionType = HoldOrderRules::transactionTypeFor(billingMode);
    // The outcome of the hold is not awaited here; true means only that the request was passed on.
    ports.orderCreation->holdOrder(std::move(hold));
    co_return true;
}

}  // namespace rodi
