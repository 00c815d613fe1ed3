/*
 * Carries out, over a given widget, what the payment hand-over asks of the screen: run the guards,
 * open the payment page, show errors and the order failure dialog. The widget is held weakly
 * because these steps are awaited and it may be deleted meanwhile; most methods therefore test it
 * first and answer with false, an empty value or nothing. PaymentHandOverOpener joins this screen
 * with the hand-over that drives it.
 */
#include "rodi/app/ui/billing/payment_hand_over_opener.h"

#include "rodi/app/ui/batch_sift_cash_declaration/day_shift_dialogs.h"
#include "rodi/app/ui/billing/widgets/order_creation_error_dialog.h"
#include "rodi/app/ui/payment/accept_payment.h"
#include "rodi/app/ui/payment/payment_page.h"
#include "rodi/app/ui/payment/payment_view.h"
#include "rodi/app/utils/discount_guards.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/services/network_guard.h"
#include "zt_core/widgets/snack_bar.h"

namespace rodi {

PaymentHandOverScreen::PaymentHandOverScreen(QWidget* page, cart::SelectedCustomerCubit* customer)
    : page_(page), customer_(customer) {}

// A deleted page counts as gone before the `shown` override is asked, so that callback never runs
// for a dead page.
bool PaymentHandOverScreen::stillShown() const {
    if (!page_) return false;
    return shown ? shown() : true;
}

// Falls back to a guard of its own when none is registered. The local shared pointer lives in the
// coroutine frame and keeps the guard alive until the awaited check ends.
QCoro::Task<bool> PaymentHandOverScreen::ensureBilling() {
    const std::shared_ptr<zt_core::NetworkGuard> guard =
        zt_core::CoreDependencyInjection::isRegistered<zt_core::NetworkGuard>()
            ? zt_core::CoreDependencyInjection::inject<zt_core::NetworkGuard>()
            : std::make_shared<zt_core::NetworkGuard>();
    QPointer<QWidget> page = page_;
    auto checking = guard->ensureBilling(page.data());
    co_return co_await std::move(checking);
}

QCoro::Task<bool> PaymentHandOverScreen::ensureDayAndShiftOpened() {
    if (!page_) co_return false;
    co_return co_await DayShiftSessionGuard::ensureDayAndShiftOpened(page_.data(), false);
}

QCoro::Task<bool> PaymentHandOverScreen::ensureSlotDiscountsValid() {
    if (!page_) co_return false;
    co_return co_await SlotDiscountPaymentGuardHelper::ensureValidForPayment(page_.data());
}

void PaymentHandOverScreen::showError(const QString& message) {
    if (page_) zt_core::showSnackBar(page_.data(), message);
}

// The opening is taken apart by moves and is used up afterwards. With the page gone the caller
// gets an invalid QVariant, the same as no result.
QCoro::Task<QVariant> PaymentHandOverScreen::openPaymentPage(PaymentPageOpening opening) {
    if (!page_) co_return QVariant();
    PaymentPage::NavigateArgs args;
    args.itemSummary = std::move(opening.itemSummary);
    args.orderId = std::move(opening.orderId);
    args.onSavePendingOrder = std::move(opening.onSavePendingOrder);
    args.cart = cart;
    PaymentPageServices services = paymentServices ? paymentServices() : PaymentPageServices::fromLocator();
    co_return co_await PaymentPage::navigate(page_.data(), std::move(opening.request), std::move(args), customer_.data(),
                                             std::move(services));
}

// Without a `canClose` override the answer is false, so a page is closed only where its owner has
// asked for it.
bool PaymentHandOverScreen::canClosePage() const { return page_ && canClose && canClose(); }

void PaymentHandOverScreen::closePage() {
    if (close) close();
}

void PaymentHandOverScreen::showOrderFailure(const QString& message, std::optional<zt_core::CreateOrder> order,
                                             std::function<void()> retry, std::function<void()> sold,
                                             std::optional<zt_core::HoldOrder> heldOrder,
                                             std::function<void()> heldOrderBack) {
    if (!page_) return;
    // The dialog may run this callback after the cart is deleted, so it captures a guarded pointer
    // by value and not `this`. With no cart to clear it does nothing.
    QPointer<cart::CartBloc> cart = clearsCart;
    openOrderCreationFailure(page_.data(), message, std::move(order), std::move(retry), [cart] {
        if (cart) cart->add(cart::ClearCartEvent{});
    }, std::move(sold), std::move(heldOrder), std::move(heldOrderBack));
}

void openOrderCreationFailure(QWidget* context, const QString& message, std::optional<zt_core::CreateOrder> order,
                              std::function<void()> retry, std::function<void()> clearCart,
                              std::function<void()> sold, std::optional<zt_core::HoldOrder> heldOrder,
                              std::function<void()> heldOrderBack) {
    OrderCreationErrorDialog* dialog = OrderCreationErrorDialog::open(
        context, message, std::move(order), std::move(retry), std::move(clearCart),
        OrderCreationErrorDialog::servicesHook()());
    // These three are not parameters of open(); they are put on the dialog's flow straight after
    // it returns.
    dialog->flow().sold = std::move(sold);
    dialog->flow().heldOrder = std::move(heldOrder);
    dialog->flow().heldOrderBack = std::move(heldOrderBack);
}

// screen_ must stay declared before handOver_: members are built in that order, and the hand-over
// is given the screen when it is made. It is also destroyed first, while the screen still exists.
PaymentHandOverOpener::PaymentHandOverOpener(QWidget* page, PaymentHandOverHolders holders,
                                             std::shared_ptr<const BillingParam> param)
    : screen_(page, holders.selectedCustomer),
      handOver_(std::make_unique<PaymentHandOver>(holders, std::move(param), screen_)) {
    // The same cart plays both roles here: the one cleared after a sale and the one the payment
    // page adds a customer to.
    screen_.clearsCart = holders.cart;
    screen_.cart = holders.cart;
}

}  // namespace rodi
